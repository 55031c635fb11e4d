#include "editors/dialogs/CManageFluidsDlg.h"
#include "editors/dialogs/CManageMixesDlg.h"
#include "editors/dialogs/CManageSamplesDlg.h"
#include "editors/dialogs/CManageSievesDlg.h"
#include "editors/dialogs/CManageSpecsDlg.h"
#include "tests/dialogs/ListDialogsTest.h"

#include <QApplication>
#include <QPushButton>
#include <functional>

namespace {

using namespace kivtest;
using listdialogs::ListDialogsTest;

class ChooseItemsDlgTest : public ListDialogsTest
{
protected:
    // Selects the entries with those keys (and only them), by clicks.
    static void SelectKeys(QTreeWidget* list, const QList<int>& keys)
    {
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = list->topLevelItem(i);
            if (!keys.contains(row->data(0, Qt::UserRole).toInt()))
                continue;
            list->scrollToItem(row);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                  list->visualItemRect(row).center());
        }
    }
    static QList<int32_t> Ids(const std::vector<CChooseItemsDlg::Row>& rows)
    {
        QList<int32_t> ids;
        for (const CChooseItemsDlg::Row& row : rows)
            ids << row.id;
        return ids;
    }
    std::unique_ptr<CItem> Open(uint8_t kind, int32_t id)
    {
        if (kind == KindSample)
            return Read<CSample>(id);
        if (kind == KindMix)
            return Read<CMix>(id);
        return Read<CSpec>(id);
    }
};

// One row per (dialog, kind of item): the item opened from the source, the
// first chosen row removed, an item added, OK; the item then holds the rows
// with their values, and its save stores them as link rows.
struct ChooseCase
{
    const char* name;
    std::function<std::unique_ptr<CChooseItemsDlg>()> make;
    uint8_t kind;
    int32_t remove; // the id removed; 0 for none
    int add; // the id added; 0 for none
    // The item's list after OK, as text.
    std::function<QString(CItem&)> describe;
    const char* expected; // %1 the item id, %2 the added id
    const char* linkRows;  // a SELECT of the stored links, %1 the item id
    int linkCount;
};

QString FluidsOfSample(CItem& item)
{
    auto& s = static_cast<CSample&>(item);
    QStringList parts;
    for (int i = 0; i < s.GetFluidCount(); ++i)
        parts << QStringLiteral("%1:%2:%3").arg(s.GetFluid(i)->GetId()).arg(s.GetFluidMass(i)).arg(s.GetFluidColour(i));
    return parts.join(u' ');
}

QString FluidsOfMix(CItem& item)
{
    auto& m = static_cast<CMix&>(item);
    QStringList parts;
    for (int i = 0; i < m.GetFluidList()->GetSize(); ++i)
        parts << QStringLiteral("%1:%2").arg(m.GetFluid(i)->GetId()).arg(m.GetFluidProportion(i));
    return parts.join(u' ');
}

QString FluidsOfSpec(CItem& item)
{
    auto& s = static_cast<CSpec&>(item);
    QStringList parts;
    for (int i = 0; i < s.GetFluidCount(); ++i)
        parts << QStringLiteral("%1:%2:%3:%4").arg(s.GetFluid(i)->GetId()).arg(s.GetFluidMax(i)).arg(s.GetFluidMin(i)).arg(
            int(s.GetFluidSpecType(i)));
    return parts.join(u' ');
}

QString SievesOfSample(CItem& item)
{
    auto& s = static_cast<CSample&>(item);
    QStringList parts;
    for (int i = 0; i < s.GetSieveCount(); ++i)
        parts << QStringLiteral("%1:%2").arg(s.GetSieve(i)->GetId()).arg(s.GetMassRetained(i));
    return parts.join(u' ');
}

QString SievesOfMix(CItem& item)
{
    const CItemArray sieves = static_cast<CMix&>(item).GetSieves();
    QStringList parts;
    for (int i = 0; i < sieves.GetSize(); ++i)
        parts << QString::number(sieves.GetAt(i)->GetId());
    return parts.join(u' ');
}

QString SievesOfSpec(CItem& item)
{
    auto& s = static_cast<CSpec&>(item);
    QStringList parts;
    for (int i = 0; i < s.GetSieveCount(); ++i)
        parts << QStringLiteral("%1:%2:%3").arg(s.GetSieve(i)->GetId()).arg(s.GetSieveMax(i)).arg(s.GetSieveMin(i));
    return parts.join(u' ');
}

QString SpecsOf(CItem& item)
{
    QStringList parts;
    if (auto* s = dynamic_cast<CSample*>(&item))
        for (int i = 0; i < s->GetSpecCount(); ++i)
            parts << QString::number(s->GetSpec(i)->GetId());
    if (auto* m = dynamic_cast<CMix*>(&item))
        for (int i = 0; i < m->GetSpecList()->GetSize(); ++i)
            parts << QString::number(m->GetSpec(i)->GetId());
    return parts.join(u' ');
}

QString ConstituentsOf(CItem& item)
{
    auto& m = static_cast<CMix&>(item);
    QStringList parts;
    for (int i = 0; i < m.GetConstituentCount(); ++i)
        if (m.GetConstituent(i)->GetKind() != KindFluid)
            parts << QStringLiteral("%1:%2:%3").arg(m.GetConstituent(i)->GetId()).arg(m.GetProportion(i)).arg(m.GetIsDry(i));
    return parts.join(u' ');
}

template <class T>
std::function<std::unique_ptr<CChooseItemsDlg>()> Make()
{
    return [] { return std::make_unique<T>(); };
}

TEST_P(ChooseItemsDlgTest, OkWritesTheRowsIntoTheItemAndSaveStoresThem)
{
    const ChooseCase cases[] = {
        { "fluids of a sample", Make<CManageFluidsDlg>(), KindSample, 0, 2, FluidsOfSample,
          "1:50:1193046 2:0:255", "SELECT COUNT(*) FROM kiv_sample_others WHERE samples_id = %1", 2 },
        { "fluids of a mix", Make<CManageFluidsDlg>(), KindMix, 0, 3, FluidsOfMix, "1:0 3:0",
          "SELECT COUNT(*) FROM kiv_mix_others WHERE mixes_id = %1", 2 },
        { "fluids of a specification", Make<CManageFluidsDlg>(), KindSpec, 2, 1, FluidsOfSpec, "1:1:0:1",
          "SELECT COUNT(*) FROM kiv_spec_others WHERE specs_id = %1", 1 },
        { "sieves of a sample", Make<CManageSievesDlg>(), KindSample, 10, 0, SievesOfSample, "20:150",
          "SELECT COUNT(*) FROM kiv_sample_sieves WHERE samples_id = %1", 1 },
        { "sieves of a mix", Make<CManageSievesDlg>(), KindMix, 0, 20, SievesOfMix, "10 20",
          "SELECT COUNT(*) FROM kiv_mix_sieves WHERE mixes_id = %1", 2 },
        { "sieves of a specification", Make<CManageSievesDlg>(), KindSpec, 20, 0, SievesOfSpec, "10:1:0.9",
          "SELECT COUNT(*) FROM kiv_spec_sieves WHERE specs_id = %1", 1 },
        { "specifications of a sample", Make<CManageSpecsDlg>(), KindSample, 0, -1, SpecsOf, "%2",
          "SELECT COUNT(*) FROM kiv_sample_specs WHERE samples_id = %1", 1 },
        { "specifications of a mix", Make<CManageSpecsDlg>(), KindMix, 0, -1, SpecsOf, "%2",
          "SELECT COUNT(*) FROM kiv_mix_specs WHERE mixes_id = %1", 1 },
        { "samples of a mix", Make<CManageSamplesDlg>(), KindMix, 0, -2, ConstituentsOf, "",
          "SELECT COUNT(*) FROM kiv_mix_samples WHERE mixes_id = %1", 3 },
        // The mix holds Delta now, from the row above.
        { "mixes of a mix", Make<CManageMixesDlg>(), KindMix, 0, -3, ConstituentsOf, "",
          "SELECT COUNT(*) FROM kiv_mix_mixes WHERE container_mixes_id = %1", 1 },
    };
    for (const ChooseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t id = c.kind == KindSample ? alpha : c.kind == KindMix ? blend : envelope;
        // -1 the specification, -2 the sample Delta, -3 the mix Base.
        const int32_t added = c.add == -1 ? envelope : c.add == -2 ? delta : c.add == -3 ? base : c.add;
        std::unique_ptr<CItem> item = Open(c.kind, id);
        std::unique_ptr<CChooseItemsDlg> dialog = c.make();
        dialog->SetItem(item.get());
        ShowActive(dialog.get());
        auto* available = Control<QTreeWidget>(dialog.get(), "availableList");
        auto* selected = Control<QTreeWidget>(dialog.get(), "selectedList");
        EXPECT_TRUE(available->isHeaderHidden());
        // Return presses OK, except in Choose Specifications.
        EXPECT_EQ(Control<QPushButton>(dialog.get(), "okButton")->isDefault(),
                  !QString::fromLatin1(c.name).startsWith(QLatin1String("specifications")));
        if (c.remove != 0) {
            const QList<int32_t> ids = Ids(dialog->GetRows());
            ASSERT_TRUE(ids.contains(c.remove));
            SelectKeys(selected, { int(ids.indexOf(c.remove)) });
            Click(Control<QPushButton>(dialog.get(), "removeButton"));
        }
        if (added != 0) {
            SelectKeys(available, { added });
            Click(Control<QPushButton>(dialog.get(), "addButton"));
            for (int i = 0; i < available->topLevelItemCount(); ++i)
                EXPECT_NE(available->topLevelItem(i)->data(0, Qt::UserRole).toInt(), added);
        }
        EXPECT_EQ(selected->topLevelItemCount(), int(dialog->GetRows().size()));
        Click(Control<QPushButton>(dialog.get(), "okButton"));
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        QString expected = QString::fromLatin1(c.expected)
                               .replace(QLatin1String("%1"), QString::number(id))
                               .replace(QLatin1String("%2"), QString::number(added));
        if (QString::fromLatin1(c.name) == QLatin1String("samples of a mix"))
            expected = QStringLiteral("%1:0.75:1 %2:0.25:0 %3:0:0").arg(alpha).arg(bravo).arg(delta);
        if (QString::fromLatin1(c.name) == QLatin1String("mixes of a mix"))
            expected = QStringLiteral("%1:0:0 %2:0.75:1 %3:0.25:0 %4:0:0").arg(base).arg(alpha).arg(bravo).arg(delta);
        EXPECT_EQ(c.describe(*item).toStdString(), expected.toStdString());
        EXPECT_TRUE(item->IsModified());
        ASSERT_TRUE(item->Save());
        EXPECT_EQ(Count(QString::fromLatin1(c.linkRows).arg(id)), c.linkCount);
        std::unique_ptr<CItem> stored = Open(c.kind, id);
        EXPECT_EQ(c.describe(*stored).toStdString(), expected.toStdString());
    }
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'\n').toStdString();
}

// A sieve new to a specification has no limits set; one kept is written
// back with its effective limits (an unset one takes its neighbour's).
TEST_P(ChooseItemsDlgTest, ChooseSievesWritesTheKeptSievesEffectiveLimits)
{
    auto spec = Read<CSpec>(envelope);
    const double effectiveMin = spec->GetSieveMin(spec->IndexOfSieve(20));
    CManageSievesDlg dialog;
    dialog.SetItem(spec.get());
    ShowActive(&dialog);
    SelectKeys(Control<QTreeWidget>(&dialog, "availableList"), { 30 });
    Click(Control<QPushButton>(&dialog, "addButton"));
    Click(Control<QPushButton>(&dialog, "okButton"));
    ASSERT_TRUE(spec->Save());
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT min_value FROM kiv_spec_sieves WHERE specs_id = %1 AND sieves_id = 20")
                             .arg(envelope)).toDouble(), effectiveMin);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT min_value FROM kiv_spec_sieves WHERE specs_id = %1 AND sieves_id = 30")
                             .arg(envelope)).toDouble(), CSpec::UnsetLimit);
}

// Cancel after adds, removes and moves leaves the item as it was, to the
// byte; Move Up on the first row changes nothing.
TEST_P(ChooseItemsDlgTest, CancelLeavesTheItemUnchanged)
{
    auto mix = Read<CMix>(blend);
    const QByteArray before = Bytes(*mix);
    {
        CManageFluidsDlg dialog;
        dialog.SetItem(mix.get());
        ShowActive(&dialog);
        auto* available = Control<QTreeWidget>(&dialog, "availableList");
        auto* selected = Control<QTreeWidget>(&dialog, "selectedList");
        SelectKeys(available, { 2, 3 });
        Click(Control<QPushButton>(&dialog, "addButton"));
        ASSERT_EQ(Ids(dialog.GetRows()), (QList<int32_t>{ 1, 2, 3 }));
        SelectKeys(selected, { 2 });
        Click(Control<QPushButton>(&dialog, "upButton"));
        EXPECT_EQ(Ids(dialog.GetRows()), (QList<int32_t>{ 1, 3, 2 }));
        ASSERT_EQ(selected->selectedItems().size(), 1);
        EXPECT_EQ(selected->selectedItems()[0]->data(0, Qt::UserRole).toInt(), 1) << "the moved row";
        SelectKeys(selected, { 0 });
        Click(Control<QPushButton>(&dialog, "upButton"));
        EXPECT_EQ(Ids(dialog.GetRows()), (QList<int32_t>{ 1, 3, 2 }));
        SelectKeys(selected, { 0 });
        Click(Control<QPushButton>(&dialog, "removeButton"));
        Click(Control<QPushButton>(&dialog, "cancelButton"));
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    {
        CManageSamplesDlg dialog;
        dialog.SetItem(mix.get());
        ShowActive(&dialog);
        SelectKeys(Control<QTreeWidget>(&dialog, "selectedList"), { 0, 1 });
        Click(Control<QPushButton>(&dialog, "removeButton"));
        EXPECT_TRUE(dialog.GetRows().empty());
        Click(Control<QPushButton>(&dialog, "cancelButton"));
    }
    EXPECT_EQ(Bytes(*mix), before);
    EXPECT_FALSE(mix->IsModified());
}

// From the keyboard alone: Return on a folder opens it and on the up entry
// goes back, confirming nothing.
TEST_P(ChooseItemsDlgTest, ReturnOpensFoldersWithoutConfirming)
{
    auto mix = Read<CMix>(blend);
    CManageSamplesDlg dialog;
    dialog.SetItem(mix.get());
    ShowActive(&dialog);
    auto* available = Control<QTreeWidget>(&dialog, "availableList");
    available->setFocus(Qt::TabFocusReason);
    KeyStrokeLanded(Qt::Key_Home);
    ASSERT_EQ(available->currentItem()->text(0), QStringLiteral("Quarry"));
    KeyStrokeLanded(Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "the folder's Return confirmed the dialog";
    EXPECT_EQ(Entries(available), (QStringList{ ":-256", QStringLiteral("Charlie:%1").arg(charlie) }));
    KeyStrokeLanded(Qt::Key_Home);
    KeyStrokeLanded(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(dialog.isVisible()) << "the up entry's Enter confirmed the dialog";
    EXPECT_EQ(Entries(available).value(0), QStringLiteral("Quarry:-4"));
    EXPECT_EQ(Ids(dialog.GetRows()), (QList<int32_t>{ alpha, bravo }));
}

// An entry selected in either list, the focus in that list and on no
// button: Return means the default button, as in any list of a dialog. OK
// takes the rows as they were (nothing added or removed); where OK is not
// the default (Choose Specifications) Return does nothing at all.
TEST_P(ChooseItemsDlgTest, ReturnOnAnEntryMeansTheDefaultButton)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<CChooseItemsDlg>()> make;
        uint8_t kind;
        int32_t id;
        const char* list;
        int downs;  // Down presses after Home
        int result; // the dialog's end, or -1 while it stays open
    };
    const Case cases[] = {
        { "an available sample", Make<CManageSamplesDlg>(), KindMix, blend, "availableList", 2, QDialog::Accepted },
        { "a chosen sample", Make<CManageSamplesDlg>(), KindMix, blend, "selectedList", 1, QDialog::Accepted },
        { "an available fluid", Make<CManageFluidsDlg>(), KindSample, alpha, "availableList", 0, QDialog::Accepted },
        { "an available mix", Make<CManageMixesDlg>(), KindMix, blend, "availableList", 0, QDialog::Accepted },
        { "a chosen sieve", Make<CManageSievesDlg>(), KindSpec, envelope, "selectedList", 1, QDialog::Accepted },
        { "an available specification, no default", Make<CManageSpecsDlg>(), KindSample, alpha, "availableList", 0,
          -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CItem> item = Open(c.kind, c.id);
        const QByteArray before = Bytes(*item);
        std::unique_ptr<CChooseItemsDlg> dialog = c.make();
        dialog->SetItem(item.get());
        ShowActive(dialog.get());
        const QList<int32_t> rows = Ids(dialog->GetRows());
        auto* list = Control<QTreeWidget>(dialog.get(), c.list);
        list->setFocus(Qt::TabFocusReason);
        KeyStrokeLanded(Qt::Key_Home);
        for (int i = 0; i < c.downs; ++i)
            KeyStrokeLanded(Qt::Key_Down);
        // The focus frame already on the first entry: Space selects it.
        if (list->selectedItems().isEmpty())
            KeyStrokeLanded(Qt::Key_Space);
        ASSERT_EQ(list->selectedItems().size(), 1);
        // An item's entry, not a folder's.
        ASSERT_GE(list->selectedItems()[0]->data(0, Qt::UserRole).toInt(), 0);
        ASSERT_EQ(QApplication::focusWidget(), list);
        KeyStrokeLanded(Qt::Key_Return);
        EXPECT_EQ(Ids(dialog->GetRows()), rows) << "Return added or removed";
        if (c.result >= 0) {
            EXPECT_FALSE(dialog->isVisible()) << "Return did not press OK";
            EXPECT_EQ(dialog->result(), c.result);
            continue;
        }
        EXPECT_TRUE(dialog->isVisible());
        dialog->reject();
        EXPECT_EQ(Bytes(*item), before);
    }
}

// After Move Up or Move Down the moved row stays selected, so Return on the
// button with the focus moves it on; at the end it stays where it is.
TEST_P(ChooseItemsDlgTest, TheMovedRowStaysSelected)
{
    auto sample = Read<CSample>(alpha);
    sample->AddFluid(2, 10.0, -1);
    sample->AddFluid(3, 20.0, -1);
    CManageFluidsDlg dialog;
    dialog.SetItem(sample.get());
    ShowActive(&dialog);
    const QList<int32_t> before = Ids(dialog.GetRows());
    ASSERT_EQ(before.size(), 3);
    auto* selected = Control<QTreeWidget>(&dialog, "selectedList");
    const auto chosen = [selected] {
        QList<int> rows;
        for (QTreeWidgetItem* entry : selected->selectedItems())
            rows << selected->indexOfTopLevelItem(entry);
        return rows;
    };
    SelectKeys(selected, { 0 });
    auto* down = Control<QPushButton>(&dialog, "downButton");
    Click(down);
    EXPECT_EQ(Ids(dialog.GetRows()), (QList<int32_t>{ before[1], before[0], before[2] }));
    EXPECT_EQ(chosen(), QList<int>{ 1 });
    ASSERT_EQ(QApplication::focusWidget(), down);
    KeyStrokeLanded(Qt::Key_Return);
    EXPECT_EQ(Ids(dialog.GetRows()), (QList<int32_t>{ before[1], before[2], before[0] }));
    EXPECT_EQ(chosen(), QList<int>{ 2 });
    KeyStrokeLanded(Qt::Key_Return);
    EXPECT_EQ(Ids(dialog.GetRows()), (QList<int32_t>{ before[1], before[2], before[0] }));
    EXPECT_EQ(chosen(), QList<int>{ 2 });
    Click(Control<QPushButton>(&dialog, "upButton"));
    EXPECT_EQ(Ids(dialog.GetRows()), (QList<int32_t>{ before[1], before[0], before[2] }));
    EXPECT_EQ(chosen(), QList<int>{ 1 });
    dialog.reject();
}

// A button that has the focus, reached by Tab, is the one Return presses:
// its action on the entries selected, the dialog still open; OK and Cancel
// with the focus end the dialog as clicked, also where OK is not the
// default button.
TEST_P(ChooseItemsDlgTest, ReturnPressesTheFocusedButton)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<CChooseItemsDlg>()> make;
        uint8_t kind;
        const char* button;
        const char* list;  // where an entry is selected before Return, or null
        int row;           // that entry's row
        const char* from;  // the control Tab leaves for the button
        QList<int> order;  // rows of the dialog before, in their order after
        int result;        // the dialog's end, or -1 while it stays open
    };
    const Case cases[] = {
        { "Add by Tab", Make<CManageFluidsDlg>(), KindMix, "addButton", "availableList", 0, "availableList",
          { 0, -1 }, -1 },
        { "Add to an empty list by Tab", Make<CManageSpecsDlg>(), KindMix, "addButton", "availableList", 0,
          "availableList", { -1 }, -1 },
        { "Remove by Tab", Make<CManageSamplesDlg>(), KindMix, "removeButton", "selectedList", 0, "addButton",
          { 1 }, -1 },
        { "Move Down by Tab", Make<CManageFluidsDlg>(), KindSample, "downButton", "selectedList", 0, "upButton",
          { 1, 0 }, -1 },
        { "Move Up by Tab", Make<CManageFluidsDlg>(), KindSample, "upButton", "selectedList", 1, "selectedList",
          { 1, 0 }, -1 },
        { "OK where it is not the default", Make<CManageSpecsDlg>(), KindSample, "okButton", nullptr, 0,
          "selectedList", {}, QDialog::Accepted },
        { "Cancel by Tab", Make<CManageSievesDlg>(), KindSpec, "cancelButton", nullptr, 0, "okButton",
          {}, QDialog::Rejected },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CItem> item = Open(c.kind, c.kind == KindSample ? alpha : c.kind == KindMix ? blend : envelope);
        // A sample of two fluids, to move.
        if (c.kind == KindSample)
            static_cast<CSample&>(*item).AddFluid(2, 10.0, -1);
        std::unique_ptr<CChooseItemsDlg> dialog = c.make();
        dialog->SetItem(item.get());
        ShowActive(dialog.get());
        auto* button = Control<QPushButton>(dialog.get(), c.button);
        ASSERT_NE(button, nullptr);
        Control<QWidget>(dialog.get(), c.from)->setFocus(Qt::TabFocusReason);
        KeyStrokeLanded(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), button);
        QList<int32_t> expected;
        const QList<int32_t> before = Ids(dialog->GetRows());
        for (int row : c.order)
            expected << (row >= 0 ? before[row] : 0);
        if (c.list) {
            auto* list = Control<QTreeWidget>(dialog.get(), c.list);
            QTreeWidgetItem* entry = list->topLevelItem(c.row);
            ASSERT_NE(entry, nullptr);
            entry->setSelected(true);
            // An entry added comes last.
            if (expected.contains(0))
                expected.replace(expected.indexOf(0), entry->data(0, Qt::UserRole).toInt());
        }
        KeyStrokeLanded(Qt::Key_Return);
        if (c.result >= 0) {
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->result(), c.result);
            continue;
        }
        EXPECT_TRUE(dialog->isVisible()) << "Return ended the dialog";
        EXPECT_EQ(Ids(dialog->GetRows()), expected);
        dialog->reject();
    }
}

// Where OK is not the default button (Choose Specifications), it does not
// become one when the focus has passed over the buttons: Return on an empty
// list confirms nothing.
TEST_P(ChooseItemsDlgTest, OkThatIsNotTheDefaultStaysSo)
{
    auto sample = Read<CSample>(alpha);
    CManageSpecsDlg dialog;
    dialog.SetItem(sample.get());
    ShowActive(&dialog);
    auto* selected = Control<QTreeWidget>(&dialog, "selectedList");
    ASSERT_EQ(selected->topLevelItemCount(), 0);
    selected->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(TabVisits().isEmpty());
    ASSERT_EQ(QApplication::focusWidget(), selected);
    EXPECT_FALSE(Control<QPushButton>(&dialog, "okButton")->isDefault());
    KeyStrokeLanded(Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Return in the empty list ended the dialog";
}

// A kept constituent keeps "Exclude Fluids"; removed and added again it gets
// back the values the mix holds; the edited mix is never offered.
TEST_P(ChooseItemsDlgTest, ChooseSamplesKeepsExcludeFluidsAndTheMixIsNeverOffered)
{
    auto mix = Read<CMix>(blend);
    {
        CManageSamplesDlg dialog;
        dialog.SetItem(mix.get());
        ShowActive(&dialog);
        auto* selected = Control<QTreeWidget>(&dialog, "selectedList");
        SelectKeys(selected, { 0 });
        Click(Control<QPushButton>(&dialog, "removeButton"));
        auto* available = Control<QTreeWidget>(&dialog, "availableList");
        SelectKeys(available, { alpha });
        Click(Control<QPushButton>(&dialog, "addButton"));
        Click(Control<QPushButton>(&dialog, "okButton"));
    }
    EXPECT_EQ(ConstituentsOf(*mix), QStringLiteral("%1:0.25:0 %2:0.75:1").arg(bravo).arg(alpha));
    ASSERT_TRUE(mix->Save());
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT isdry FROM kiv_mix_samples WHERE mixes_id = %1 AND samples_id = %2")
                             .arg(blend).arg(alpha)),
              QStringLiteral("Y"));
    CManageMixesDlg dialog;
    dialog.SetItem(mix.get());
    ShowActive(&dialog);
    EXPECT_EQ(Entries(Control<QTreeWidget>(&dialog, "availableList")), QStringList{ QStringLiteral("Base:%1").arg(base) });
}

INSTANTIATE_TEST_SUITE_P(Drivers, ChooseItemsDlgTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
