#include "tests/editors/print/ItemPrintTest.h"

#include "editors/CEditItemFrame.h"
#include "editors/CEditSampleFrame.h"
#include "editors/EditorCommands.h"
#include "editors/print/CGradingViewPrint.h"
#include "editors/print/CItemPrintPreview.h"
#include "editors/print/CPrintMan.h"
#include "model/CField.h"
#include "model/CItem.h"
#include "model/CMix.h"
#include "model/CSample.h"
#include "panes/CFlexGrid.h"
#include "panes/CGradingView.h"
#include "panes/PaneCommands.h"
#include "panes/CSizeDockOthersSampleBar.h"
#include "tests/editors/ScriptedDialogs.h"
#include "tests/shell/DialogUser.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QDate>
#include <QImage>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace editortest {
namespace {

using kivtest::FindPdfWord;
using kivtest::PdfWord;

struct FillCase
{
    const char* name;
    uint8_t kind;
    QPageSize::PageSizeId paper;
    int lines;
};

class PageFillTest : public ItemPrintTest, public ::testing::WithParamInterface<FillCase>
{
protected:
    // A mix of twenty samples over every sieve but the largest few.
    int32_t StoreLongMix()
    {
        CMix mix(1, 0, true);
        mix.SetName(QStringLiteral("Asphalt"));
        for (int i = 0; i < 20; ++i) {
            CSample sample(1, 0, true);
            sample.SetName(QStringLiteral("Stone%1").arg(i, 2, 10, QLatin1Char('0')));
            sample.SetGrossMass(1000.0);
            sample.AddSieve(kSieve19, 100.0 + i);
            EXPECT_TRUE(sample.Save());
            mix.AddSample(sample.GetId(), 0.05, 0x808080, false);
        }
        for (int32_t sieve = 1; sieve <= 47; ++sieve)
            mix.AddSieve(sieve);
        EXPECT_TRUE(mix.Save());
        return mix.GetId();
    }
};

// The lines a page of the editor's item needs as it stands.
int MeasuredLines(CEditItemFrame& frame)
{
    frame.GetGradingView()->PrepareToPrint();
    CPrintMan* man = frame.Printing().GetPrintManager();
    man->PreparePrinting(nullptr);
    return man->GetLinesPerPage();
}

// However many lines the page needs, at the printer's resolution they
// fill the body between the one-inch margins to within one line, and the
// fonts are the fourteenths of a line they are made for.
TEST_P(PageFillTest, TheLinesFillTheBodyAndTheFontsKeepTheirSizes)
{
    const FillCase& c = GetParam();
    m_printer.setPageSize(QPageSize(c.paper));
    auto frame = c.kind == KindSample
                     ? OpenStored(KindSample, StoreGradedSample({ { kSieve19, 100.0 }, { kSieve4, 400.0 } }))
                     : OpenStored(KindMix, StoreLongMix());
    // Custom fields make up the lines.
    int fields = 0;
    for (; MeasuredLines(*frame) < c.lines; ++fields)
        frame->GetItem()->AddField(CField(100 + fields, CField::Text, QStringLiteral("Field%1").arg(fields),
                                          QStringLiteral("Value%1").arg(fields), false));
    const QString pdf = PrintFromMenu(*frame, QStringLiteral("fill.pdf"));
    ASSERT_EQ(frame->Printing().GetPrintManager()->GetLinesPerPage(), c.lines);
    ASSERT_EQ(kivtest::PdfPageCount(pdf), 1);
    const QList<PdfWord> words = kivtest::ReadPdfWords(pdf);
    // The pitch from two words some lines apart: the fields, or the
    // constituents.
    const bool mix = c.kind == KindMix;
    const PdfWord* first = FindPdfWord(words, mix ? QStringLiteral("Stone00") : QStringLiteral("Field0"));
    const int apart = mix ? 19 : fields - 1;
    const PdfWord* last = FindPdfWord(words, mix ? QStringLiteral("Stone19") : QStringLiteral("Field%1").arg(apart));
    ASSERT_TRUE(first && last && apart > 0);
    const double pitch = (last->yMin - first->yMin) / apart;
    const double sheet = QPageSize(c.paper).size(QPageSize::Point).height();
    const double body = sheet - 2 * 72.0;
    // The page's last line ends within one pitch of the lower margin.
    const double end = 72.0 + c.lines * pitch;
    EXPECT_LE(end, sheet - 72.0 + 0.01);
    EXPECT_GT(end, sheet - 72.0 - pitch) << "empty: " << (sheet - 72.0 - end) / 72.0 << " in";
    // The fonts' cells are fourteenths of the line, in whole pixels of a
    // printer's resolution.
    const int dpi = m_printer.resolution();
    EXPECT_GE(dpi, 600);
    const int linePixels = static_cast<int>(std::lround(body * dpi / 72.0)) / c.lines;
    const auto cell = [&](int k) { return (linePixels * k / 14) * 72.0 / dpi; };
    // A word reads back as high as its font's cell.
    const auto height = [](const PdfWord& w) { return w.yMax - w.yMin; };
    EXPECT_NEAR(height(*first), cell(10), cell(10) * 0.015);
    const PdfWord* date = FindPdfWord(words, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    ASSERT_NE(date, nullptr);
    EXPECT_NEAR(height(*date), cell(6), cell(6) * 0.015);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageFillTest,
                         ::testing::Values(FillCase{ "SampleLetter", KindSample, QPageSize::Letter, 81 },
                                           FillCase{ "MixA4", KindMix, QPageSize::A4, 94 },
                                           FillCase{ "MixLetter", KindMix, QPageSize::Letter, 94 }),
                         [](const auto& info) { return std::string(info.param.name); });

// --- colours on paper -------------------------------------------------------

// Under a dark desktop the printed cells keep dark text on their light
// fills: the screen's text colours do not reach the paper.
TEST_F(ItemPrintTest, EveryFilledCellHasDarkTextUnderADarkPalette)
{
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    for (const auto role : { QPalette::Window, QPalette::Base, QPalette::Button })
        dark.setColor(role, QColor(45, 45, 45));
    for (const auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        dark.setColor(role, QColor(210, 210, 210));
    QApplication::setPalette(dark);
    auto frame = OpenStored(KindSample, StoreWetSample(1000.0, { { kWater, 50.0 }, { kOil, 20.0 } },
                                                       { { kSieve19, 100.0 }, { kSieve4, 400.0 } }));
    const QString pdf = PrintFromMenu(*frame, QStringLiteral("dark.pdf"));
    const CFlexGrid& fluids = static_cast<CEditSampleFrame&>(*frame).GetOthersBar()->Grid();
    const int lines = frame->Printing().GetPrintManager()->GetLinesPerPage();
    QApplication::setPalette(saved);

    const QImage page = kivtest::RenderPdf(pdf);
    ASSERT_FALSE(page.isNull());
    // Letter at 144 dpi: the body from 144 px, 936 px wide; the fluids
    // grid from line 4, its columns in proportion to their widths.
    const double lh = 9.0 * 144.0 / lines;
    double total = 0.0;
    for (int c = 0; c < fluids.GetCols(); ++c)
        total += fluids.GetColWidth(c);
    int checked = 0;
    for (int r = 0; r < fluids.GetRows(); ++r) {
        double from = 0.0;
        for (int c = 0; c < fluids.GetCols(); ++c) {
            const double to = from + fluids.GetColWidth(c);
            const QString text = fluids.GetCell(r, c).text;
            const int left = int(144.0 + 936.0 * from / total) + 3;
            const int right = int(144.0 + 936.0 * to / total) - 3;
            from = to;
            if (text.trimmed().isEmpty())
                continue;
            const int top = int(144.0 + (4 + r) * lh) + 3;
            const int bottom = int(144.0 + (5 + r) * lh) - 3;
            int darkest = 255;
            for (int y = top; y <= bottom; ++y)
                for (int x = left; x <= right; ++x)
                    darkest = std::min(darkest, page.pixelColor(x, y).lightness());
            EXPECT_LT(darkest, 90) << text.toStdString() << " in row " << r;
            ++checked;
        }
    }
    EXPECT_GT(checked, 6);
}

// --- copies -------------------------------------------------------------------

// Two copies asked for in the print dialog give two pages in a PDF file,
// each the whole page.
TEST_F(ItemPrintTest, TwoCopiesToAFileGiveTwoPages)
{
    auto frame = OpenStored(KindSample, StoreGradedSample({ { kSieve19, 100.0 }, { kSieve4, 400.0 } }));
    const QString path = m_dir.filePath(QStringLiteral("copies.pdf"));
    m_printer.setOutputFileName(path);
    bool offered = false;
    ScriptedDialogs dialogs([&](QDialog& dialog) {
        auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
        offered = copies && copies->isEnabled();
        if (copies)
            copies->setValue(2);
        dialog.accept();
        return dialog.result();
    });
    Pick(*frame, ID_FILE_PRINT);
    ASSERT_EQ(dialogs.runs, 1);
    ASSERT_TRUE(offered);
    ASSERT_EQ(kivtest::PdfPageCount(path), 2);
    const QList<PdfWord> words = kivtest::ReadPdfWords(path);
    EXPECT_EQ(std::count_if(words.begin(), words.end(),
                            [](const PdfWord& w) { return w.text == QStringLiteral("Grading"); }),
              2);
}

// Copies chosen for one print are not kept for the next: a print of
// another item starts at one copy and gives one page.
TEST_F(ItemPrintTest, EachPrintStartsAtOneCopy)
{
    auto first = OpenStored(KindSample, StoreGradedSample({ { kSieve19, 100.0 }, { kSieve4, 400.0 } }));
    auto second = OpenStored(KindSample, StoreGradedSample({ { kSieve19, 200.0 }, { kSieve4, 300.0 } }));
    int offered = 0;
    int asked = 2;
    ScriptedDialogs dialogs([&](QDialog& dialog) {
        auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
        EXPECT_NE(copies, nullptr);
        if (copies) {
            offered = copies->value();
            copies->setValue(asked);
        }
        dialog.accept();
        return dialog.result();
    });
    const QString twice = m_dir.filePath(QStringLiteral("twice.pdf"));
    m_printer.setOutputFileName(twice);
    Pick(*first, ID_FILE_PRINT);
    EXPECT_EQ(offered, 1);
    ASSERT_EQ(kivtest::PdfPageCount(twice), 2);

    // The user takes the dialog as it comes.
    asked = 0;
    const QString once = m_dir.filePath(QStringLiteral("once.pdf"));
    m_printer.setOutputFileName(once);
    ScriptedDialogs asIs([&](QDialog& dialog) {
        auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
        offered = copies ? copies->value() : -1;
        dialog.accept();
        return dialog.result();
    });
    Pick(*second, ID_FILE_PRINT);
    ASSERT_EQ(asIs.runs, 1);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(kivtest::PdfPageCount(once), 1);
}

// --- the preview follows the item ------------------------------------------------

// The page the preview shows, as the user sees it (nothing laid out anew).
QImage Shown(CItemPrintPreview& preview)
{
    QCoreApplication::processEvents();
    return preview.Preview().grab().toImage();
}

// A fluid deleted while the preview shows leaves the preview too, and the
// preview's Print prints the page the preview shows.
TEST_F(ItemPrintTest, AFluidDeletedWhileThePreviewShowsLeavesThePreviewAndThePrint)
{
    auto frame = OpenStored(KindSample, StoreWetSample(1000.0, { { kWater, 50.0 }, { kOil, 20.0 } },
                                                       { { kSieve19, 100.0 }, { kSieve4, 400.0 } }));
    Pick(*frame, ID_FILE_PRINT_PREVIEW);
    CItemPrintPreview* preview = PreviewOf(*frame);
    ASSERT_NE(preview, nullptr);
    const QImage before = Shown(*preview);

    CFlexGrid& fluids = static_cast<CEditSampleFrame&>(*frame).GetOthersBar()->Grid();
    int oil = -1;
    for (int r = 0; r < fluids.GetRows(); ++r)
        if (fluids.GetCell(r, 0).text == QStringLiteral("Oil"))
            oil = r;
    ASSERT_GT(oil, 0);
    UserActsOnRow(fluids, oil, Qt::Key_Shift);
    ASSERT_TRUE(Enabled(*frame, ID_REMOVE_FLUID));
    prompter.answers = { CPrompter::IDYES, CPrompter::IDNO };
    Pick(*frame, ID_REMOVE_FLUID);
    ASSERT_EQ(static_cast<CEditSampleFrame&>(*frame).GetSample()->GetFluidCount(), 1);
    ASSERT_TRUE(frame->IsPrintPreview());
    const QImage after = Shown(*preview);
    EXPECT_NE(after, before);

    // The same page as a preview opened now.
    preview = ReopenPreview(*frame);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Shown(*preview), after);

    // The preview's Print: no oil on paper.
    const QString path = m_dir.filePath(QStringLiteral("followed.pdf"));
    m_printer.setOutputFileName(path);
    ScriptedDialogs dialogs([](QDialog& dialog) {
        dialog.accept();
        return dialog.result();
    });
    preview->ToolBar().actions().first()->trigger();
    ASSERT_EQ(dialogs.runs, 1);
    const QList<PdfWord> words = kivtest::ReadPdfWords(path);
    EXPECT_NE(FindPdfWord(words, QStringLiteral("Water")), nullptr);
    EXPECT_EQ(FindPdfWord(words, QStringLiteral("Oil")), nullptr);
}

// A sieve added while the preview shows: the page is measured again for
// its longer table, so the graph and the footer stay below the table and
// on the page, as in a preview opened now.
TEST_F(ItemPrintTest, ARowAddedWhileThePreviewShowsIsMeasuredAgain)
{
    // A page longer than the shortest: every sieve of the source but the
    // smallest few.
    CSample stored(1, 0, true);
    stored.SetName(QStringLiteral("Graded sand"));
    stored.SetGrossMass(1000.0);
    for (int32_t sieve = 5; sieve <= 47; ++sieve)
        stored.AddSieve(sieve, 20.0);
    ASSERT_TRUE(stored.Save()) << prompter.messages.join(u'|').toStdString();
    auto frame = OpenStored(KindSample, stored.GetId());
    Pick(*frame, ID_FILE_PRINT_PREVIEW);
    CItemPrintPreview* preview = PreviewOf(*frame);
    ASSERT_NE(preview, nullptr);
    const int linesBefore = frame->Printing().GetPrintManager()->GetLinesPerPage();
    ASSERT_GT(linesBefore, CPrintMan::MinLinesPerPage);
    const QImage before = Shown(*preview);

    ScriptedDialogs script([](QDialog& dialog) {
        auto* sieves = dialog.findChild<QComboBox*>(QStringLiteral("sieveCombo"));
        EXPECT_NE(sieves, nullptr);
        if (sieves)
            sieves->setCurrentIndex(0);
        kivtest::Type(kivtest::Control<QLineEdit>(&dialog, "massEdit"), QStringLiteral("5"));
        return PressOk(dialog);
    });
    Pick(*frame, ID_ADD_SIEVE);
    ASSERT_EQ(script.runs, 1);
    ASSERT_EQ(static_cast<CSample&>(*frame->GetItem()).GetSieveCount(), 44);
    ASSERT_TRUE(frame->IsPrintPreview());
    EXPECT_EQ(frame->Printing().GetPrintManager()->GetLinesPerPage(), linesBefore + 1);
    const QImage after = Shown(*preview);
    EXPECT_NE(after, before);

    preview = ReopenPreview(*frame);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Shown(*preview), after);
}

} // namespace
} // namespace editortest
