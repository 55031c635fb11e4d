/*
 * Prints samples, mixes and specifications to PDF, then checks the words and pixels on the page
 * against the editor's own grids. Lines are numbered from the top of the page's body, so a
 * section's place follows from the rows of the sections above it. Dialogs are answered by a script
 * that also counts them, and it must be in place before the command that brings them up. Further
 * tests cover the commands' enabling, the selection after a print, and the preview by menu,
 * toolbar and keyboard. A test that opens the preview repeatedly sends the deferred deletes
 * between rounds, so that the next lookup finds the new preview.
 */
#include "tests/editors/print/ItemPrintTest.h"

#include "editors/CEditItemFrame.h"
#include "editors/CEditSampleFrame.h"
#include "editors/CEditSpecFrame.h"
#include "editors/print/CGradingViewPrint.h"
#include "editors/print/CItemPrintPreview.h"
#include "editors/print/CPrintMan.h"
#include "editors/print/CPrinterProvider.h"
#include "editors/EditorCommands.h"
#include "editors/EditorFrameworkCommands.h"
#include "model/CMix.h"
#include "model/CSample.h"
#include "panes/CFlexGrid.h"
#include "panes/CGradingView.h"
#include "panes/PaneCommands.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/CSizeDockOthersSampleBar.h"
#include "panes/CSizeDockOthersSpec.h"
#include "model/CSpec.h"
#include "platform/UserPreferences.h"
#include "tests/editors/ScriptedDialogs.h"
#include "tests/shell/DialogUser.h"
#include "tests/support/PdfPage.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>

namespace editortest {
namespace {

using kivtest::FindPdfWord;
using kivtest::PdfWord;

// The expected text is taken from the grid on screen and not written out here, so the test holds
// the page to the pane whatever the number format.
TEST_F(ItemPrintTest, ASamplePrintsItsGradingGridAsThePaneShowsIt)
{
    auto frame = OpenStored(KindSample, StoreGradedSample({ { kSieve19, 100.0 }, { kSieve4, 400.0 } }));
    const QString pdf = PrintFromMenu(*frame, QStringLiteral("sample.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(kivtest::PdfPageCount(pdf), 1);
    const QList<PdfWord> words = kivtest::ReadPdfWords(pdf);
    const int lines = frame->Printing().GetPrintManager()->GetLinesPerPage();
    EXPECT_EQ(lines, 60);
    const double lh = LineHeight(lines);
    const PdfWord* name = FindPdfWord(words, QStringLiteral("Crushed"));
    ASSERT_NE(name, nullptr);
    // The name starts at the one-inch left margin, 72 points, give or take 3 for the space before
    // its first letter.
    EXPECT_NEAR(name->xMin, 72.0, 3.0);
    // No fields, no fluids: an empty line, the title, the grid.
    EXPECT_EQ(kivtest::PdfWordsOnLine(words, LineTop(3, lines), lh), QStringList{ "Grading" });
    const CFlexGrid& grid = Grid(*frame);
    for (int r = 0; r < grid.GetRows(); ++r)
        EXPECT_EQ(kivtest::PdfWordsOnLine(words, LineTop(4 + r, lines), lh), GridWords(grid, r)) << r;
    EXPECT_NE(FindPdfWord(words, QStringLiteral("Kiv")), nullptr);
}

// The output name is set before the command, so a print that went ahead in spite of Cancel would
// leave the file at this path.
TEST_F(ItemPrintTest, CancelInThePrintDialogWritesNoFile)
{
    auto frame = OpenStored(KindSample, StoreGradedSample({ { kSieve19, 100.0 } }));
    const QString path = m_dir.filePath(QStringLiteral("cancelled.pdf"));
    m_printer.setOutputFileName(path);
    ScriptedDialogs dialogs([](QDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    Pick(*frame, ID_FILE_PRINT);
    // Without this count the test would also pass if the command did nothing at all and no dialog
    // had come.
    EXPECT_EQ(dialogs.runs, 1);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ItemPrintTest, PrintSetupEditsTheProgramsPrinter)
{
    auto frame = OpenStored(KindSpec, StoreLimits({ { kSieve19, 100.0, 90.0 } }));
    ASSERT_TRUE(Enabled(*frame, ID_FILE_PRINT_SETUP));
    // Stays null unless a page setup dialog comes up, so the comparison at the end also proves
    // that the right kind of dialog was shown.
    QPrinter* edited = nullptr;
    ScriptedDialogs dialogs([&](QDialog& dialog) {
        if (auto* setup = qobject_cast<QPageSetupDialog*>(&dialog))
            edited = setup->printer();
        // Rejected without touching the dialog: only the printer it was given matters here, and
        // the printer's page settings stay as SetUp made them.
        return int(QDialog::Rejected);
    });
    Pick(*frame, ID_FILE_PRINT_SETUP);
    EXPECT_EQ(edited, &m_printer);
}

constexpr int kPrintCommands[] = { ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP };

// Without a printer installed nothing can print.
TEST_F(ItemPrintTest, WithoutAPrinterThePrintCommandsAreOff)
{
    auto frame = OpenStored(KindSpec, StoreLimits({ { kSieve19, 100.0, 90.0 } }));
    // An empty provider stands for having no printer. SetProvider returns the one it replaces,
    // here the fixture's, and putting that back turns the same commands on again in the same open
    // editor.
    const auto saved = CPrinterProvider::SetProvider({});
    for (int id : kPrintCommands)
        EXPECT_FALSE(Enabled(*frame, id)) << id;
    CPrinterProvider::SetProvider(saved);
    for (int id : kPrintCommands)
        EXPECT_TRUE(Enabled(*frame, id)) << id;
}

// --- a sample's fluids ------------------------------------------------------------

class SampleFluidsPrintTest : public ItemPrintTest, public ::testing::WithParamInterface<bool>
{
};

// The fluids as the pane shows them (a presieved sample's shares only),
// then the grading, both across the page.
TEST_P(SampleFluidsPrintTest, FluidsPrintAboveTheGrading)
{
    // False prints the fluids of a sample entered by mass, true those of a presieved one; the
    // place of every line is worked out the same way for both.
    const bool presieved = GetParam();
    auto frame = OpenStored(KindSample, StoreWetSample(1000.0, { { kWater, 50.0 }, { kOil, 20.0 } },
                                                       { { kSieve19, 100.0 }, { kSieve4, 400.0 } }, 0,
                                                       presieved));
    auto& editor = static_cast<CEditSampleFrame&>(*frame);
    const QList<PdfWord> words = kivtest::ReadPdfWords(PrintFromMenu(*frame, QStringLiteral("wet.pdf")));
    const int lines = frame->Printing().GetPrintManager()->GetLinesPerPage();
    const double lh = LineHeight(lines);
    const CFlexGrid& fluids = editor.GetOthersBar()->Grid();
    // Keeps the loop below from passing on a nearly empty pane: the two fluids need more than two
    // rows, the heading included.
    ASSERT_GT(fluids.GetRows(), 2);
    EXPECT_EQ(kivtest::PdfWordsOnLine(words, LineTop(3, lines), lh), QStringList{ "Fluids" });
    for (int r = 0; r < fluids.GetRows(); ++r)
        EXPECT_EQ(kivtest::PdfWordsOnLine(words, LineTop(4 + r, lines), lh), GridWords(fluids, r)) << r;
    const int grading = 4 + fluids.GetRows() + 1;
    EXPECT_EQ(kivtest::PdfWordsOnLine(words, LineTop(grading, lines), lh), QStringList{ "Grading" });
    const CFlexGrid& grid = Grid(*frame);
    for (int r = 0; r < grid.GetRows(); ++r)
        EXPECT_EQ(kivtest::PdfWordsOnLine(words, LineTop(grading + 1 + r, lines), lh), GridWords(grid, r))
            << r;
}

// The generator names the two runs, so a failure reads as Presieved or ByMass and not as a bare
// index.
INSTANTIATE_TEST_SUITE_P(Samples, SampleFluidsPrintTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Presieved" : "ByMass"; });

// Without fluids no Fluids section, without sieves no Grading: not even
// their empty lines.
TEST_F(ItemPrintTest, ASampleLeavesOutWhatItHasNot)
{
    auto dry = OpenStored(KindSample, StoreGradedSample({ { kSieve19, 100.0 } }));
    const QList<PdfWord> dryWords = kivtest::ReadPdfWords(PrintFromMenu(*dry, QStringLiteral("dry.pdf")));
    EXPECT_EQ(FindPdfWord(dryWords, QStringLiteral("Fluids")), nullptr);
    // Closes the dry sample's editor before the wet one opens, so only one editor is up for each
    // print.
    dry.reset();
    // Stored with a fluid but no sieves, the reverse of the dry sample: here Fluids must appear
    // and Grading must not.
    auto wet = OpenStored(KindSample, StoreWetSample(1000.0, { { kWater, 50.0 } }));
    const QList<PdfWord> wetWords = kivtest::ReadPdfWords(PrintFromMenu(*wet, QStringLiteral("nosieves.pdf")));
    EXPECT_NE(FindPdfWord(wetWords, QStringLiteral("Fluids")), nullptr);
    EXPECT_EQ(FindPdfWord(wetWords, QStringLiteral("Grading")), nullptr);
}

// A hidden pane refreshes before the page is measured: a mass changed
// while it was hidden prints as it now is.
TEST_F(ItemPrintTest, AHiddenFluidsPanePrintsTheNewMass)
{
    auto frame = OpenStored(KindSample, StoreWetSample(1000.0, { { kWater, 50.0 } },
                                                       { { kSieve19, 100.0 }, { kSieve4, 400.0 } }));
    auto& editor = static_cast<CEditSampleFrame&>(*frame);
    CSizeDockOthersSampleBar* pane = editor.GetOthersBar();
    const CFlexGrid& grid = pane->Grid();
    // Minus one means not found. The assertion after the loop asks for more than 0, so it stops
    // both on a missing Water row and on a match in the top row.
    int water = -1;
    for (int r = 0; r < grid.GetRows(); ++r)
        if (grid.GetCell(r, 0).text == QStringLiteral("Water"))
            water = r;
    ASSERT_GT(water, 0);
    // The view command toggles the pane, so picking it once hides the pane that was showing.
    Pick(*frame, ID_VIEW_FLUIDS);
    ASSERT_FALSE(pane->isVisible());
    // GridWords returns a list of its own, so these words stay as they were when the grid is
    // refilled later.
    const QStringList before = GridWords(grid, water);
    // Changes the sample only. The message after it tells the panes to refresh, and the hidden one
    // puts that off, which is why its grid still holds the old words until the print.
    editor.GetSample()->SetFluidMass(0, 80.0);
    frame->SendToViews(WM_KIV_REFRESHVIEWS, 0, 0, nullptr);
    EXPECT_EQ(GridWords(grid, water), before) << "a hidden pane waits";

    const QList<PdfWord> words = kivtest::ReadPdfWords(PrintFromMenu(*frame, QStringLiteral("hidden.pdf")));
    const int lines = frame->Printing().GetPrintManager()->GetLinesPerPage();
    const QStringList printed = kivtest::PdfWordsOnLine(words, LineTop(4 + water, lines), LineHeight(lines));
    EXPECT_EQ(printed, GridWords(grid, water));
    // Agreeing with the grid is not enough, since a page and a pane that were both stale would
    // agree too. The words must also differ from the old ones and contain the new mass.
    EXPECT_NE(printed, before);
    EXPECT_TRUE(printed.join(u' ').contains(QStringLiteral("80"))) << printed.join(u' ').toStdString();
}

// --- the mix's constituents ---------------------------------------------------------

class MixPrintTest : public ItemPrintTest
{
protected:
    // A mix of the sample (dry), a second sample and water at 50/30/20 %.
    int32_t StoreThreeConstituents()
    {
        const int32_t first = StoreGradedSample({ { kSieve19, 100.0 }, { kSieve4, 400.0 } });
        const int32_t second = StoreGradedSample({ { kSieve19, 300.0 } });
        CMix mix(1, 0, true);
        mix.SetName(QStringLiteral("Asphalt"));
        // The shares 0.5, 0.3 and 0.2 add up to 1, which the Total line shows as 100.0%. The last
        // argument is what the table prints under Exclude Fluids: Yes for the first sample, No for
        // the second.
        mix.AddSample(first, 0.5, 0x0000FF, true);
        mix.AddSample(second, 0.3, 0x00FF00, false);
        mix.AddFluid(kWater, 0.2, 0xFF0000);
        mix.AddSieve(kSieve19);
        mix.AddSieve(kSieve4);
        EXPECT_TRUE(mix.Save());
        return mix.GetId();
    }
};

TEST_F(MixPrintTest, TheConstituentsTableTakesFourLinesMoreThanItsRows)
{
    auto frame = OpenStored(KindMix, StoreThreeConstituents());
    const QList<PdfWord> words = kivtest::ReadPdfWords(PrintFromMenu(*frame, QStringLiteral("mix.pdf")));
    const int lines = frame->Printing().GetPrintManager()->GetLinesPerPage();
    const double lh = LineHeight(lines);
    const auto line = [&](int n) { return kivtest::PdfWordsOnLine(words, LineTop(n, lines), lh); };
    // Asked for at run time, so the check on the total cost doesn't depend on one currency.
    const QString symbol = GetCurrencySymbol();
    EXPECT_EQ(line(3), QStringList{ "Constituents" });
    // The headings come back as single words, so Exclude Fluids and Unit Cost each count as two:
    // eight words for six columns.
    EXPECT_EQ(line(4), (QStringList{ "Name", "Type", "Exclude", "Fluids", "Proportion", "Unit", "Cost", "Cost" }));
    const QStringList first = line(5);
    ASSERT_GE(first.size(), 4);
    // Counted from the right, because a name may have more than one word. The last two words are
    // the unit cost and the cost, so the three before them are the type, Exclude Fluids and the
    // share. With a two-word name there are 7 words, and the slice starts at index 2, on Sample.
    EXPECT_EQ(first.mid(first.size() - 5, 3), (QStringList{ "Sample", "Yes", "50.0%" }));
    const QStringList second = line(6);
    ASSERT_GE(second.size(), 4);
    EXPECT_EQ(second.mid(second.size() - 5, 3), (QStringList{ "Sample", "No", "30.0%" }));
    // A fluid has nothing under Exclude Fluids.
    const QStringList water = line(7);
    ASSERT_GE(water.size(), 4);
    // One word fewer than in a sample's row, since Exclude Fluids is blank: the type and the share
    // start four words from the end, not five.
    EXPECT_EQ(water.mid(water.size() - 4, 2), (QStringList{ "Fluid", "20.0%" }));
    const QStringList total = line(8);
    ASSERT_EQ(total.size(), 3);
    EXPECT_EQ(total.mid(0, 2), (QStringList{ "Total", "100.0%" }));
    // Only the start of the cost is checked, so the amount itself doesn't matter here.
    EXPECT_TRUE(total[2].startsWith(symbol)) << total[2].toStdString();
    // 4 + 3 lines, then the grading's empty line and its title, the
    // editor's fluids beside it.
    EXPECT_EQ(line(10), (QStringList{ "Grading", "Fluids" }));
}

TEST_F(MixPrintTest, AMixWithoutConstituentsStillPrintsItsHeadingAndTotal)
{
    CMix mix(1, 0, true);
    mix.SetName(QStringLiteral("Empty"));
    ASSERT_TRUE(mix.Save());
    auto frame = OpenStored(KindMix, mix.GetId());
    const QList<PdfWord> words = kivtest::ReadPdfWords(PrintFromMenu(*frame, QStringLiteral("empty.pdf")));
    const int lines = frame->Printing().GetPrintManager()->GetLinesPerPage();
    const double lh = LineHeight(lines);
    EXPECT_EQ(kivtest::PdfWordsOnLine(words, LineTop(4, lines), lh).first(), QStringLiteral("Name"));
    const QStringList total = kivtest::PdfWordsOnLine(words, LineTop(5, lines), lh);
    ASSERT_GE(total.size(), 2);
    // No shares to add up gives 0.0%, and the line is printed all the same.
    EXPECT_EQ(total.mid(0, 2), (QStringList{ "Total", "0.0%" }));
}

// The swatch beside each name is the constituent's colour.
TEST_F(MixPrintTest, EachConstituentHasItsColourSwatch)
{
    auto frame = OpenStored(KindMix, StoreThreeConstituents());
    const QImage page = kivtest::RenderPdf(PrintFromMenu(*frame, QStringLiteral("swatch.pdf")));
    ASSERT_FALSE(page.isNull());
    const int lines = frame->Printing().GetPrintManager()->GetLinesPerPage();
    // The page image has 144 pixels to the inch, twice the points used for words. At 60 lines a
    // line is 9 * 144 / 60 = 21.6 pixels high, and the one-inch margins are 144 pixels.
    const double lh = 9.0 * 144.0 / lines;
    // A column 39 % across the 6.5-inch body, which falls inside the swatches: 144 + 0.39 * 6.5 *
    // 144 is pixel 509.
    const int x = int(144.0 + 0.39 * 6.5 * 144.0);
    const auto at = [&](int line) { return page.pixelColor(x, int(144.0 + (line + 0.5) * lh)).rgb() & 0xFFFFFF; };
    EXPECT_EQ(at(5), 0xFF0000u); // COLORREF 0x0000FF
    // Green reads the same in both byte orders, so only the red and blue swatches would show red
    // and blue being swapped.
    EXPECT_EQ(at(6), 0x00FF00u);
    EXPECT_EQ(at(7), 0x0000FFu); // COLORREF 0xFF0000
    // The table's box stands a tenth of a line outside its heading and total
    // lines, clear of the cells' own borders.
    const int middle = int(144.0 + 0.2 * 6.5 * 144.0);
    const auto lightness = [&](double y) { return page.pixelColor(middle, int(std::lround(y))).lightness(); };
    EXPECT_LT(lightness(144.0 + 4 * lh - lh / 10), 128);
    EXPECT_LT(lightness(144.0 + 9 * lh + lh / 10), 128);
    // On the title's line, to the right of the word, the paper must be blank. This shows that the
    // dark pixels above belong to the box and not to a page that is dark all over.
    EXPECT_GT(lightness(144.0 + 3.5 * lh), 200);
}

// Without the constituents' columns the grading takes the left part.
TEST_F(MixPrintTest, AGradingWithoutConstituentColumnsPrintsOnTheLeft)
{
    auto frame = OpenStored(KindMix, StoreThreeConstituents());
    // Set on the editor's own grid bar before the print, since the page follows the columns that
    // the pane shows.
    GridBar(*frame).SetShowConstit(false);
    const QList<PdfWord> words = kivtest::ReadPdfWords(PrintFromMenu(*frame, QStringLiteral("left.pdf")));
    const int lines = frame->Printing().GetPrintManager()->GetLinesPerPage();
    const double lh = LineHeight(lines);
    EXPECT_EQ(kivtest::PdfWordsOnLine(words, LineTop(10, lines), lh),
              (QStringList{ "Grading", "Fluids" }));
    const CFlexGrid& grid = Grid(*frame);
    // The fluids take the right part.
    const double middle = 72.0 + 0.48 * 468.0;
    for (int r = 0; r < grid.GetRows(); ++r) {
        QStringList left;
        // The fluids share these lines, so the whole line can't be compared. A word belongs to the
        // row if its top is within half a line, 5.4 points, of the row's, and to the left part if
        // it starts before the middle. It must also end there, or the grading would run into the
        // fluids.
        for (const PdfWord& w : words)
            if (std::abs(w.yMin - LineTop(11 + r, lines)) < lh / 2 && w.xMin < middle) {
                left << w.text;
                EXPECT_LT(w.xMax, middle) << w.text.toStdString();
            }
        EXPECT_EQ(left, GridWords(grid, r)) << r;
    }
}

// --- a specification ----------------------------------------------------------------

TEST_F(ItemPrintTest, ASpecificationPrintsItsGradingInTheLeftThird)
{
    // Two sieves give the grid enough rows for the width check at the end to cover more than one
    // line of figures.
    auto frame = OpenStored(KindSpec, StoreLimits({ { kSieve19, 100.0, 90.0 }, { kSieve4, 60.0, 30.0 } }));
    const QList<PdfWord> words = kivtest::ReadPdfWords(PrintFromMenu(*frame, QStringLiteral("spec.pdf")));
    const int lines = frame->Printing().GetPrintManager()->GetLinesPerPage();
    const double lh = LineHeight(lines);
    EXPECT_EQ(kivtest::PdfWordsOnLine(words, LineTop(3, lines), lh), QStringList{ "Grading" });
    const CFlexGrid& grid = Grid(*frame);
    for (int r = 0; r < grid.GetRows(); ++r)
        EXPECT_EQ(kivtest::PdfWordsOnLine(words, LineTop(4 + r, lines), lh), GridWords(grid, r)) << r;
    const PdfWord* title = FindPdfWord(words, QStringLiteral("Grading"));
    ASSERT_NE(title, nullptr);
    for (const PdfWord& w : words)
        if (w.yMin > title->yMax && w.yMax < LineTop(4 + grid.GetRows(), lines)) {
            EXPECT_LT(w.xMax, 72.0 + 0.33 * 468.0) << w.text.toStdString();
        }
}

// The sieve limits in the left third, the fluid limits beside them from
// the same line; only fluid limits leave the left third empty.
TEST_F(ItemPrintTest, ASpecificationPrintsItsFluidsBesideItsGrading)
{
    // The fluid limits are the same in both passes. Only the sieves come and go, so the second
    // pass shows that the fluids keep to their side when nothing is beside them.
    for (const bool sieves : { true, false }) {
        CSpec stored(1, 0, true);
        stored.SetName(QStringLiteral("Surface"));
        if (sieves) {
            stored.AddSieve(kSieve19, 1.0, 0.9);
            stored.AddSieve(kSieve4, 0.6, 0.3);
        }
        stored.AddFluid(kWater, 0.08, -1.0, CSpec::PercentOfTotal);
        stored.AddFluid(kBitumen, 0.065, 0.045, CSpec::PercentOfSolids);
        ASSERT_TRUE(stored.Save());
        auto frame = OpenStored(KindSpec, stored.GetId());
        auto& editor = static_cast<CEditSpecFrame&>(*frame);
        // Both passes print to the same file name; the words are read out at once, before the
        // second pass prints over the first one's page.
        const QList<PdfWord> words = kivtest::ReadPdfWords(PrintFromMenu(*frame, QStringLiteral("limits.pdf")));
        const int lines = frame->Printing().GetPrintManager()->GetLinesPerPage();
        const double lh = LineHeight(lines);
        // A little right of the left third: 72 + 0.35 * 468 = 235.8 points. A word's left edge
        // decides its side.
        const double split = 72.0 + 0.35 * 468.0;
        const auto side = [&](int line, bool right) {
            QList<PdfWord> on;
            for (const PdfWord& w : words)
                if ((w.yMin + w.yMax) / 2 > LineTop(line, lines) && (w.yMin + w.yMax) / 2 < LineTop(line + 1, lines)
                    && (w.xMin > split) == right)
                    on << w;
            return kivtest::PdfWordsOnLine(on, LineTop(line, lines), lh);
        };
        EXPECT_EQ(side(3, true), QStringList{ "Fluids" }) << sieves;
        // Without sieves the left side must be empty, so neither a stray Grading title nor the
        // fluids may be printed there.
        EXPECT_EQ(side(3, false), sieves ? QStringList{ "Grading" } : QStringList{}) << sieves;
        const CFlexGrid& fluids = editor.GetOthersBar()->Grid();
        for (int r = 0; r < fluids.GetRows(); ++r)
            EXPECT_EQ(side(4 + r, true), GridWords(fluids, r)) << r;
        if (sieves) {
            const CFlexGrid& grid = Grid(*frame);
            for (int r = 0; r < grid.GetRows(); ++r)
                EXPECT_EQ(side(4 + r, false), GridWords(grid, r)) << r;
        }
    }
}

// Neither sieve nor fluid limits: no section, the graph follows the name's
// empty line after one more.
TEST_F(ItemPrintTest, ASpecificationWithoutLimitsPrintsOnlyItsGraph)
{
    CSpec empty(1, 0, true);
    empty.SetName(QStringLiteral("Open"));
    ASSERT_TRUE(empty.Save());
    auto frame = OpenStored(KindSpec, empty.GetId());
    const QString pdf = PrintFromMenu(*frame, QStringLiteral("open.pdf"));
    const QList<PdfWord> words = kivtest::ReadPdfWords(pdf);
    EXPECT_EQ(FindPdfWord(words, QStringLiteral("Grading")), nullptr);
    EXPECT_EQ(FindPdfWord(words, QStringLiteral("Fluids")), nullptr);
    // The graph's frame a tenth of a line above line 3.
    const QImage page = kivtest::RenderPdf(pdf);
    ASSERT_FALSE(page.isNull());
    // In pixels at 144 to the inch, for 60 lines: 21.6 a line. The frame's top edge is then at 144
    // + 3 * 21.6 - 2.16, pixel 207, and is looked for half-way across the body, at pixel 612.
    const double lh = 9.0 * 144.0 / 60;
    EXPECT_LT(page.pixelColor(int(144.0 + 3.25 * 144.0), int(std::lround(144.0 + 3 * lh - lh / 10))).lightness(),
              128);
    // Half a line higher up, at pixel 198, the paper is still blank, so the graph starts no
    // earlier than that.
    EXPECT_GT(page.pixelColor(int(144.0 + 3.25 * 144.0), int(144.0 + 2.5 * lh)).lightness(), 200);
}

// --- the user's selection -------------------------------------------------------------

// Printing reads the grid without moving its current cell: Remove Sieve
// afterwards removes the sieve the user chose.
TEST_F(ItemPrintTest, RemoveSieveAfterAPrintRemovesTheChosenSieve)
{
    // Four sieves, so that the row chosen below is one among several and a current cell moved by
    // the print would lead to a different sieve.
    auto frame = OpenStored(KindSample, StoreGradedSample({ { kSieve38, 0.0 }, { kSieve19, 100.0 },
                                                            { kSieve4, 400.0 }, { kSieve1, 300.0 } }));
    CFlexGrid& grid = Grid(*frame);
    grid.SetRow(3);
    // The row's data, and not its number, is the sieve's index in the sample, so it must be read
    // before the sample can be asked which sieve the row shows.
    const int32_t index = grid.GetRowData(3);
    ASSERT_GE(index, 0);
    auto* sample = static_cast<CSample*>(frame->GetItem());
    // Kept as an id because indexes shift when a sieve is removed, while the id still tells which
    // sieve is gone.
    const int32_t chosen = sample->GetSieve(index)->GetId();
    PrintFromMenu(*frame, QStringLiteral("selection.pdf"));
    EXPECT_EQ(grid.GetRow(), 3);
    // Remove Sieve asks first; the answer has to be waiting before the command is picked.
    prompter.answers = { CPrompter::IDYES };
    Pick(*frame, ID_REMOVE_SIEVE);
    // One of the four is gone, and the loop makes sure that it is the chosen one and not a
    // neighbour.
    ASSERT_EQ(sample->GetSieveCount(), 3);
    for (int i = 0; i < sample->GetSieveCount(); ++i)
        EXPECT_NE(sample->GetSieve(i)->GetId(), chosen);
}

// --- print preview ----------------------------------------------------------------------

TEST_F(ItemPrintTest, PreviewShowsThePageInPlaceOfTheGraph)
{
    // The preview takes the graph's place inside the editor's own frame, so the graph must be
    // hidden while it is up and visible again after Close.
    auto frame = OpenStored(KindSample, StoreGradedSample({ { kSieve19, 100.0 }, { kSieve4, 400.0 } }));
    Pick(*frame, ID_FILE_PRINT_PREVIEW);
    ASSERT_TRUE(frame->IsPrintPreview());
    CItemPrintPreview* preview = PreviewOf(*frame);
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(frame->GetGradingView()->isVisible());
    QStringList tools;
    for (QAction* action : preview->ToolBar().actions())
        tools << action->text();
    // The order matters to the other tests, which pick the buttons by position: 0 is Print, 1 Zoom
    // In, 2 Zoom Out and 3 Close. The letters after the ampersands are the mnemonics that the
    // keyboard tests press.
    EXPECT_EQ(tools, (QStringList{ "&Print...", "Zoom &In", "Zoom &Out", "C&lose" }));
    EXPECT_EQ(preview->Preview().pageCount(), 1);

    // Repainted, the page is laid out again the same.
    const QImage first = preview->Render();
    const QImage second = preview->Render();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first, second);

    preview->ToolBar().actions().last()->trigger();
    EXPECT_FALSE(frame->IsPrintPreview());
    EXPECT_TRUE(frame->GetGradingView()->isVisible());
}

TEST_F(ItemPrintTest, ZoomInMakesThePageLarger)
{
    auto frame = OpenStored(KindSpec, StoreLimits({ { kSieve19, 100.0, 90.0 } }));
    Pick(*frame, ID_FILE_PRINT_PREVIEW);
    CItemPrintPreview* preview = PreviewOf(*frame);
    ASSERT_NE(preview, nullptr);
    const qreal before = preview->Preview().zoomFactor();
    preview->ToolBar().actions().at(1)->trigger();
    EXPECT_GT(preview->Preview().zoomFactor(), before);
    // One Zoom Out makes up for the Zoom In; the second takes the page below the size it started
    // with.
    preview->ToolBar().actions().at(2)->trigger();
    preview->ToolBar().actions().at(2)->trigger();
    EXPECT_LT(preview->Preview().zoomFactor(), before);
}

// The first close is used up by the preview: CloseFrame returns false, and no message says that an
// editor closed.
TEST_F(ItemPrintTest, ClosingTheEditorEndsOnlyThePreview)
{
    auto frame = OpenStored(KindSample, StoreGradedSample({ { kSieve19, 100.0 } }));
    Pick(*frame, ID_FILE_PRINT_PREVIEW);
    ASSERT_TRUE(frame->IsPrintPreview());
    EXPECT_FALSE(frame->CloseFrame());
    EXPECT_FALSE(frame->IsPrintPreview());
    EXPECT_TRUE(recorder.Of(WM_KIV_EDITORCLOSED).isEmpty());
}

TEST_F(ItemPrintTest, AnotherEditorCannotPrintWhileOnePreviews)
{
    auto previewing = OpenStored(KindSample, StoreGradedSample({ { kSieve19, 100.0 } }));
    auto other = OpenStored(KindSpec, StoreLimits({ { kSieve19, 100.0, 90.0 } }));
    Pick(*previewing, ID_FILE_PRINT_PREVIEW);
    ASSERT_TRUE(previewing->IsPrintPreview());
    // No dialog is expected. Should one come up, it is rejected rather than left waiting, and the
    // count at the end reports it.
    ScriptedDialogs dialogs([](QDialog&) { return int(QDialog::Rejected); });
    for (int id : { ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW }) {
        // Cleared for each command, so that each must give the message itself and can't pass on
        // the one before.
        prompter.messages.clear();
        Pick(*other, id);
        EXPECT_EQ(prompter.messages,
                  QStringList{ "You can only print or print-preview in one window at a time" });
        EXPECT_FALSE(other->IsPrintPreview());
    }
    EXPECT_EQ(dialogs.runs, 0);
    // The refused commands must leave the other window's preview as it was.
    EXPECT_TRUE(previewing->IsPrintPreview());
}

// The preview's own Print ends the preview, then prints.
TEST_F(ItemPrintTest, ThePreviewsPrintEndsThePreviewThenPrints)
{
    auto frame = OpenStored(KindSample, StoreGradedSample({ { kSieve19, 100.0 } }));
    Pick(*frame, ID_FILE_PRINT_PREVIEW);
    CItemPrintPreview* preview = PreviewOf(*frame);
    ASSERT_NE(preview, nullptr);
    const QString path = m_dir.filePath(QStringLiteral("frompreview.pdf"));
    m_printer.setOutputFileName(path);
    // Starts out true, so the check below also fails if the print dialog never ran. The script
    // records the state while the dialog is up, because a look afterwards couldn't tell which of
    // the two came first.
    bool previewing = true;
    ScriptedDialogs dialogs([&](QDialog& dialog) {
        previewing = frame->IsPrintPreview();
        dialog.accept();
        return dialog.result();
    });
    // The preview is not used after this, since its own Print button ends it.
    preview->ToolBar().actions().first()->trigger();
    EXPECT_EQ(dialogs.runs, 1);
    EXPECT_FALSE(previewing);
    EXPECT_EQ(kivtest::PdfPageCount(path), 1);
}

// --- the preview from the keyboard --------------------------------------------------

class PreviewKeysTest : public ItemPrintTest
{
protected:
    // The editor active, its preview opened from the menu.
    CItemPrintPreview* OpenPreview(CEditItemFrame& frame)
    {
        // Keys go to the active window, so the editor must be active before the preview opens and
        // takes the focus.
        frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
        Pick(frame, ID_FILE_PRINT_PREVIEW);
        return PreviewOf(frame);
    }
    static QWidget* Button(CItemPrintPreview& preview, int i)
    {
        // Finds the button that the toolbar made for its action, as focus and key presses belong
        // to the widget and not to the action.
        return preview.ToolBar().widgetForAction(preview.ToolBar().actions().at(i));
    }
};

// The preview takes the focus; Tab reaches each of its buttons in turn and
// Space presses the one that has it; each button's mnemonic presses it.
TEST_F(PreviewKeysTest, TabAndTheMnemonicsReachEveryButton)
{
    auto frame = OpenStored(KindSample, StoreGradedSample({ { kSieve19, 100.0 }, { kSieve4, 400.0 } }));
    CItemPrintPreview* preview = OpenPreview(*frame);
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(preview->isAncestorOf(QApplication::focusWidget())) << "the focus is in the preview";

    QList<QWidget*> reached;
    // Tab may also stop at other parts of the preview, so only the buttons are noted, each the
    // first time it has the focus. The limit of 40 ends the loop if some button is never reached,
    // and the list then comes out too short.
    for (int tab = 0; tab < 40 && reached.size() < 4; ++tab) {
        kivtest::KeyStrokeLanded(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        for (int i = 0; i < 4; ++i)
            if (focus == Button(*preview, i) && !reached.contains(focus))
                reached << focus;
    }
    // Lists compare in order, so this checks that Tab goes through the buttons from left to right
    // as well as that it finds them all.
    EXPECT_EQ(reached, (QList<QWidget*>{ Button(*preview, 0), Button(*preview, 1), Button(*preview, 2),
                                         Button(*preview, 3) }));

    // A mnemonic presses its button as a click would, which takes a moment.
    const qreal before = preview->Preview().zoomFactor();
    kivtest::KeyStrokeLanded(Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview->Preview().zoomFactor() > before; }));
    // Read again after the wait, so that Zoom Out is measured against the enlarged page and not
    // against the first size.
    const qreal zoomed = preview->Preview().zoomFactor();
    kivtest::KeyStrokeLanded(Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview->Preview().zoomFactor() < zoomed; }));
    // By now the zoom has gone in once and out once, so Space on Zoom In must take it above the
    // starting factor again.
    Button(*preview, 1)->setFocus();
    kivtest::KeyStrokeLanded(Qt::Key_Space);
    EXPECT_GT(preview->Preview().zoomFactor(), before);
    ASSERT_TRUE(frame->IsPrintPreview());

    // Print by its mnemonic: the preview ends and the print dialog comes.
    m_printer.setOutputFileName(m_dir.filePath(QStringLiteral("bykey.pdf")));
    ScriptedDialogs dialogs([](QDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    kivtest::KeyStrokeLanded(Qt::Key_P, Qt::AltModifier);
    // The press comes a moment after the key, so the test waits for the dialog before it looks at
    // the preview's state.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.runs == 1; }));
    EXPECT_FALSE(frame->IsPrintPreview());
}

// Return on a focused button presses it, as Space does: each of the four
// in turn, with the focus moved to it by Tab.
TEST_F(PreviewKeysTest, ReturnPressesTheFocusedButton)
{
    auto frame = OpenStored(KindSample, StoreGradedSample({ { kSieve19, 100.0 }, { kSieve4, 400.0 } }));
    m_printer.setOutputFileName(m_dir.filePath(QStringLiteral("byreturn.pdf")));
    for (int i = 0; i < 4; ++i) {
        // Opened afresh for each button, because Print and Close end the preview and the two zooms
        // change its scale.
        CItemPrintPreview* preview = OpenPreview(*frame);
        ASSERT_NE(preview, nullptr);
        QWidget* button = Button(*preview, i);
        // Stops as soon as the button has the focus, or after 40 presses; the assertion then names
        // the button that Tab could not reach.
        for (int tab = 0; tab < 40 && QApplication::focusWidget() != button; ++tab)
            kivtest::KeyStrokeLanded(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), button) << "button " << i;
        const qreal before = preview->Preview().zoomFactor();
        // Made anew in each round, so its count starts at 0 and a dialog counted for Print is not
        // held against Close.
        ScriptedDialogs dialogs([](QDialog& dialog) {
            dialog.reject();
            return dialog.result();
        });
        kivtest::KeyStrokeLanded(Qt::Key_Return);
        switch (i) {
        // The order of the cases is that of the toolbar. Print and Close end the preview, so these
        // two look only at the frame and the dialog count; the zooms leave it up and can still ask
        // it for its factor.
        case 0: // Print...: the preview ends and the print dialog comes.
            EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.runs == 1; }));
            EXPECT_FALSE(frame->IsPrintPreview());
            break;
        case 1:
            EXPECT_GT(preview->Preview().zoomFactor(), before);
            break;
        case 2:
            EXPECT_LT(preview->Preview().zoomFactor(), before);
            break;
        case 3:
            EXPECT_FALSE(frame->IsPrintPreview());
            EXPECT_EQ(dialogs.runs, 0);
            break;
        }
        // After a zoom the preview is still up and is ended here, so every round starts from a
        // plain editor.
        if (frame->IsPrintPreview())
            frame->EndPrintPreview();
        ASSERT_FALSE(frame->IsPrintPreview()) << "button " << i;
        // Deletes the ended preview now; otherwise the next round's lookup could still find it
        // among the frame's children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Escape, and Close's mnemonic, end the preview as Close does, whichever
// of its parts has the focus; the editor stays open.
class PreviewClosingKeyTest : public PreviewKeysTest,
                              public testing::WithParamInterface<std::pair<Qt::Key, Qt::KeyboardModifiers>>
{
};

TEST_P(PreviewClosingKeyTest, EndsThePreview)
{
    const auto [key, modifiers] = GetParam();
    // Tried with a sample and with a mix, so the keys are not tied to one kind of editor.
    for (const uint8_t kind : { KindSample, KindMix }) {
        auto frame = kind == KindSample
                         ? OpenStored(KindSample, StoreGradedSample({ { kSieve19, 100.0 } }))
                         : OpenStored(KindMix, StoreGradedMix(StoreGradedSample({ { kSieve19, 100.0 } }),
                                                              { kSieve19 }));
        // Minus one leaves the focus where the preview put it; 0 to 3 move it to a button first.
        // That makes five previews for each kind of item, ten for each key.
        for (int focusAt = -1; focusAt < 4; ++focusAt) {
            CItemPrintPreview* preview = OpenPreview(*frame);
            ASSERT_NE(preview, nullptr);
            if (focusAt >= 0)
                Button(*preview, focusAt)->setFocus();
            ScriptedDialogs dialogs([](QDialog& dialog) {
                dialog.reject();
                return dialog.result();
            });
            kivtest::KeyStrokeLanded(key, modifiers);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !frame->IsPrintPreview(); }))
                << "kind " << int(kind) << ", focus on " << focusAt;
            // With the focus on Print, a key that pressed the focused button instead of closing
            // would bring up the print dialog and be counted here.
            EXPECT_EQ(dialogs.runs, 0) << "kind " << int(kind) << ", focus on " << focusAt;
            EXPECT_TRUE(frame->isVisible());
            EXPECT_TRUE(frame->GetGradingView()->isVisible());
            // The part that had the focus goes away with the preview, so the focus has to move to
            // a widget of the editor that can be seen; otherwise the next key press would be lost
            // to it.
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && frame->isAncestorOf(focus) && focus->isVisible())
                << "the focus stays in the editor";
            EXPECT_TRUE(recorder.Of(WM_KIV_EDITORCLOSED).isEmpty());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// Alt+L is the mnemonic in the Close button's text, C&lose. The names follow the order of the
// values, so a new key needs a name of its own here.
INSTANTIATE_TEST_SUITE_P(Keys, PreviewClosingKeyTest,
                         testing::Values(std::pair{ Qt::Key_Escape, Qt::KeyboardModifiers() },
                                         std::pair{ Qt::Key_L, Qt::KeyboardModifiers(Qt::AltModifier) }),
                         [](const auto& info) { return info.index == 0 ? "Escape" : "AltL"; });

} // namespace
} // namespace editortest
