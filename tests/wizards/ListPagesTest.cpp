/*
 * Drives the list pages of the sample, mix and specification wizards with clicks and key strokes,
 * and checks the lists shown against the item being built. Most tests call Started, which makes a
 * wizard, walks it to a page and leaves its driver in the fixture's user, through which the test
 * then acts; the layout test makes its own wizards and drivers. Expected names and ids are those
 * of rows in the fixture's database, to which the folder tests add a group first. A Next that
 * returns the current page's own id is how the tests recognise a refusal.
 */
#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "tests/support/TextFits.h"
#include "tests/wizards/WizardSource.h"
#include "wizards/CWizNewMix.h"
#include "wizards/CWizNewSample.h"
#include "wizards/CWizNewSpec.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <functional>

namespace {

using kivtest::WizardDriver;

// Sorted, so a comparison says which items are held and nothing about their order; tests of the
// order read the item directly.
QList<int32_t> Ids(const CItemArray& items)
{
    QList<int32_t> ids;
    for (int i = 0; i < items.GetSize(); ++i)
        ids << items.GetAt(i)->GetId();
    std::sort(ids.begin(), ids.end());
    return ids;
}

class ListPagesTest : public kivtest::WizardSourceTest
{
protected:
    // The wizard on that page; bFilled: the list pages on the way given
    // their first entries, else passed as they come.
    template <class Wizard>
    std::unique_ptr<Wizard> Started(int page, bool bFilled = false)
    {
        auto wizard = std::make_unique<Wizard>();
        wizard->CreateItem(ds);
        user = std::make_unique<WizardDriver>(*wizard);
        user->Start();
        if (bFilled) {
            // Advance fills the list pages on its way, so the walk is not held up where a page
            // demands entries.
            Advance(*user, page);
            return wizard;
        }
        // A page that keeps its Next (too few sieves) ends the walk.
        for (int was = -1; user->Id() != page && user->Id() != was;) {
            // Remembers the page before Next. If the id is still the same afterwards, Next was
            // refused and the loop ends instead of clicking for ever; the initial -1 lets the
            // first round through.
            was = user->Id();
            user->Next();
        }
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failure the test goes on with the wizard where it stopped.
        EXPECT_EQ(user->Id(), page) << "the wizard stopped on the way";
        return wizard;
    }
    // Drives the wizard last started, which the test itself owns: use it only while that wizard
    // lives. Each call of Started replaces it.
    std::unique_ptr<WizardDriver> user;
};

TEST_P(ListPagesTest, AnItemHeldIsNeverOfferedAndComesBackWhenRemoved)
{
    auto wizard = Started<CWizNewSample>(CWizNewSample::Specs);
    EXPECT_EQ(user->Texts("availableList"), (QStringList{ "Base", "Wearing" }));
    // Numbers passed to Add are rows of the available list as it stands, those passed to Remove
    // rows of the selected list. Neither are ids: row 0 here is Base, whose id is 31.
    user->Add({ 0 });
    EXPECT_EQ(user->Texts("availableList"), QStringList{ "Wearing" });
    EXPECT_EQ(user->Texts("selectedList"), QStringList{ "Base" });
    EXPECT_EQ(Ids(wizard->GetSample()->GetSpecs()), QList<int32_t>{ 31 });
    user->Remove({ 0 });
    EXPECT_EQ(user->Texts("availableList"), (QStringList{ "Base", "Wearing" }));
    EXPECT_TRUE(user->Texts("selectedList").isEmpty());
    EXPECT_EQ(wizard->GetSample()->GetSpecCount(), 0);
}

// The sieve page takes the chosen specifications' sieves (a size they
// share once) and fluids the first time only.
TEST_P(ListPagesTest, TheSamplesSievesComeFromItsSpecificationsOnce)
{
    auto wizard = Started<CWizNewSample>(CWizNewSample::Specs);
    user->Add({ 0, 1 });
    EXPECT_EQ(user->Next(), CWizNewSample::Sieves);
    CSample& sample = *wizard->GetSample();
    EXPECT_EQ(Ids(sample.GetSieves()), (QList<int32_t>{ 10, 20, 30 }));
    EXPECT_EQ(user->Texts("selectedList").size(), 3);
    EXPECT_EQ(Ids(sample.GetFluids()), QList<int32_t>{ 2 });
    // One of the three prefilled sieves goes, then one of the two specifications. The next visit
    // must leave the other two sieves alone, neither refilling from the specification still held
    // nor dropping those of the one removed.
    user->Remove({ 0 });
    user->Back();
    user->Remove({ 1 });
    user->Next();
    EXPECT_EQ(sample.GetSieveCount(), 2) << "no second prefill";
    user->Remove({ 0 });
    // The answer is the page's own id, so the wizard did not move.
    EXPECT_EQ(user->Next(), CWizNewSample::Sieves) << "one sieve is too few";
}

TEST_P(ListPagesTest, TheMixsSievesComeFromItsSpecificationsOnce)
{
    auto wizard = Started<CWizNewMix>(CWizNewMix::Specs);
    user->Add({ 1 });
    EXPECT_EQ(user->Next(), CWizNewMix::Sieves);
    EXPECT_EQ(Ids(wizard->GetMix()->GetSieves()), (QList<int32_t>{ 20, 30 }));
    user->Back();
    // The first specification arrives only after the sieve page has been prefilled from the
    // second, so the sieves must stay 20 and 30.
    user->Add({ 0 });
    user->Next();
    EXPECT_EQ(Ids(wizard->GetMix()->GetSieves()), (QList<int32_t>{ 20, 30 }));
}

TEST_P(ListPagesTest, TheSelectedSievesShowLargestFirst)
{
    auto wizard = Started<CWizNewMix>(CWizNewMix::Specs);
    user->Add({ 0, 1 });
    ASSERT_EQ(user->Next(), CWizNewMix::Sieves);
    QStringList largestFirst;
    // The expected order is asked of the database by sieve_size, so the test does not rely on ids
    // or names running in order of size.
    for (const QStringList& row :
         db->Query(QStringLiteral("SELECT metric_name FROM kiv_sieves WHERE sieves_id IN (10, 20, 30) "
                                  "ORDER BY sieve_size DESC")))
        largestFirst << row[0];
    // Makes sure that the query found the three sieves, since two empty lists would also compare
    // equal.
    ASSERT_EQ(largestFirst.size(), 3);
    EXPECT_EQ(user->Texts("selectedList"), largestFirst);
}

TEST_P(ListPagesTest, AMixOfMixesOrAnEmptyMixIsNeverTaken)
{
    auto wizard = Started<CWizNewMix>(CWizNewMix::Mixes);
    EXPECT_EQ(user->Texts("availableList"), (QStringList{ "Plain", "Nested", "Empty" }));
    // The three rows go in with one Add and are judged one by one: Plain moves over, while the two
    // refused stay on offer in their old order.
    user->Add({ 0, 1, 2 });
    EXPECT_EQ(user->Texts("selectedList"), QStringList{ "Plain" });
    EXPECT_EQ(user->Texts("availableList"), (QStringList{ "Nested", "Empty" }));
}

TEST_P(ListPagesTest, MoveDoesNothingAtTheEndsAndKeepsTheMovedEntrySelected)
{
    auto wizard = Started<CWizNewSample>(CWizNewSample::Sieves);
    // The sieve page holds Next back with fewer than two sieves, so two are added to get past it.
    user->Add({ 0, 1 });
    ASSERT_EQ(user->Next(), CWizNewSample::Others);
    user->Add({ 0, 1, 2 });
    CSample& sample = *wizard->GetSample();
    // Reads the fluids in the sample's own order; Ids would sort them and hide a move.
    const auto order = [&sample] {
        QList<int32_t> ids;
        for (int i = 0; i < sample.GetFluidCount(); ++i)
            ids << sample.GetFluid(i)->GetId();
        return ids;
    };
    EXPECT_EQ(order(), (QList<int32_t>{ 1, 2, 3 }));
    // Up on the first entry and Down on the last have nowhere to go, so the order stays 1, 2, 3.
    user->Select("selectedList", { 0 });
    user->Click("upButton");
    user->Select("selectedList", { 2 });
    user->Click("downButton");
    EXPECT_EQ(order(), (QList<int32_t>{ 1, 2, 3 }));
    user->Select("selectedList", { 0 });
    user->Click("downButton");
    EXPECT_EQ(order(), (QList<int32_t>{ 2, 1, 3 }));
    const auto selected = [this] {
        QStringList texts;
        for (const QTreeWidgetItem* entry : user->Find<QTreeWidget>("selectedList")->selectedItems())
            texts << entry->text(0);
        return texts;
    };
    // Fluid 1 went from row 0 to row 1 and the selection must go with it. Had it stayed on row 0,
    // the next click would move fluid 2 and restore 1, 2, 3.
    EXPECT_EQ(selected(), QStringList{ user->Texts("selectedList").value(1) }) << "the moved fluid";
    user->Click("downButton");
    EXPECT_EQ(order(), (QList<int32_t>{ 2, 3, 1 })) << "a second click moves it on";
    EXPECT_EQ(selected(), QStringList{ user->Texts("selectedList").value(2) });
    user->Click("downButton");
    EXPECT_EQ(order(), (QList<int32_t>{ 2, 3, 1 }));
    EXPECT_EQ(selected(), QStringList{ user->Texts("selectedList").value(2) }) << "still the fluid at the end";
    // Two clicks without a new Select carry fluid 1 from row 2 back to row 0, which again needs
    // the selection to follow it.
    user->Click("upButton");
    user->Click("upButton");
    EXPECT_EQ(order(), (QList<int32_t>{ 1, 2, 3 }));
    EXPECT_EQ(selected(), QStringList{ user->Texts("selectedList").value(0) });
}

// Move Up and Down stand only where the order means something.
TEST_P(ListPagesTest, OnlyFluidsAndFieldsOfASampleCanBeMoved)
{
    auto wizard = Started<CWizNewSample>(CWizNewSample::First);
    QStringList movable;
    // Starts on First and takes each Next to land on the page being counted, so the ids from Specs
    // to Fields must run in the wizard's order.
    for (int page = CWizNewSample::Specs; page <= CWizNewSample::Fields; ++page) {
        user->Next();
        // findChild also finds a hidden widget, so a page that passes as not movable has no such
        // button at all.
        if (user->Page()->findChild<QWidget*>(QStringLiteral("upButton")))
            movable << QString::number(page);
        // Added before the next round's Next, which the sieve page would otherwise refuse, leaving
        // the count ahead of the wizard.
        if (page == CWizNewSample::Sieves)
            user->Add({ 0, 1 });
    }
    EXPECT_EQ(movable, (QStringList{ QString::number(CWizNewSample::Others), QString::number(CWizNewSample::Fields) }));
}

TEST_P(ListPagesTest, ADateFieldStartsNowAndOthersEmpty)
{
    auto wizard = Started<CWizNewSpec>(CWizNewSpec::Fields);
    // After the source's own field types.
    const QStringList offered = user->Texts("availableList");
    const int first = int(offered.indexOf(QStringLiteral("Tested on")));
    // indexOf gives -1 when the entry is missing; the test stops here before using that as a row.
    ASSERT_GE(first, 0);
    EXPECT_EQ(offered.mid(first), (QStringList{ "Tested on", "Operator", "Moisture" }));
    // A second of slack on either side allows for a date kept without its fraction: 12:00:00
    // stored for 12:00:00.7 would otherwise seem to lie before the click.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    user->Add({ first, first + 1 });
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    CSpec& spec = *wizard->GetSpec();
    ASSERT_EQ(spec.GetFieldCount(), 2);
    EXPECT_EQ(spec.GetFieldName(0), QStringLiteral("Tested on"));
    EXPECT_GE(spec.GetFieldDate(0), before);
    EXPECT_LE(spec.GetFieldDate(0), after);
    EXPECT_TRUE(spec.GetFieldText(1).isEmpty());
    QTreeWidget* selected = user->Find<QTreeWidget>("selectedList");
    EXPECT_EQ(selected->topLevelItem(0)->text(1), QStringLiteral("Date"));
    EXPECT_EQ(selected->topLevelItem(1)->text(1), QStringLiteral("Text"));
    user->Select("selectedList", { 1 });
    user->Click("upButton");
    EXPECT_EQ(spec.GetFieldName(0), QStringLiteral("Operator"));
    user->Remove({ 0, 1 });
    EXPECT_EQ(spec.GetFieldCount(), 0);
    // Both removed types are back in their old places and not at the end, since the whole list is
    // compared in order.
    EXPECT_EQ(user->Texts("availableList"), offered);
}

TEST_P(ListPagesTest, AnEmptyNameIsRefusedWithTheWizardsCaption)
{
    auto wizard = Started<CWizNewSpec>(CWizNewSpec::InitialDetails);
    EXPECT_EQ(user->Next(), CWizNewSpec::InitialDetails);
    EXPECT_EQ(prompter.messages, QStringList{ QStringLiteral("Please specify a name for this specification.") });
    EXPECT_EQ(prompter.captions, QStringList{ QStringLiteral("Create New Specification") });
    user->Type("nameEdit", QStringLiteral("   "));
    EXPECT_EQ(user->Next(), CWizNewSpec::Last) << "blanks are a name";
    // The name is not trimmed, either for the check or when stored: three blanks typed are three
    // blanks kept.
    EXPECT_EQ(wizard->GetSpec()->GetName(), QStringLiteral("   "));
    // Next has moved on to the last page, so the name field has to be reached again before its
    // limit can be read.
    user->Back();
    EXPECT_EQ(user->Find<QLineEdit>("nameEdit")->maxLength(), 254);
}

// Folders first; a folder selected with items adds only the items; a
// double-click opens a folder, the up entry (no text) goes back.
TEST_P(ListPagesTest, FoldersAreBrowsedAndNeverAdded)
{
    // Puts specification 32, Wearing, into a new folder. It then no longer stands at the top
    // level, where Base remains beside the folder. The rows go in before the wizard is started, so
    // that its list is built from them.
    db->Exec(QStringLiteral("INSERT INTO kiv_spec_groups VALUES (5, 'Roads')"));
    db->Exec(QStringLiteral("INSERT INTO kiv_spec_group_specs VALUES (5, 32)"));
    auto wizard = Started<CWizNewSample>(CWizNewSample::Specs);
    EXPECT_EQ(user->Texts("availableList"), (QStringList{ "Roads", "Base" }));
    user->Add({ 0, 1 });
    // The folder was selected too, yet it adds nothing, not even the specification inside it.
    EXPECT_EQ(Ids(wizard->GetSample()->GetSpecs()), QList<int32_t>{ 31 });
    EXPECT_EQ(user->Texts("availableList"), QStringList{ "Roads" });
    QTreeWidget* available = user->Find<QTreeWidget>("availableList");
    // Looks the row up at each call, because opening a folder changes the list. The rectangle is
    // in the viewport's coordinates, so the mouse events go to the viewport and not to the tree
    // widget.
    const auto doubleClick = [available](int row) {
        const QRect rect = available->visualItemRect(available->topLevelItem(row));
        QTest::mouseClick(available->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(available->viewport(), Qt::LeftButton, {}, rect.center());
    };
    doubleClick(0);
    EXPECT_EQ(user->Texts("availableList"), (QStringList{ "", "Wearing" }));
    // Row 0 is now the up entry, so Wearing is row 1. Adding it leaves the folder open with
    // nothing but the up entry.
    doubleClick(1);
    EXPECT_EQ(Ids(wizard->GetSample()->GetSpecs()), (QList<int32_t>{ 31, 32 }));
    EXPECT_EQ(user->Texts("availableList"), QStringList{ "" });
    doubleClick(0);
    // Base is held by now, so the top level shows the folder alone.
    EXPECT_EQ(user->Texts("availableList"), QStringList{ "Roads" });
}

// Return on a folder opens it and on the up entry goes back, the wizard
// staying on the page; a double-click is the only act of an item's entry.
TEST_P(ListPagesTest, ReturnOpensFoldersAndStaysOnThePage)
{
    db->Exec(QStringLiteral("INSERT INTO kiv_spec_groups VALUES (5, 'Roads')"));
    db->Exec(QStringLiteral("INSERT INTO kiv_spec_group_specs VALUES (5, 32)"));
    auto wizard = Started<CWizNewSample>(CWizNewSample::Specs);
    QTreeWidget* available = user->Find<QTreeWidget>("availableList");
    available->setFocus(Qt::TabFocusReason);
    // Home goes to the first row, which is the folder here and the up entry the second time, as
    // the list has changed in between.
    kivtest::KeyStrokeLanded(Qt::Key_Home);
    kivtest::KeyStrokeLanded(Qt::Key_Return);
    EXPECT_EQ(user->Texts("availableList"), (QStringList{ "", "Wearing" }));
    EXPECT_EQ(user->Id(), CWizNewSample::Specs);
    kivtest::KeyStrokeLanded(Qt::Key_Home);
    kivtest::KeyStrokeLanded(Qt::Key_Return);
    EXPECT_EQ(user->Texts("availableList"), (QStringList{ "Roads", "Base" }));
    EXPECT_EQ(user->Id(), CWizNewSample::Specs);
    EXPECT_EQ(wizard->GetSample()->GetSpecCount(), 0);
}

// An entry selected in either list, the focus in that list and on no
// button: Return is Next's, as in any list of a dialog. Nothing is added or
// removed, and the wizard goes on to the next page.
TEST_P(ListPagesTest, ReturnOnAnEntryGoesOnToTheNextPage)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<CWizardSheet>()> start;
        int next;         // the page Next leads to
        const char* list; // where the entry is chosen from the keyboard
        int downs;        // Down presses after Home
    };
    // These give functions that start a wizard, not wizards. Each case's wizard is made only when
    // its turn comes, so user then drives that one and not the last of the table.
    const auto sample = [this](int page) { return [this, page] { return Started<CWizNewSample>(page, true); }; };
    const auto mix = [this](int page) { return [this, page] { return Started<CWizNewMix>(page, true); }; };
    const auto spec = [this](int page) { return [this, page] { return Started<CWizNewSpec>(page, true); }; };
    const Case cases[] = {
        { "an available specification", sample(CWizNewSample::Specs), CWizNewSample::Sieves, "availableList", 1 },
        { "an available sample", mix(CWizNewMix::Samples), CWizNewMix::Fluids, "availableList", 0 },
        { "a chosen fluid", sample(CWizNewSample::Others), CWizNewSample::Fields, "selectedList", 1 },
        { "an available field", spec(CWizNewSpec::Fields), CWizNewSpec::InitialDetails, "availableList", 0 },
        { "a chosen sieve", spec(CWizNewSpec::Sieves), CWizNewSpec::Others, "selectedList", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CWizardSheet> wizard = c.start();
        // The selected list needs entries to choose from, so the first two rows on offer are
        // added.
        if (QString::fromLatin1(c.list) == QLatin1String("selectedList"))
            user->Add({ 0, 1 });
        const int page = user->Id();
        // Noted after the Add above, so that a difference later on is the work of Return alone.
        const QStringList available = user->Texts("availableList");
        const QStringList chosen = user->Texts("selectedList");
        auto* list = user->Find<QTreeWidget>(c.list);
        // With too few rows the last Down would have nowhere to go, and the case would test
        // another entry than it names.
        ASSERT_GT(list->topLevelItemCount(), c.downs);
        list->setFocus(Qt::TabFocusReason);
        kivtest::KeyStrokeLanded(Qt::Key_Home);
        for (int i = 0; i < c.downs; ++i)
            kivtest::KeyStrokeLanded(Qt::Key_Down);
        // These three hold the conditions of the case: one entry selected, the intended one, and
        // the focus in its list when Return is pressed.
        ASSERT_EQ(list->selectedItems().size(), 1);
        ASSERT_EQ(list->indexOfTopLevelItem(list->selectedItems()[0]), c.downs);
        ASSERT_EQ(QApplication::focusWidget(), list);
        kivtest::KeyStrokeLanded(Qt::Key_Return);
        EXPECT_EQ(user->Id(), c.next) << "Return stayed on page " << page;
        // Goes back only if Return did leave the page. After a failure above, an unconditional
        // Back would compare the lists of the page before.
        if (user->Id() != page)
            user->Back();
        ASSERT_EQ(user->Id(), page);
        EXPECT_EQ(user->Texts("availableList"), available);
        EXPECT_EQ(user->Texts("selectedList"), chosen);
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'\n').toStdString();
        wizard->reject();
    }
}

// A page reached from the keyboard takes the user's typing at once: Return
// on Next from the fields page, then the name typed lands in its field.
TEST_P(ListPagesTest, ThePageReachedWithReturnTakesTheTypedName)
{
    auto wizard = Started<CWizNewSample>(CWizNewSample::Sieves);
    user->Add({ 0, 1 });
    // A refusal on the sieve page stops the test here; without the assertion the loop would never
    // end.
    while (user->Id() != CWizNewSample::Fields)
        ASSERT_NE(user->Next(), CWizNewSample::Sieves);
    QAbstractButton* next = wizard->button(QWizard::NextButton);
    next->setFocus(Qt::TabFocusReason);
    kivtest::KeyStrokeLanded(Qt::Key_Return);
    ASSERT_EQ(user->Id(), CWizNewSample::InitialDetails);
    // The keys go to whichever widget has the focus, not to the name field by name, so the text
    // arrives there only if the page gave that field the focus.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Gravel"));
    EXPECT_EQ(user->Find<QLineEdit>("nameEdit")->text(), QStringLiteral("Gravel"));
    // Shown again, the page's name comes selected: typing replaces it.
    user->Back();
    next->setFocus(Qt::TabFocusReason);
    kivtest::KeyStrokeLanded(Qt::Key_Return);
    ASSERT_EQ(user->Id(), CWizNewSample::InitialDetails);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Sand 2"));
    EXPECT_EQ(user->Find<QLineEdit>("nameEdit")->text(), QStringLiteral("Sand 2"));
}

// A button of a list page that has the focus, reached by Tab, is the one
// Return presses: its action on the entries selected, and the wizard stays
// on the page (Next takes Return only where no button has the focus).
TEST_P(ListPagesTest, ReturnPressesTheFocusedButtonAndStaysOnThePage)
{
    // The values index the buttons array below, so both must keep the same order.
    enum Action { Add, Remove, Up, Down };
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<CWizardSheet>()> start;
        QList<int> held; // rows of the available list added first
        Action action;
        int row; // the entry selected before Return
        const char* from; // the control Tab leaves for the button
    };
    const auto sample = [this](int page) { return [this, page] { return Started<CWizNewSample>(page, true); }; };
    const auto mix = [this](int page) { return [this, page] { return Started<CWizNewMix>(page, true); }; };
    const auto spec = [this](int page) { return [this, page] { return Started<CWizNewSpec>(page, true); }; };
    const Case cases[] = {
        { "Add by Tab", sample(CWizNewSample::Specs), {}, Add, 0, "availableList" },
        { "Add the second by Tab", sample(CWizNewSample::Specs), {}, Add, 1, "availableList" },
        { "Remove by Tab", sample(CWizNewSample::Specs), { 0, 1 }, Remove, 1, "addButton" },
        { "Move Up by Tab", sample(CWizNewSample::Others), { 0, 1 }, Up, 1, "selectedList" },
        { "Move Down by Tab", sample(CWizNewSample::Others), { 0, 1 }, Down, 0, "upButton" },
        { "Move Down of fields by Tab", spec(CWizNewSpec::Fields), { 0, 1 }, Down, 0, "upButton" },
        { "Move Up of fields by Tab", mix(CWizNewMix::Fields), { 0, 1 }, Up, 1, "selectedList" },
        { "Add samples by Tab", mix(CWizNewMix::Samples), {}, Add, 0, "availableList" },
        { "Remove fluids by Tab", spec(CWizNewSpec::Others), { 0 }, Remove, 0, "addButton" },
    };
    const char* buttons[] = { "addButton", "removeButton", "upButton", "downButton" };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CWizardSheet> wizard = c.start();
        const int page = user->Id();
        if (!c.held.isEmpty())
            user->Add(c.held);
        auto* button = user->Find<QPushButton>(buttons[c.action]);
        ASSERT_NE(button, nullptr);
        user->Find<QWidget>(c.from)->setFocus(Qt::TabFocusReason);
        // A single Tab from the named control must reach the button, so the cases also fix the
        // pages' tab order.
        kivtest::KeyStrokeLanded(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), button);
        const bool chosen = c.action != Add;
        // Add works on the available list and the other three actions on the selected one, so the
        // row counts in a different list depending on the action.
        user->Select(chosen ? "selectedList" : "availableList", { c.row });
        // The action is carried out by hand on a copy of the texts before Return is pressed, to be
        // compared with the list afterwards.
        QStringList expected = user->Texts("selectedList");
        switch (c.action) {
        case Add:
            // A newly added entry is expected at the end of the selected list.
            expected << user->Texts("availableList")[c.row];
            break;
        case Remove:
            expected.removeAt(c.row);
            break;
        case Up:
            // Swaps with the neighbour above, so an Up case needs a row greater than 0; likewise a
            // Down case must not name the last row.
            expected.swapItemsAt(c.row, c.row - 1);
            break;
        case Down:
            expected.swapItemsAt(c.row, c.row + 1);
            break;
        }
        kivtest::KeyStrokeLanded(Qt::Key_Return);
        EXPECT_EQ(user->Id(), page) << "Return went on to another page";
        EXPECT_EQ(user->Texts("selectedList"), expected);
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'\n').toStdString();
        wizard->reject();
    }
}

// The three name pages are laid out alike: the text and the name field at
// the top of the page, where the sample wizard's stand, at the desktop's
// font and at a larger one.
TEST_P(ListPagesTest, TheNamePagesStandAsTheSamplesDoes)
{
    // Where the page's text and field stand in it.
    const auto places = [](kivtest::WizardDriver& user) {
        QWizardPage* page = user.Page();
        // Handles the layout requests still waiting in the event queue, so that the positions read
        // below are those of the finished layout.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QLabel* text = nullptr;
        for (QLabel* label : page->findChildren<QLabel*>())
            if (label->text().startsWith(QLatin1String("Enter a name for this")))
                text = label;
        auto* field = user.Find<QLineEdit>("nameEdit");
        // An empty list stands for a missing text or field; the check of the size further down
        // turns it into a failure.
        if (!text || !field)
            return QStringList{};
        // Left edges, tops and heights: the pages' widths are their wizards'
        // own.
        const auto place = [page](const char* what, const QWidget* w) {
            // Taken relative to the page, so where the window stands or how deeply the widget is
            // nested makes no difference.
            const QPoint at = w->mapTo(page, QPoint());
            return QStringLiteral("%1 at %2,%3 high %4")
                .arg(QLatin1String(what))
                .arg(at.x())
                .arg(at.y())
                .arg(w->height());
        };
        return QStringList{ place("text", text), place("field", field) };
    };
    for (const double scale : { 1.0, 1.5 }) {
        SCOPED_TRACE(scale == 1.0 ? "at the desktop's font" : "at a larger font");
        // Stands before the wizards of the round are made and lasts until they are gone, so that
        // they are laid out at this font.
        kivtest::ScaledFont font(scale);
        QList<QStringList> seen;
        // Measures one wizard with a driver of its own, leaving the fixture's user unused. The
        // wizard is rejected once its places are noted, before the next one is shown.
        const auto see = [&](CWizardSheet& wizard, int page) {
            kivtest::WizardDriver walker(wizard);
            walker.Start();
            Advance(walker, page);
            seen << places(walker);
            wizard.reject();
        };
        CWizNewSample sample;
        sample.CreateItem(ds);
        see(sample, CWizNewSample::InitialDetails);
        CWizNewMix mix;
        mix.CreateItem(ds);
        see(mix, CWizNewMix::InitialDetails);
        CWizNewSpec spec;
        spec.CreateItem(ds);
        see(spec, CWizNewSpec::InitialDetails);
        ASSERT_EQ(seen.size(), 3);
        // Three empty lists would compare equal and pass. Checking the sample's is enough, as the
        // other two must then match its two entries.
        ASSERT_EQ(seen[0].size(), 2) << "the sample's name page has no text or field";
        EXPECT_EQ(seen[1], seen[0]) << "the mix's name page";
        EXPECT_EQ(seen[2], seen[0]) << "the specification's name page";
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, ListPagesTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
