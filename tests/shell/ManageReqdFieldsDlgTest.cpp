/*
 * Checks the dialog that chooses which fields a kind of item requires, by working its two lists
 * and its buttons and then reading the tables. The fixture defines three field types and makes one
 * required for samples and another for mixes. The tests move entries between the lists, accept the
 * dialog and compare the rows. The table may change only on acceptance, and a write that fails
 * must leave the old rows as they were.
 */
#include "shell/dialogs/CManageReqdFieldsDlg.h"

#include "model/CItem.h"
#include "tests/shell/ExplorerSource.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using kivtest::ExplorerSourceTest;

class ManageReqdFieldsDlgTest : public ExplorerSourceTest
{
protected:
    void SetUp() override
    {
        ExplorerSourceTest::SetUp();
        if (IsSkipped())
            return;
        // The table is emptied first, so that the three types below are the only ones the dialog
        // can offer.
        db->Exec("DELETE FROM kiv_field_types");
        db->Exec("INSERT INTO kiv_field_types VALUES (101, 'Lab No', 'N', 'S')");
        db->Exec("INSERT INTO kiv_field_types VALUES (102, 'Depth', 'N', 'D')");
        db->Exec("INSERT INTO kiv_field_types VALUES (103, 'Taken', 'N', 'T')");
        db->Exec("INSERT INTO kiv_sample_reqd_fields VALUES (102)");
        // The row for mixes is there to show that saving the samples' fields leaves another kind
        // alone.
        db->Exec("INSERT INTO kiv_mix_reqd_fields VALUES (101)");
    }

    QTreeWidget* List(const char* name) const { return dialog.findChild<QTreeWidget*>(name); }
    // Joins the two columns of each entry, so the type 'D' of Depth appears as "Depth/Number", 'S'
    // as Text and 'T' as Date.
    QStringList Names(const char* name) const
    {
        QStringList names;
        for (int i = 0; i < List(name)->topLevelItemCount(); ++i)
            names << List(name)->topLevelItem(i)->text(0) + '/' + List(name)->topLevelItem(i)->text(1);
        return names;
    }
    // Replaces the selection with the entries of these names. A name that is not in the list is
    // passed over silently.
    void Select(const char* name, const QStringList& texts) const
    {
        QTreeWidget* list = List(name);
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (texts.contains(list->topLevelItem(i)->text(0)))
                list->topLevelItem(i)->setSelected(true);
    }
    void Click(const char* name) const
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(name), Qt::LeftButton);
    }
    QStringList Required(const char* table) const
    {
        QStringList ids;
        // Sorted by the id, so the result can be compared directly.
        for (const QStringList& row : db->Query(QStringLiteral("SELECT field_type_id FROM %1 ORDER BY 1").arg(table)))
            ids << row[0];
        return ids;
    }

    CManageReqdFieldsDlg dialog;
};

TEST_P(ManageReqdFieldsDlgTest, OkWritesTheKindsRows)
{
    dialog.SetItemKind(ds, KindSample);
    dialog.show();
    EXPECT_EQ(Names("selectedList"), QStringList{ "Depth/Number" });
    // Sorted here because the order of the available fields is not what is being tested.
    QStringList available = Names("availableList");
    available.sort();
    EXPECT_EQ(available, (QStringList{ "Lab No/Text", "Taken/Date" }));

    Select("availableList", { "Lab No", "Taken" });
    Click("addButton");
    EXPECT_EQ(Names("availableList"), QStringList{});
    ASSERT_EQ(Names("selectedList").size(), 3);
    Select("selectedList", { "Depth" });
    Click("removeButton");
    EXPECT_EQ(Names("availableList"), QStringList{ "Depth/Number" });
    // The order lasts only while the dialog is open, but it moves.
    const QStringList before = Names("selectedList");
    // Only the name selects an entry, so "Taken/Date" is cut down to "Taken".
    Select("selectedList", { before[1].section('/', 0, 0) });
    Click("upButton");
    EXPECT_EQ(Names("selectedList"), (QStringList{ before[1], before[0] }));

    // Nothing is written before OK.
    EXPECT_EQ(Required("kiv_sample_reqd_fields"), QStringList{ "102" });
    Click("removeButton"); // the moved entry stays selected
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Required("kiv_sample_reqd_fields").size(), 1);
    // Depth was taken out, two fields came in, and one of those was removed again, which leaves
    // one row that is not 102. Which of the two remains depends on the order of the list, so it is
    // not fixed here.
    EXPECT_NE(Required("kiv_sample_reqd_fields"), QStringList{ "102" });
    EXPECT_EQ(Required("kiv_mix_reqd_fields"), QStringList{ "101" });
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_P(ManageReqdFieldsDlgTest, FailedWriteLeavesTheTableAndStaysOpen)
{
    dialog.SetItemKind(ds, KindSample);
    dialog.show();
    // Depth goes and two come, the second a field type that another user
    // removed meanwhile: the first row written is undone too.
    Select("selectedList", { "Depth" });
    Click("removeButton");
    Select("availableList", { "Lab No", "Taken" });
    Click("addButton");
    // The dialog has already read the field types, so it still offers 103 for writing although the
    // type is gone.
    db->Exec("DELETE FROM kiv_field_types WHERE field_type_id = 103");
    dialog.accept();
    EXPECT_EQ(prompter.messages.size(), 1);
    // The old row is back too, so removing it and adding the new ones succeed or fail together.
    EXPECT_EQ(Required("kiv_sample_reqd_fields"), QStringList{ "102" });
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Drivers, ManageReqdFieldsDlgTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
