#include "tests/editors/print/ItemPrintTest.h"

#include "editors/CEditItemFrame.h"
#include "editors/EditorCommands.h"
#include "editors/print/CGradingViewPrint.h"
#include "editors/print/CPrintMan.h"
#include "model/CSample.h"
#include "panes/CFlexGrid.h"
#include "panes/PaneCommands.h"
#include "panes/CSizeDockGridBar.h"
#include "platform/ui/CKivNotice.h"
#include "tests/editors/ScriptedDialogs.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/PdfPage.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace editortest {
namespace {

using kivtest::PdfWord;

constexpr int kRetainedCol = 2;

// A mass retained far beyond any sample's, as an item read from elsewhere
// or made by code no dialog guards may hold; its % Retained and % Passing
// are numbers of many digits.
struct OutsizedCase
{
    const char* name;
    double mass;
    bool widens; // the value's texts need wider columns than the ordinary ones
};

void PrintTo(const OutsizedCase& c, std::ostream* out)
{
    *out << c.name;
}

class OutsizedValueTest : public ItemPrintTest, public testing::WithParamInterface<OutsizedCase>
{
protected:
    std::unique_ptr<CEditItemFrame> OpenOrdinary()
    {
        return OpenStored(KindSample, StoreGradedSample({ { kSieve19, 100.0 }, { kSieve4, 400.0 } }));
    }

    static std::vector<int> Widths(const CFlexGrid& grid)
    {
        std::vector<int> widths;
        for (int c = 0; c < grid.GetCols(); ++c)
            widths.push_back(grid.GetColWidth(c));
        return widths;
    }

    // The first sieve's mass, set in the sample and every pane told.
    static void SetFirstMass(CEditItemFrame& frame, double mass)
    {
        auto& sample = static_cast<CSample&>(*frame.GetItem());
        sample.SetMassRetained(0, mass);
        frame.SendToViews(WM_KIV_REFRESHVIEWS, 0, 0, nullptr);
    }

    // The user corrects the first sieve's mass in Edit Mass Retained.
    void CorrectFirstMass(CEditItemFrame& frame, const QString& typed)
    {
        Grid(frame).SetRow(1);
        ScriptedDialogs script([&](QDialog& dialog) {
            kivtest::Type(kivtest::Control<QLineEdit>(&dialog, "massEdit"), typed);
            return PressOk(dialog);
        });
        Pick(frame, ID_EDIT_MASS_RETAINED);
        EXPECT_EQ(script.runs, 1);
    }
};

// Corrected, the value's columns are as wide as for the ordinary values
// again: a column measured from its texts follows its widest text down.
TEST_P(OutsizedValueTest, ACorrectedValueGivesBackItsColumnsWidth)
{
    auto frame = OpenOrdinary();
    const CFlexGrid& grid = Grid(*frame);
    const std::vector<int> ordinary = Widths(grid);
    const QString ordinaryMass = grid.GetTextMatrix(1, 1);

    SetFirstMass(*frame, GetParam().mass);
    ASSERT_NE(grid.GetTextMatrix(1, kRetainedCol), QStringLiteral("10.0%"));
    if (GetParam().widens) {
        ASSERT_NE(Widths(grid), ordinary);
    }
    CorrectFirstMass(*frame, ordinaryMass);

    ASSERT_EQ(grid.GetTextMatrix(1, 1), ordinaryMass);
    EXPECT_EQ(Widths(grid), ordinary);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Masses, OutsizedValueTest,
                         testing::Values(OutsizedCase{ "TenDigitPercent", 1e10, true },
                                         OutsizedCase{ "ThreeHundredDigitPercent", 1e308, false }),
                         [](const auto& info) { return std::string(info.param.name); });

// A number too many digits long shows in exponent form in the grid and on
// paper, so the page keeps room for every column: the sieve names, the
// masses and the percentages each print whole, none over another.
TEST_F(ItemPrintTest, AHugeValueShowsAndPrintsInExponentForm)
{
    auto frame = OpenStored(KindSample, StoreGradedSample({ { kSieve19, 100.0 }, { kSieve4, 400.0 } }));
    auto& sample = static_cast<CSample&>(*frame->GetItem());
    sample.SetMassRetained(0, 1e308);
    frame->SendToViews(WM_KIV_REFRESHVIEWS, 0, 0, nullptr);
    const CFlexGrid& grid = Grid(*frame);
    // In the locale's exponent form, "1.0E+307%" or "1.0e+307%".
    const QString retained = grid.GetTextMatrix(1, kRetainedCol);
    const QString passing = grid.GetTextMatrix(1, kRetainedCol + 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^1\\.0[eE]\\+307%$")).match(retained).hasMatch())
        << retained.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^-\\d\\.\\d[eE]\\+30\\d%$")).match(passing).hasMatch())
        << passing.toStdString();

    const QString pdf = PrintFromMenu(*frame, QStringLiteral("huge.pdf"));
    const QList<PdfWord> words = kivtest::ReadPdfWords(pdf);
    const int lines = frame->Printing().GetPrintManager()->GetLinesPerPage();
    const double lh = LineHeight(lines);
    EXPECT_NE(kivtest::FindPdfWord(words, retained), nullptr);
    // No fields, no fluids: the grid from line 4.
    for (int r = 0; r < grid.GetRows(); ++r) {
        const double top = LineTop(4 + r, lines);
        EXPECT_EQ(kivtest::PdfWordsOnLine(words, top, lh), GridWords(grid, r)) << "row " << r;
        QList<PdfWord> line;
        for (const PdfWord& w : words)
            if ((w.yMin + w.yMax) / 2 > top && (w.yMin + w.yMax) / 2 < top + lh)
                line << w;
        std::sort(line.begin(), line.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        for (int i = 1; i < line.size(); ++i)
            EXPECT_LE(line[i - 1].xMax, line[i].xMin)
                << "row " << r << ": " << line[i - 1].text.toStdString() << " over "
                << line[i].text.toStdString();
    }
}

} // namespace
} // namespace editortest
