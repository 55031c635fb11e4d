/*
 * Checks what the explorer's item list shows and how it reacts to sorting, cutting and renaming,
 * once for each database driver. The fixture writes a few samples and folders straight into the
 * test database. Each test then calls Fill with a source, a kind and a folder number and reads the
 * rows back through the ordinary Qt model calls. The model shows what the last Fill read, so a
 * test that changes the database or the source's version fills again before it looks. Renames go
 * the other way, from setData into the database, where SQL reads confirm them.
 */
#include "shell/CItemListModel.h"

#include "db/CODBCDatabase.h"
#include "model/ItemContainers.h"
#include "tests/shell/ExplorerSource.h"

#include <QSignalSpy>

namespace {

using kivtest::ExplorerSourceTest;

// Collects the text of one column from top to bottom, so that a test compares contents and row
// order in one step.
QStringList Column(const CItemListModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

QStringList Headers(const CItemListModel& model)
{
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c)
        texts << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return texts;
}

class ItemListModelTest : public ExplorerSourceTest
{
protected:
    // Leaves samples 11, 12 and 13 in no folder and files 14 in folder 3. Folder 1 stays empty.
    // The tests count on this split: the kind node shows three samples and two folders, while
    // folder 3 shows 14 alone.
    void SetUp() override
    {
        ExplorerSourceTest::SetUp();
        // GTEST_SKIP in the base class only returns from the base SetUp, so this has to stop as
        // well before it uses the database.
        if (IsSkipped())
            return;
        AddSample(11, QStringLiteral("beta"));
        AddSample(12, QStringLiteral("Alpha"));
        AddSample(13, QStringLiteral("gamma"));
        AddSample(14, QStringLiteral("inside"));
        AddFolder(QStringLiteral("sample"), 3, QStringLiteral("Quarry"));
        AddFolder(QStringLiteral("sample"), 1, QStringLiteral("Archive"));
        AddMember(QStringLiteral("sample"), 3, 14);
    }
    CItemListModel model;
};

TEST_P(ItemListModelTest, SourcesKindsAndItems)
{
    // With source, kind and folder all 0 the model lists the sources themselves. Each further
    // argument that is set goes one level deeper: source, kind, folder.
    model.Fill(0, 0, 0, false);
    EXPECT_EQ(Headers(model), (QStringList{ "Name", "Schema Version" }));
    EXPECT_EQ(Column(model, 0), QStringList{ "Source 1" });
    EXPECT_EQ(Column(model, 1), QStringList{ "2.0.3" });
    EXPECT_EQ(model.index(0, 0).data(CItemListModel::ImageRole).toInt(), 1);
    // The width key differs with the kind of listing and, in the cases checked here, ends in the
    // column number: R1 and 11 for column 1, DS0 for column 0.
    EXPECT_EQ(model.ColumnWidthKey(1), "R1");

    model.Fill(ds, 0, 0, false);
    EXPECT_EQ(Headers(model), QStringList{ "Item" });
    EXPECT_EQ(Column(model, 0),
              (QStringList{ "Samples", "Mixes", "Specifications", "Fluids", "Sieves" }));
    EXPECT_EQ(model.ColumnWidthKey(0), "DS0");

    // A kind node: the folders first, in the source's order, then only the
    // samples in no folder.
    model.Fill(ds, KindSample, 0, false);
    EXPECT_EQ(Headers(model), QStringList{ "Name" });
    QStringList names = Column(model, 0);
    // Two folders and the three unfiled samples make five rows. The assertion stops the test here,
    // before rows 0 and 2 are looked at.
    ASSERT_EQ(names.size(), 5);
    QStringList folders = names.mid(0, 2);
    // The order of the folders is left to the source, so both sides are compared sorted.
    folders.sort();
    EXPECT_EQ(folders, (QStringList{ "Archive", "Quarry" }));
    EXPECT_TRUE(model.IsFolderRow(0));
    EXPECT_EQ(model.index(0, 0).data(CItemListModel::ImageRole).toInt(), 9);
    // Row 2 is the first one after the two folders, hence a sample with another image than the
    // folder rows.
    EXPECT_EQ(model.index(2, 0).data(CItemListModel::ImageRole).toInt(), 4);
    EXPECT_FALSE(names.contains("inside"));
    EXPECT_EQ(model.ColumnWidthKey(1), "11");

    // A folder node: its members and no folder rows.
    model.Fill(ds, KindSample, 3, false);
    EXPECT_EQ(Column(model, 0), QStringList{ "inside" });
    // A sample row carries the sample's id as its data. Folder rows are looked up by the negated
    // folder number, as RenameInPlace does with -3.
    EXPECT_EQ(model.RowData(0), 14);
}

TEST_P(ItemListModelTest, FieldColumnsFromSchema200)
{
    // The two fields differ in their last letter, S for the plain text and T for the date. They
    // become columns only because their ids are also entered in kiv_sample_reqd_fields.
    db->Exec("INSERT INTO kiv_field_types VALUES (101, 'Lab No', 'N', 'S')");
    db->Exec("INSERT INTO kiv_field_types VALUES (102, 'Taken', 'N', 'T')");
    db->Exec("INSERT INTO kiv_sample_reqd_fields VALUES (101)");
    db->Exec("INSERT INTO kiv_sample_reqd_fields VALUES (102)");
    AddSampleField(11, 101, QStringLiteral("L-7"));
    AddSampleField(11, 102, QStringLiteral("20240131120000"));

    model.Fill(ds, KindSample, 0, false);
    QStringList headers = Headers(model);
    ASSERT_EQ(headers.size(), 3);
    EXPECT_EQ(headers[0], "Name");
    // The order of the field columns is not fixed, so they are found by their header. indexOf
    // gives -1 for a missing header and Name holds column 0, so both checks below ask for more
    // than 0.
    const int labNo = int(headers.indexOf("Lab No"));
    const int taken = int(headers.indexOf("Taken"));
    ASSERT_GT(labNo, 0);
    ASSERT_GT(taken, 0);
    const int beta = model.FindRow(11);
    EXPECT_EQ(model.index(beta, labNo).data().toString(), "L-7");
    // The stored text 20240131120000 is shown as a date only: 2024-01-31, with the time 120000
    // dropped.
    EXPECT_EQ(model.index(beta, taken).data().toString(), "2024-01-31");
    EXPECT_EQ(model.index(model.FindRow(12), labNo).data().toString(), "");

    // A source of a version before 2.0.0 shows the name alone.
    sources.GetInfo(ds)->SetSchemaVersion(0x10000);
    model.Fill(ds, KindSample, 0, false);
    EXPECT_EQ(Headers(model), QStringList{ "Name" });
}

TEST_P(ItemListModelTest, SortKeepsFoldersFirstAndEqualKeysInOrder)
{
    // Sieves of one folder, two of equal size.
    AddFolder(QStringLiteral("sieve"), 7, QStringLiteral("Set"));
    // Naming std::tuple in the first row fixes the element type of the list, and the other rows
    // are converted to it.
    for (const auto& [id, name, size] :
         { std::tuple{ 901, "a", 2.0 }, { 902, "b", 10.0 }, { 903, "c", 2.0 }, { 904, "d", 0.5 } }) {
        db->Exec(QStringLiteral("INSERT INTO kiv_sieves VALUES (%1, '%2', '', %3)").arg(id).arg(name).arg(size));
        AddMember(QStringLiteral("sieve"), 7, id);
    }
    model.Fill(ds, KindSieve, 7, false);
    EXPECT_EQ(Headers(model), (QStringList{ "Name", "Size (mm)" }));
    // The alignment value may hold vertical flags too, so only the right-align bit is compared.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
              Qt::AlignRight);
    // Filled largest first, equal sizes as the source gives them.
    EXPECT_EQ(Column(model, 1), (QStringList{ "10", "2", "2", "0.5" }));

    // Sorting by the same column again reverses the direction. Which direction comes first is left
    // open, so both results are kept and compared as a pair.
    model.Sort(1);
    const QStringList first = Column(model, 0);
    model.Sort(1);
    const QStringList second = Column(model, 0);
    // One of the two is descending, the other ascending; equal sizes keep
    // their order both times.
    const QStringList descending{ "b", "a", "c", "d" };
    // This is not the descending list read backwards, which would be d, c, a, b. Sieves a and c
    // are both 2 mm and must stay in the order a, c, so a sort that merely reverses the rows fails
    // here.
    const QStringList ascending{ "d", "a", "c", "b" };
    EXPECT_TRUE((first == descending && second == ascending)
                || (first == ascending && second == descending))
        << first.join(',').toStdString() << " / " << second.join(',').toStdString();

    // Names, case-insensitively, with the folders left first in their order.
    model.Fill(ds, KindSample, 0, false);
    // The folder order as filled is the reference. Sorting in either direction must leave these
    // two rows as they were.
    const QStringList folders = Column(model, 0).mid(0, 2);
    model.Sort(0);
    const QStringList once = Column(model, 0);
    model.Sort(0);
    const QStringList twice = Column(model, 0);
    EXPECT_EQ(once.mid(0, 2), folders);
    EXPECT_EQ(twice.mid(0, 2), folders);
    const QStringList up{ "Alpha", "beta", "gamma" };
    const QStringList down{ "gamma", "beta", "Alpha" };
    EXPECT_TRUE((once.mid(2) == up && twice.mid(2) == down) || (once.mid(2) == down && twice.mid(2) == up));

    // The other listings do not sort.
    model.Fill(ds, 0, 0, false);
    model.Sort(0);
    // Samples comes first in neither alphabetical direction: ascending would start with Fluids,
    // descending with Specifications. A sort that took effect would therefore show.
    EXPECT_EQ(Column(model, 0).first(), "Samples");
}

TEST_P(ItemListModelTest, CutRowsDimmedAfterCutOnly)
{
    // The clipboard is global and outlives the test, so it is emptied before use and again at the
    // end.
    g_itemClipboard.RemoveAll();
    g_itemClipboard.Add(ds, KindSample, 12);
    // The last argument says that the clipboard was filled by a cut. The model then marks the rows
    // whose source, kind and id are on the clipboard, here sample 12 alone.
    model.Fill(ds, KindSample, 0, true);
    EXPECT_TRUE(model.index(model.FindRow(12), 0).data(CItemListModel::CutRole).toBool());
    EXPECT_TRUE(model.index(model.FindRow(12), 0).data(Qt::ForegroundRole).isValid());
    EXPECT_FALSE(model.index(model.FindRow(11), 0).data(CItemListModel::CutRole).toBool());
    // Copied, not cut: nothing dimmed; another kind: nothing dimmed.
    model.Fill(ds, KindSample, 0, false);
    EXPECT_FALSE(model.index(model.FindRow(12), 0).data(CItemListModel::CutRole).toBool());
    model.Fill(ds, KindMix, 0, true);
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_FALSE(model.index(row, 0).data(CItemListModel::CutRole).toBool());
    g_itemClipboard.RemoveAll();
}

TEST_P(ItemListModelTest, RenameInPlace)
{
    // Folder 3 now has its own beta, while the unfiled beta is sample 11. The refusal below is due
    // to 11, because names are compared only within the folder shown.
    AddSample(15, QStringLiteral("beta"));
    AddMember(QStringLiteral("sample"), 3, 15);
    model.Fill(ds, KindSample, 0, false);
    // The same index is read again after the rename, so the test also counts on the sample keeping
    // its row.
    const QModelIndex gamma = model.index(model.FindRow(13), 0);
    // Taken by another sample of the folder shown, or empty: refused.
    EXPECT_FALSE(model.setData(gamma, QStringLiteral("beta"), Qt::EditRole));
    EXPECT_FALSE(model.setData(gamma, QString(), Qt::EditRole));
    EXPECT_EQ(db->Scalar("SELECT sample_name FROM kiv_samples WHERE samples_id = 13"), "gamma");
    // A name used only in another folder is accepted.
    EXPECT_TRUE(model.setData(gamma, QStringLiteral("inside"), Qt::EditRole));
    EXPECT_EQ(gamma.data().toString(), "inside");
    EXPECT_EQ(db->Scalar("SELECT sample_name FROM kiv_samples WHERE samples_id = 13"), "inside");

    // A folder: unique among the kind's folders; the tree is told.
    QSignalSpy renamed(&model, &CItemListModel::FolderRenamed);
    const QModelIndex quarry = model.index(model.FindRow(-3), 0);
    EXPECT_FALSE(model.setData(quarry, QStringLiteral("Archive"), Qt::EditRole));
    EXPECT_EQ(renamed.count(), 0);
    EXPECT_TRUE(model.setData(quarry, QStringLiteral("Pit"), Qt::EditRole));
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_EQ(db->Scalar("SELECT group_name FROM kiv_sample_groups WHERE group_id = 3"), "Pit");
    // The refused renames are reported by the return value alone. A message box would have left
    // its text here.
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('\n').toStdString();
}

// A rename in place saves the sample as it was read: reals that a 15-digit
// text would round are written back with every bit, and so after the
// rename back.
TEST_P(ItemListModelTest, RenamingAndBackKeepsEveryBitOfTheReals)
{
    // Each value needs 16 or 17 digits. With 15 digits the first would be written as 2102.11,
    // which is a different double.
    const QList<double> reals{ 2102.1099999999997, 241.22000000000003, 212.76999999999998, 0.7142857142857142 };
    CODBCDatabase& conn = *sources.GetDatabase(ds);
    // The values are bound as parameters and not put into the SQL text, so the set-up itself
    // cannot round them.
    conn.ExecuteSQL(QStringLiteral("UPDATE kiv_samples SET gross_wt = ?, cost = ? WHERE samples_id = 13"),
                    { reals[0], reals[1] });
    conn.ExecuteSQL(QStringLiteral("INSERT INTO kiv_sample_sieves (samples_id, sieves_id, mass_retained) "
                                   "VALUES (13, 23, ?)"),
                    { reals[2] });
    conn.ExecuteSQL(QStringLiteral("INSERT INTO kiv_sample_others (samples_id, others_id, mass, item_order, colour) "
                                   "VALUES (13, 1, ?, 0, 255)"),
                    { reals[3] });
    // Reads the four reals back at full precision. The three tables are joined on sample 13, so if
    // a save lost the sieve or the other row, the query would give no row and the list would be
    // empty and unequal.
    const auto stored = [this] {
        QList<double> values;
        const QString sql = QStringLiteral("SELECT %1, %2, %3, %4 FROM kiv_samples s, kiv_sample_sieves v, "
                                           "kiv_sample_others f WHERE s.samples_id = 13 AND v.samples_id = 13 "
                                           "AND f.samples_id = 13")
                                .arg(db->ExactReal(QStringLiteral("s.gross_wt")), db->ExactReal(QStringLiteral("s.cost")),
                                     db->ExactReal(QStringLiteral("v.mass_retained")),
                                     db->ExactReal(QStringLiteral("f.mass")));
        for (const QString& text : db->Query(sql).value(0))
            values << text.toDouble();
        return values;
    };
    // Proves first that writing and reading keep the values, so a later difference can only come
    // from the rename.
    ASSERT_EQ(stored(), reals);
    model.Fill(ds, KindSample, 0, false);
    // The second name is the original one, so the sample is saved twice and the reals are checked
    // after each save.
    for (const QString& name : { QStringLiteral("gamma fines"), QStringLiteral("gamma") }) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(model.setData(model.index(model.FindRow(13), 0), name, Qt::EditRole));
        EXPECT_EQ(db->Scalar("SELECT sample_name FROM kiv_samples WHERE samples_id = 13"), name);
        EXPECT_EQ(stored(), reals);
    }
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Drivers, ItemListModelTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
