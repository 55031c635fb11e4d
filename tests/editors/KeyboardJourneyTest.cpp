#include "tests/editors/DockedPanesTest.h"
#include "tests/editors/ScriptedDialogs.h"

#include "editors/print/CPrinterProvider.h"
#include "editors/EditorCommands.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "panes/CFlexGrid.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/CSizeDockOthersSampleBar.h"
#include "panes/CSizeDockOthersSpec.h"
#include "panes/PaneCommands.h"
#include "tests/shell/DialogUser.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>
#include <functional>

namespace editortest {
namespace {

class KeyboardTest;

// The editor's item of the journey and the value the user changes in it.
struct KeyJourney
{
    const char* name;
    std::function<int32_t(KeyboardTest&)> store;
    uint8_t kind;
    bool fluidsPane;                  // else the grading grid
    int32_t rowData;                  // the row the user walks to, by its row data
    const char* field;                // the dialog's field that must have the focus
    const char* typed;
    std::function<double(CItem&)> stored;
    double expected;
};

void PrintTo(const KeyJourney& c, std::ostream* os)
{
    *os << c.name;
}

// The editors of these journeys and the user's moves in them.
class KeyboardTest : public DockedPanesTest
{
public:
    // Public for the cases' storing functions.
    using DockedPanesTest::StoreFluidLimits;
    using DockedPanesTest::StoreGradedSample;
    using DockedPanesTest::StoreLimits;
    using DockedPanesTest::StoreWetSample;

protected:
    std::unique_ptr<CEditItemFrame> m_frame;

    static CFlexGrid& PaneGrid(CEditItemFrame& frame, bool fluids)
    {
        if (!fluids)
            return frame.GetGridBar()->Grid();
        return static_cast<CSizeDockFlexBar*>(frame.GetOthersBar())->Grid();
    }
    // The user clicks the row of that row data and leaves the focus in the
    // grid, in the editor's active window.
    static void ClickRow(CEditItemFrame& frame, CFlexGrid& grid, int32_t rowData)
    {
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        for (int r = 1; r < grid.GetRows(); ++r)
            if (grid.GetRowData(r) == rowData) {
                QTableWidget* table = grid.Table();
                const QPoint centre = table->visualRect(table->model()->index(r - 1, 0)).center();
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
                ASSERT_EQ(grid.GetRow(), r);
                ASSERT_EQ(QApplication::focusWidget(), table);
                return;
            }
        FAIL() << "no row of row data " << rowData;
    }
    // The dialog comes up active with the focus in that field and the
    // field's value selected.
    static void ShowWithTheValueSelected(QDialog& dialog, const char* fieldName)
    {
        kivtest::ShowActive(&dialog);
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr) << "no field has the focus";
        EXPECT_EQ(field->objectName(), QLatin1String(fieldName));
        EXPECT_FALSE(field->text().isEmpty());
        EXPECT_EQ(field->selectedText(), field->text()) << "the value shown is selected";
    }
};

class KeyboardJourneyTest : public KeyboardTest, public testing::WithParamInterface<KeyJourney>
{
protected:
    // The case's editor, its pane's row clicked, the focus in its grid.
    CFlexGrid& OpenAtTheRow()
    {
        const KeyJourney& c = GetParam();
        m_frame = OpenStored(c.kind, c.store(*this));
        CFlexGrid& grid = PaneGrid(*m_frame, c.fluidsPane);
        ClickRow(*m_frame, grid, c.rowData);
        return grid;
    }
};

// Return on a row opens its dialog with the value selected in the field of
// the chosen way of entry; what the user types replaces it and Return
// confirms it. The release of that Return lands on the grid again, which
// must not take it for a new Return: one dialog, one value stored.
TEST_P(KeyboardJourneyTest, ReturnOpensOneDialogAndReturnConfirmsIt)
{
    const KeyJourney& c = GetParam();
    OpenAtTheRow();
    {
        ScriptedDialogs script([&c](QDialog& dialog) {
            ShowWithTheValueSelected(dialog, c.field);
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(c.typed));
            kivtest::KeyStroke(Qt::Key_Return);
            return dialog.result();
        });
        kivtest::KeyStrokeLanded(Qt::Key_Return);
        EXPECT_EQ(script.runs, 1);
    }
    EXPECT_NEAR(c.stored(*m_frame->GetItem()), c.expected, 1e-4);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(QLatin1Char('|')).toStdString();
}

// However the dialog opens, the value the user types replaces the one shown.
TEST_P(KeyboardJourneyTest, ADoubleClickOpensTheDialogWithTheValueSelected)
{
    const KeyJourney& c = GetParam();
    CFlexGrid& grid = OpenAtTheRow();
    ScriptedDialogs script([&c](QDialog& dialog) {
        ShowWithTheValueSelected(dialog, c.field);
        dialog.reject();
        return dialog.result();
    });
    const QPoint centre = grid.Table()->visualRect(grid.Table()->currentIndex()).center();
    kivtest::DoubleClickAt(grid.Table()->viewport(), centre);
    EXPECT_EQ(script.runs, 1);
}

CSample& AsSample(CItem& item) { return static_cast<CSample&>(item); }
CSpec& AsSpec(CItem& item) { return static_cast<CSpec&>(item); }

int32_t StoreDrySample(KeyboardTest& test, bool presieved)
{
    return test.StoreGradedSample(
        { { kSieve38, 100.0 }, { kSieve19, 400.0 }, { kSieve4, 300.0 } }, 0, 1000.0, presieved);
}

int32_t StoreWet(KeyboardTest& test)
{
    return test.StoreWetSample(
        1000.0, { { kWater, 50.0 }, { kBitumen, 30.0 } }, { { kSieve19, 500.0 }, { kSieve4, 420.0 } });
}

int32_t StoreSpecLimits(KeyboardTest& test)
{
    return test.StoreLimits({ { kSieve19, 0.9, 0.7 }, { kSieve4, 0.5, 0.3 } });
}

int32_t StoreSpecFluids(KeyboardTest& test)
{
    return test.StoreFluidLimits(
        { { kWater, 0.05, 0.01, 0 }, { kBitumen, 0.07, 0.04, 1 } });
}

// The fluids pane's row of the initial mass.
constexpr int32_t kInitialMassRow = -1;

INSTANTIATE_TEST_SUITE_P(
    GridsAndPanes, KeyboardJourneyTest,
    testing::Values(
        KeyJourney{ "SampleGrading", [](KeyboardTest& t) { return StoreDrySample(t, false); },
                    KindSample, false, 1, "massEdit", "250",
                    [](CItem& i) { return AsSample(i).GetMassRetained(1); }, 250.0 },
        KeyJourney{ "PresievedGrading", [](KeyboardTest& t) { return StoreDrySample(t, true); },
                    KindSample, false, 1, "retainedEdit", "5",
                    [](CItem& i) { return AsSample(i).GetMassRetained(1); }, 50.0 },
        KeyJourney{ "SampleFluid", StoreWet, KindSample, true, 1, "netMassEdit", "20",
                    [](CItem& i) { return AsSample(i).GetFluidMass(1); }, 20.0 },
        KeyJourney{ "SampleInitialMass", StoreWet, KindSample, true, kInitialMassRow, "massEdit",
                    "1100", [](CItem& i) { return AsSample(i).GetGrossMass(); }, 1100.0 },
        KeyJourney{ "SpecGrading", StoreSpecLimits, KindSpec, false, 1, "minEdit", "35",
                    [](CItem& i) { return AsSpec(i).GetSieveMin(1); }, 0.35 },
        KeyJourney{ "SpecFluid", StoreSpecFluids, KindSpec, true, 0, "minEdit", "2",
                    [](CItem& i) { return AsSpec(i).GetFluidMin(0); }, 0.02 }),
    [](const testing::TestParamInfo<KeyJourney>& info) { return std::string(info.param.name); });

// The first click into an inactive editor's grid selects the row it lands
// on: the keys after it act on that row.
TEST_F(KeyboardTest, TheFirstClickIntoAnInactiveEditorSelectsItsRow)
{
    m_frame = OpenStored(KindSample, StoreDrySample(*this, false));
    CFlexGrid& grid = PaneGrid(*m_frame, false);
    grid.SetRow(3);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }));
    QTableWidget* table = grid.Table();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, 0)).center());
    m_frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == m_frame.get(); }));
    QStringList shown;
    {
        ScriptedDialogs script([&shown](QDialog& dialog) {
            shown << kivtest::Control<QLineEdit>(&dialog, "massEdit")->text();
            dialog.reject();
            return dialog.result();
        });
        kivtest::KeyStrokeLanded(Qt::Key_Return);
    }
    EXPECT_EQ(shown, QStringList{ QStringLiteral("400") }) << "the 19 mm row";
}

// Answers each dialog, message boxes included, with Return as a keyboard
// delivers it; the classes of the dialogs shown.
class ReturnToEveryDialog
{
public:
    ReturnToEveryDialog()
        : m_script([this](QDialog& dialog) {
              shown << QString::fromLatin1(dialog.metaObject()->className());
              kivtest::ShowActive(&dialog);
              kivtest::KeyStroke(Qt::Key_Return);
              return dialog.result();
          })
    {
    }
    QStringList shown;

private:
    ScriptedDialogs m_script;
};

// Delete Fluid's two questions answered with Return: the fluid goes, its
// mass off the initial mass, and the release of the last Return, landing on
// the fluids pane, opens no dialog for the next fluid.
TEST_F(KeyboardTest, TheQuestionsOfDeleteFluidAnsweredWithReturnOpenNothingMore)
{
    m_frame = OpenStored(KindSample, StoreWet(*this));
    ClickRow(*m_frame, PaneGrid(*m_frame, true), 0);
    QStringList shown;
    {
        RealMessageBoxes boxes(prompter);
        ReturnToEveryDialog user;
        kivtest::KeyStrokeLanded(Qt::Key_Delete);
        shown = user.shown;
    }
    EXPECT_EQ(shown, (QStringList{ "QMessageBox", "QMessageBox" }));
    CSample& sample = AsSample(*m_frame->GetItem());
    ASSERT_EQ(sample.GetFluidCount(), 1);
    EXPECT_EQ(sample.GetFluid(0)->GetId(), kBitumen);
    EXPECT_EQ(sample.GetGrossMass(), 950.0);
}

// The save's refusal of a name the folder holds, closed with Return: the
// release lands on the fluids pane's initial mass row and opens nothing, so
// what the user types next is not taken for a mass.
TEST_F(KeyboardTest, ASaveRefusalClosedWithReturnOpensNothing)
{
    StoreWet(*this);
    m_frame = OpenStored(KindSample, StoreWet(*this));
    ClickRow(*m_frame, PaneGrid(*m_frame, true), kInitialMassRow);
    m_frame->GetItem()->SetModified(true);
    QStringList shown;
    {
        RealMessageBoxes boxes(prompter);
        ReturnToEveryDialog user;
        Pick(*m_frame, ID_FILE_SAVE_ITEM);
        kivtest::KeyStrokesLanded();
        shown = user.shown;
    }
    EXPECT_EQ(shown, QStringList{ "QMessageBox" });
    EXPECT_EQ(AsSample(*m_frame->GetItem()).GetGrossMass(), 1000.0);
    EXPECT_EQ(QApplication::focusWidget(), PaneGrid(*m_frame, true).Table());
}

// A command picked from the menu while the focus is in the fluids pane's
// grid; its dialog is confirmed with Return, after the typing the dialog
// needs first.
struct MenuKeyCase
{
    const char* name;
    int command;
    const char* typedAfterTab; // typed into the next field first; null for none
    uint8_t kind = KindSample; // the editor's: a wet sample, or a specification with fluids
};

void PrintTo(const MenuKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class MenuKeyTest : public KeyboardTest, public testing::WithParamInterface<MenuKeyCase>
{
protected:
    void SetUp() override
    {
        KeyboardTest::SetUp();
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(m_dir.filePath(QStringLiteral("page.pdf")));
        m_saved = CPrinterProvider::SetProvider([this]() -> QPrinter& { return m_printer; });
    }
    void TearDown() override
    {
        CPrinterProvider::SetProvider(m_saved);
        KeyboardTest::TearDown();
    }
    QTemporaryDir m_dir;
    QPrinter m_printer{ QPrinter::HighResolution };
    CPrinterProvider::Provider m_saved;
};

// The Return that confirms the dialog is its only act: its release, landing
// on the grid, opens nothing.
TEST_P(MenuKeyTest, ReturnConfirmsTheDialogAndOpensNoOther)
{
    const MenuKeyCase& c = GetParam();
    m_frame = OpenStored(c.kind, c.kind == KindSample ? StoreWet(*this) : StoreSpecFluids(*this));
    ClickRow(*m_frame, PaneGrid(*m_frame, true), c.kind == KindSample ? 1 : 0);
    std::vector<const char*> shown;
    bool confirmed = true;
    {
        ScriptedDialogs script([&c, &shown, &confirmed](QDialog& dialog) {
            shown.push_back(dialog.metaObject()->className());
            kivtest::ShowActive(&dialog);
            // An add dialog's item is chosen with the arrow in its list first.
            if (qobject_cast<QComboBox*>(QApplication::focusWidget()))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            if (c.typedAfterTab) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTest::keyClicks(QApplication::focusWidget(), QLatin1String(c.typedAfterTab));
            }
            // In a chooser's lists Return adds or removes: the user tabs to OK.
            if (qobject_cast<QTreeWidget*>(QApplication::focusWidget()))
                for (int tabs = 0; tabs < 10 && QApplication::focusWidget()->objectName() != QLatin1String("okButton");
                     ++tabs)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            kivtest::KeyStroke(Qt::Key_Return);
            confirmed = confirmed && dialog.result() != QDialog::Rejected;
            return dialog.result();
        });
        Pick(*m_frame, c.command);
        kivtest::KeyStrokesLanded();
        EXPECT_EQ(script.runs, 1) << "the dialogs shown began with " << shown.front() << ", then "
                                  << shown.back();
    }
    EXPECT_TRUE(confirmed) << "Return did not confirm " << shown.front();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Commands, MenuKeyTest,
                         testing::Values(MenuKeyCase{ "AddSieve", ID_ADD_SIEVE, "10" },
                                         MenuKeyCase{ "AddFluid", ID_ADD_FLUID, "5" },
                                         MenuKeyCase{ "ChooseFluids", ID_CHOOSE_FLUIDS, nullptr },
                                         MenuKeyCase{ "Print", ID_FILE_PRINT, nullptr },
                                         MenuKeyCase{ "AddSieveLimits", ID_ADD_SIEVE, nullptr, KindSpec },
                                         MenuKeyCase{ "AddFluidLimits", ID_ADD_FLUID, nullptr, KindSpec },
                                         MenuKeyCase{ "ChooseSpecFluids", ID_CHOOSE_FLUIDS, nullptr, KindSpec },
                                         MenuKeyCase{ "ChooseSpecSieves", ID_CHOOSE_SIEVES, nullptr, KindSpec },
                                         MenuKeyCase{ "PrintSpec", ID_FILE_PRINT, nullptr, KindSpec }),
                         [](const testing::TestParamInfo<MenuKeyCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace editortest
