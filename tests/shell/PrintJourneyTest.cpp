#include "editors/CEditItemFrame.h"
#include "editors/CEditMixFrame.h"
#include "editors/CEditSampleFrame.h"
#include "editors/CEditSpecFrame.h"
#include "editors/EditorCommands.h"
#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "panes/CAutoWidthCombo.h"
#include "panes/CFlexGrid.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/CSizeDockOthersMix.h"
#include "panes/CSizeDockOthersSampleBar.h"
#include "panes/CSizeDockOthersSpec.h"
#include "platform/ProgramVersion.h"
#include "tests/shell/ExplorerUser.h"
#include "tests/shell/PrintUser.h"
#include "tests/support/PdfPage.h"
#include "tests/support/InitialSieves.h"
#include "tests/support/ScreenRuns.h"
#include "tests/support/TestShots.h"
#include "tests/support/TextFits.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>


namespace {

using kivtest::ExplorerUserTest;
using kivtest::FindPdfWord;
using kivtest::PdfWord;
using kivtest::PdfWordsOnLine;

using kivtest::kSieve19;
using kivtest::kSieve4;
using kivtest::kSieve1;
constexpr int32_t kWater = 1;

// A user opens an item from the explorer, prints it from its editor's File
// menu onto the program's printer set to write a PDF file (US Letter), and
// the page is read back.
class PrintJourneyTest : public ExplorerUserTest
{
protected:
    void SetUp() override
    {
        ExplorerUserTest::SetUp();
        kivtest::PrintToPdfFiles(*app);
        ds = AddSource(QStringLiteral("Lab"));
    }

    // File > Print, OK in the print dialog: the PDF written.
    QString Print(CEditItemFrame& editor, const QString& name)
    {
        return kivtest::PrintPage(*app, editor, m_dir.filePath(name));
    }

    // Lines are the one-inch page's height over the 60 lines of a short page.
    static double Top(int line) { return 72.0 + line * kLine; }
    static constexpr double kLine = 9.0 * 72.0 / 60.0;

    static QStringList CellWords(const CFlexGrid& grid, int row)
    {
        QStringList words;
        for (int c = 0; c < grid.GetCols(); ++c)
            words << grid.GetCell(row, c).text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return words;
    }

    // The grid's rows on the page from that line, each as the pane shows it.
    static void ExpectGridFrom(const QList<PdfWord>& words, const CFlexGrid& grid, int line)
    {
        for (int r = 0; r < grid.GetRows(); ++r)
            EXPECT_EQ(PdfWordsOnLine(words, Top(line + r), kLine), CellWords(grid, r)) << "row " << r;
    }

    static void ExpectFooter(const QList<PdfWord>& words)
    {
        QString version;
        FormatProgramVersion(version, 2);
        const PdfWord* kiv = FindPdfWord(words, QStringLiteral("Kiv"));
        const PdfWord* number = FindPdfWord(words, QStringLiteral("v.") + version);
        const PdfWord* date = FindPdfWord(words, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        ASSERT_TRUE(kiv && number && date);
        EXPECT_NEAR((kiv->xMin + number->xMax) / 2, 306.0, 2.0);
        EXPECT_NEAR(number->yMax, 792.0 - 36.0, 3.0);
        EXPECT_NEAR(date->xMax, 612.0 - 36.0, 2.0);
    }

    // The name at the top left of the one-inch rectangle.
    static void ExpectName(const QList<PdfWord>& words, const QString& first)
    {
        const PdfWord* name = FindPdfWord(words, first);
        ASSERT_NE(name, nullptr) << first.toStdString();
        EXPECT_NEAR(name->xMin, 72.0, 3.0);
        EXPECT_NEAR(name->yMin, 72.0, kLine / 2);
    }

    // Pixels of the page (144 dpi) of that colour in the lines given.
    static int CountColour(const QImage& page, int firstLine, int lastLine, QRgb colour)
    {
        int count = 0;
        const double px = 144.0 / 72.0;
        for (int y = int(Top(firstLine) * px); y < int(Top(lastLine + 1) * px); ++y)
            for (int x = 144; x < page.width() - 144; ++x)
                count += (page.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return count;
    }

    uint8_t ds = 0;
    QTemporaryDir m_dir;
};

TEST_F(PrintJourneyTest, ASampleComparedWithItsSpecificationPrintsItsPage)
{
    CSpec spec(ds, 0, true);
    spec.SetName(QStringLiteral("Base course"));
    spec.AddSieve(kSieve19, 1.0, 0.9);
    spec.AddSieve(kSieve4, 0.6, 0.3);
    spec.AddSieve(kSieve1, 0.3, 0.1);
    ASSERT_TRUE(spec.Save());
    CSample sample(ds, 0, true);
    sample.SetName(QStringLiteral("Pit gravel"));
    sample.SetGrossMass(1000.0);
    sample.AddSieve(kSieve19, 50.0);
    sample.AddSieve(kSieve4, 450.0);
    sample.AddSieve(kSieve1, 300.0);
    sample.AddFluid(kWater, 40.0, CSample::NoColour);
    sample.AddSpec(spec.GetId());
    ASSERT_TRUE(sample.Save());
    ClickNode(ds, KindSample);
    CEditItemFrame* editor = OpenByDoubleClick(QStringLiteral("Pit gravel"));
    ASSERT_NE(editor, nullptr);
    CAutoWidthCombo* combo = editor->GetSpecCombo();
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    Settle();
    ASSERT_EQ(combo->currentText(), QStringLiteral("Base course"));

    const QString pdf = Print(*editor, QStringLiteral("sample.pdf"));
    const QList<PdfWord> words = kivtest::ReadPdfWords(pdf);
    ExpectName(words, QStringLiteral("Pit"));
    EXPECT_EQ(PdfWordsOnLine(words, Top(2), kLine), (QStringList{ "Specification", "Base", "course" }));
    // The fluids, then the grading, each after an empty line and its title.
    const CFlexGrid& fluids = static_cast<CEditSampleFrame*>(editor)->GetOthersBar()->Grid();
    EXPECT_EQ(PdfWordsOnLine(words, Top(4), kLine), QStringList{ "Fluids" });
    ExpectGridFrom(words, fluids, 5);
    const int grading = 5 + fluids.GetRows() + 1;
    EXPECT_EQ(PdfWordsOnLine(words, Top(grading), kLine), QStringList{ "Grading" });
    const CFlexGrid& grid = editor->GetGridBar()->Grid();
    ExpectGridFrom(words, grid, grading + 1);
    const int graphLine = grading + 1 + grid.GetRows() + 1;
    // The graph's sieve ticks stand inside its 16 lines.
    const PdfWord* tick = nullptr;
    for (const PdfWord& w : words)
        if (w.text == grid.GetCell(1, 0).text && w.yMin > Top(graphLine))
            tick = &w;
    ASSERT_NE(tick, nullptr) << grid.GetCell(1, 0).text.toStdString();
    EXPECT_LT(tick->yMax, Top(graphLine + 16));
    ExpectFooter(words);

    // The heading fill over the grid, the envelope's fill in the graph.
    const QImage page = kivtest::RenderPdf(pdf);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(CountColour(page, grading + 1, grading + 1, qRgb(0xDC, 0xDC, 0xC8)), 1000);
    EXPECT_GT(CountColour(page, graphLine, graphLine + 15, qRgb(0xE1, 0xE1, 0xE1)), 1000);
    EXPECT_TRUE(prompter->messages.isEmpty()) << prompter->messages.join(u'|').toStdString();
}

TEST_F(PrintJourneyTest, AMixPrintsItsConstituentsThenItsGrading)
{
    const int32_t gravel = StoreSample(ds, QStringLiteral("Gravel"));
    const int32_t sand = StoreSample(ds, QStringLiteral("Sand"));
    CMix mix(ds, 0, true);
    mix.SetName(QStringLiteral("Blend"));
    mix.AddSample(gravel, 0.6, 0x0000FF, true);
    mix.AddSample(sand, 0.3, 0x00FF00, false);
    mix.AddFluid(kWater, 0.1, 0xFF0000);
    mix.AddSieve(41);
    mix.AddSieve(44);
    ASSERT_TRUE(mix.Save());
    ClickNode(ds, KindMix);
    CEditItemFrame* editor = OpenByDoubleClick(QStringLiteral("Blend"));
    ASSERT_NE(editor, nullptr);

    const QString pdf = Print(*editor, QStringLiteral("mix.pdf"));
    const QList<PdfWord> words = kivtest::ReadPdfWords(pdf);
    ExpectName(words, QStringLiteral("Blend"));
    EXPECT_EQ(PdfWordsOnLine(words, Top(3), kLine), QStringList{ "Constituents" });
    EXPECT_EQ(PdfWordsOnLine(words, Top(5), kLine).mid(0, 1), QStringList{ "Gravel" });
    EXPECT_EQ(PdfWordsOnLine(words, Top(6), kLine).mid(0, 1), QStringList{ "Sand" });
    EXPECT_EQ(PdfWordsOnLine(words, Top(8), kLine).mid(0, 2), (QStringList{ "Total", "100.0%" }));
    // 4 + 3 lines of table; then, without the constituents' columns, the
    // grading on the left beside the fluids on the right.
    CSizeDockGridBar& grading = *editor->GetGridBar();
    const CFlexGrid& fluids = static_cast<CEditMixFrame*>(editor)->GetOthersBar()->Grid();
    ASSERT_FALSE(grading.GetShowConstit());
    const double split = 72.0 + 0.50 * 468.0;
    QList<PdfWord> left;
    QList<PdfWord> right;
    for (const PdfWord& w : words)
        (w.xMin < split ? left : right) << w;
    EXPECT_EQ(PdfWordsOnLine(left, Top(10), kLine), QStringList{ "Grading" });
    EXPECT_EQ(PdfWordsOnLine(right, Top(10), kLine), QStringList{ "Fluids" });
    ExpectGridFrom(left, grading.Grid(), 11);
    ExpectGridFrom(right, fluids, 11);
    for (const PdfWord& w : left)
        if (w.yMin > Top(11) && w.yMax < Top(11 + grading.Grid().GetRows())) {
            EXPECT_LT(w.xMax, 72.0 + 0.48 * 468.0) << w.text.toStdString();
        }
    ExpectFooter(words);

    // With the constituents' columns: the fluids, then the grading below,
    // both across the page.
    grading.SetShowConstit(true);
    const QList<PdfWord> wide = kivtest::ReadPdfWords(Print(*editor, QStringLiteral("wide.pdf")));
    // The refresh before printing shows the two samples' columns.
    ASSERT_EQ(grading.Grid().GetCols(), 4);
    EXPECT_EQ(PdfWordsOnLine(wide, Top(10), kLine), QStringList{ "Fluids" });
    ExpectGridFrom(wide, fluids, 11);
    const int below = 11 + fluids.GetRows() + 1;
    EXPECT_EQ(PdfWordsOnLine(wide, Top(below), kLine), QStringList{ "Grading" });
    ExpectGridFrom(wide, grading.Grid(), below + 1);
}

TEST_F(PrintJourneyTest, ASpecificationPrintsItsLimitsInTheLeftThird)
{
    CSpec spec(ds, 0, true);
    spec.SetName(QStringLiteral("Wearing course"));
    spec.AddSieve(kSieve19, 1.0, 0.9);
    spec.AddSieve(kSieve4, 0.6, -1.0);
    spec.AddFluid(kWater, 0.08, -1.0, CSpec::PercentOfTotal);
    ASSERT_TRUE(spec.Save());
    ClickNode(ds, KindSpec);
    CEditItemFrame* editor = OpenByDoubleClick(QStringLiteral("Wearing course"));
    ASSERT_NE(editor, nullptr);

    const QString pdf = Print(*editor, QStringLiteral("spec.pdf"));
    const QList<PdfWord> words = kivtest::ReadPdfWords(pdf);
    ExpectName(words, QStringLiteral("Wearing"));
    // No "Specification" line: the grading follows the name's empty line.
    EXPECT_TRUE(PdfWordsOnLine(words, Top(2), kLine).isEmpty());
    // The grading in the left third, the fluids beside it from its line.
    const double split = 72.0 + 0.35 * 468.0;
    QList<PdfWord> left;
    QList<PdfWord> right;
    for (const PdfWord& w : words)
        (w.xMin < split ? left : right) << w;
    EXPECT_EQ(PdfWordsOnLine(left, Top(3), kLine), QStringList{ "Grading" });
    EXPECT_EQ(PdfWordsOnLine(right, Top(3), kLine), QStringList{ "Fluids" });
    const CFlexGrid& grid = editor->GetGridBar()->Grid();
    ExpectGridFrom(left, grid, 4);
    for (const PdfWord& w : left)
        if (w.yMin > Top(4) && w.yMax < Top(4 + grid.GetRows())) {
            EXPECT_LT(w.xMax, 72.0 + 0.33 * 468.0) << w.text.toStdString();
        }
    ExpectGridFrom(right, static_cast<CEditSpecFrame*>(editor)->GetOthersBar()->Grid(), 4);
    ExpectFooter(words);
}

// The print dialog, as File > Print shows it with its options collapsed,
// shows the printer's name and the output file whole.
TEST_F(PrintJourneyTest, ThePrintDialogShowsItsPrinterAndFileWhole)
{
    CSample sample(ds, 0, true);
    sample.SetName(QStringLiteral("Pit gravel"));
    ASSERT_TRUE(sample.Save());
    ClickNode(ds, KindSample);
    CEditItemFrame* editor = OpenByDoubleClick(QStringLiteral("Pit gravel"));
    ASSERT_NE(editor, nullptr);
    app->GetPrinter().setOutputFileName(m_dir.filePath(QStringLiteral("Pit gravel.pdf")));
    QStringList cut;
    QStringList shown;
    bool onScreen = false;
    CDialogRunner::SetHandler([&](QDialog& dialog) {
        dialog.show();
        Settle();
        cut = kivtest::CutTexts(dialog);
        onScreen = dialog.screen()->availableGeometry().contains(dialog.frameGeometry());
        for (const QComboBox* combo : dialog.findChildren<QComboBox*>())
            if (combo->isVisible())
                shown << combo->currentText();
        for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>())
            if (edit->isVisible() && !qobject_cast<const QComboBox*>(edit->parent()))
                shown << edit->text();
        SaveShot(dialog, QStringLiteral("QPrintDialog-%1").arg(qApp->devicePixelRatio()));
        dialog.reject();
        return dialog.result();
    });
    editor->Commands().UpdateActions();
    editor->Commands().Action(ID_FILE_PRINT)->trigger();
    CDialogRunner::SetHandler({});
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("Pit gravel.pdf")))))
        << shown.join(u'|').toStdString();
    EXPECT_EQ(cut, QStringList());
    EXPECT_TRUE(onScreen);
}

// The same at 1.5 times the desktop's font as Qt runs it, a device pixel
// ratio of 1.5 on a 1400 x 900 screen.
TEST(PrintDialogAtLargerFont, ShowsItsPrinterAndFileWhole)
{
    if (!kivtest::RanAtLargerFont(QStringLiteral("PrintJourneyTest.ThePrintDialogShowsItsPrinterAndFileWhole")))
        GTEST_SKIP() << "this is the run at the larger font";
}

} // namespace
