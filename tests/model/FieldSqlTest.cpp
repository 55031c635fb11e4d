/*
 * Runs the SQL side of CField and CFieldArray against a database, once per driver. The model calls
 * go through the source ds, while db runs plain SQL beside them, so many results are checked in
 * the tables themselves and not only through the class that wrote them. The prompter collects the
 * messages a user would see, and several tests count them. Some tests rely on field types that the
 * database starts with, such as id 2, "Date Taken", and id 4, "Source".
 */
#include "model/CFieldArray.h"
#include "model/CItem.h"
#include "model/CSample.h"
#include "tests/db/KivDatabaseTest.h"
#include "tests/support/RawConnection.h"

#include <gtest/gtest.h>

namespace {

class FieldSqlTest : public kivtest::KivDatabaseTest
{
protected:
    // Gives one string per stored value, as item, field type, value and position, for example
    // "5|4|Quarry|1". The ORDER BY keeps the result independent of the order in which the database
    // returns rows.
    QStringList ValueRows()
    {
        QStringList rows;
        for (const QStringList& row :
             db->Query(QStringLiteral("SELECT samples_id, field_type_id, field_value, item_order "
                                      "FROM kiv_sample_fields ORDER BY field_type_id")))
            rows << row.join(u'|');
        return rows;
    }
};

TEST_P(FieldSqlTest, FieldTypesAreWrittenAndReadBack)
{
    const CField field(20, CField::Date, QStringLiteral("Tested on"), {}, false);
    ASSERT_TRUE(field.SaveType(ds));
    // A date type is stored as the letter T. D stands for a number, as TypeLettersAreExact shows.
    EXPECT_EQ(db->Query(QStringLiteral("SELECT field_name, is_system, field_type FROM "
                                       "kiv_field_types WHERE field_type_id = 20")),
              (QList<QStringList>{ { "Tested on", "N", "T" } }));
    // Saving id 20 again has to update its row: name, type and system flag all change, and the
    // count at the end allows for only one added row. The apostrophes check that the name survives
    // its way into the SQL.
    const CField renamed(20, CField::Number, QStringLiteral("O'Brien's mass"), {}, true);
    ASSERT_TRUE(renamed.SaveType(ds));
    const CField read = CField::LoadFieldType(ds, 20);
    EXPECT_EQ(read.GetName(), QStringLiteral("O'Brien's mass"));
    EXPECT_EQ(read.GetType(), CField::Number);
    EXPECT_TRUE(read.IsSystem());
    EXPECT_EQ(read.GetValue(), QString());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kiv_field_types")), 8);
}

TEST_P(FieldSqlTest, TypeLettersAreExact)
{
    db->Exec(QStringLiteral("INSERT INTO kiv_field_types (field_type_id, field_name, is_system, "
                            "field_type) VALUES (30, 'a', 'y', 'd'), (31, 'b', 'Y', 'D'), (32, 'c', "
                            "'N', 'X')"));
    // Letters count only in upper case: 'd' falls back to text and 'y' is not a system flag, while
    // 'D' is a number. An unknown letter such as 'X' is read as text too.
    EXPECT_EQ(CField::LoadFieldType(ds, 30).GetType(), CField::Text);
    EXPECT_FALSE(CField::LoadFieldType(ds, 30).IsSystem());
    EXPECT_EQ(CField::LoadFieldType(ds, 31).GetType(), CField::Number);
    EXPECT_EQ(CField::LoadFieldType(ds, 32).GetType(), CField::Text);
    EXPECT_EQ(CField::LoadFieldType(ds, 2).GetType(), CField::Date); // "Date Taken"
}

TEST_P(FieldSqlTest, AMissingFieldTypeIsANamelessTextField)
{
    const CField field = CField::LoadFieldType(ds, 99);
    EXPECT_EQ(field.GetFieldTypeId(), 99);
    EXPECT_EQ(field.GetName(), QString());
    EXPECT_EQ(field.GetType(), CField::Text);
    // Told once; a field type that is there says nothing.
    EXPECT_EQ(prompter.messages, QStringList{ "The data source holds no custom-field type with the id 99. "
                                              "It is taken as a text field without a name." });
    // Type 4 exists, so the message count stays at the one from id 99.
    CField::LoadFieldType(ds, 4);
    EXPECT_EQ(prompter.messages.size(), 1);
}

// A value whose type row is gone (written where foreign keys were not
// enforced) loads as a nameless text field that keeps its value, told once
// per load of the item, whatever reads it.
TEST_P(FieldSqlTest, AnItemLoadTellsOfItsMissingFieldTypesOnce)
{
    AddSample(5);
    ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_field_types VALUES (40, 'Gone', 'N', 'S'), "
                                        "(41, 'Gone too', 'N', 'S')")));
    ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO kiv_sample_fields VALUES (5, 40, 'kept', 0), "
                                        "(5, 41, 'kept too', 1)")));
    // Deleting type rows that values still refer to would break the foreign keys, so it runs on a
    // second connection with their enforcement switched off. QString(...) makes a copy first,
    // because replace changes its string in place.
    kivtest::RawConnection unchecked(QString(db->ConnectionString()).replace(QStringLiteral("FKSupport=1"),
                                                                            QStringLiteral("FKSupport=0")));
    if (IsPg()) {
        // In PostgreSQL this role stops the triggers that enforce foreign keys, for this session
        // only.
        ASSERT_TRUE(unchecked.Run(QStringLiteral("SET session_replication_role = replica"))) << unchecked.error().toStdString();
    }
    ASSERT_TRUE(unchecked.Run(QStringLiteral("DELETE FROM kiv_field_types WHERE field_type_id >= 40")))
        << unchecked.error().toStdString();
    // Confirms through the fixture's own connection that the type rows are gone. Otherwise the
    // load below would find them and prove nothing.
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kiv_field_types WHERE field_type_id >= 40")), 0);
    CSample sample(ds, 5, false);
    ASSERT_TRUE(sample.LoadDetails());
    // Both ids share one message, so the load has to collect the missing types before it tells the
    // user.
    EXPECT_EQ(prompter.messages,
              QStringList{ "This item has values of custom-field types that the data source does not hold "
                           "(ids 40, 41). They are shown as text fields without a name." });
    ASSERT_EQ(sample.GetFieldCount(), 2);
    EXPECT_EQ(sample.GetFields().GetAt(0)->GetName(), QString());
    EXPECT_EQ(sample.GetFields().GetAt(0)->GetType(), CField::Text);
    EXPECT_EQ(sample.GetFields().GetAt(0)->GetValue(), QStringLiteral("kept"));
}

TEST_P(FieldSqlTest, ValuesAreWrittenOnceAndUpdated)
{
    AddSample(5);
    CField field = CField::LoadFieldType(ds, 4); // "Source"
    field.SetValue(QStringLiteral("O'Brien's pit"));
    ASSERT_TRUE(field.SaveValueOrdered(ds, KindSample, 5, 3));
    field.SetValue(QStringLiteral("Quarry"));
    // The same item and field type meet the row written above, so value and position are both
    // replaced: "O'Brien's pit" at 3 becomes "Quarry" at 1.
    ASSERT_TRUE(field.SaveValueOrdered(ds, KindSample, 5, 1));
    EXPECT_EQ(ValueRows(), (QStringList{ "5|4|Quarry|1" }));
    // The writer of schemas without positions leaves the position alone.
    field.SetValue(QStringLiteral("Acme"));
    ASSERT_TRUE(field.SaveValue(ds, KindSample, 5));
    EXPECT_EQ(ValueRows(), (QStringList{ "5|4|Acme|1" }));
    const CField read = CField::LoadItemField(ds, KindSample, 5, 4);
    EXPECT_EQ(read.GetName(), QStringLiteral("Source"));
    EXPECT_EQ(read.GetValue(), QStringLiteral("Acme"));
    // Sample 6 has no value for this field, which reads as an empty value.
    EXPECT_EQ(CField::LoadItemField(ds, KindSample, 6, 4).GetValue(), QString());
}

TEST_P(FieldSqlTest, KindsWithoutFieldsWriteNothing)
{
    const CField field = CField::LoadFieldType(ds, 4);
    // For these kinds the false result is the only sign the caller gets, since no message is
    // shown.
    EXPECT_FALSE(field.SaveValue(ds, KindFluid, 1));
    EXPECT_FALSE(field.AddRequired(ds, KindSieve));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_P(FieldSqlTest, RequiredFieldsAreAddedOnce)
{
    CFieldArray fields;
    fields.AddCopy(CField::LoadFieldType(ds, 1));
    fields.AddCopy(CField::LoadFieldType(ds, 5));
    ASSERT_TRUE(fields.AddRequiredFields(ds, KindMix));
    // Adding the same two fields again must succeed and still leave two rows. The kind selects the
    // table, so the one for specifications stays empty.
    ASSERT_TRUE(fields.AddRequiredFields(ds, KindMix));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kiv_mix_reqd_fields")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kiv_spec_reqd_fields")), 0);
    CFieldArray one;
    one.AddCopy(*fields.GetAt(0));
    // Removal takes out just the fields the array holds: type 1 goes and type 5 remains.
    ASSERT_TRUE(one.RemoveRequiredFields(ds, KindMix));
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT field_type_id FROM kiv_mix_reqd_fields")),
              QStringLiteral("5"));
}

TEST_P(FieldSqlTest, SavingFieldTypesStopsAtTheFirstFailure)
{
    // Only inserts into the type table are made to fail. Type 1 has a row, so its update passes;
    // type 40 needs an insert and is refused; type 2 must then not be tried and keeps the name
    // "Date Taken". The update made before the failure stays in place.
    FailOn(QStringLiteral("kiv_field_types"), QStringLiteral("INSERT"));
    CFieldArray fields;
    fields.AddCopy(CField(1, CField::Text, QStringLiteral("Kind"), {}, true)); // an update
    fields.AddCopy(CField(40, CField::Text, QStringLiteral("New"), {}, false)); // refused
    fields.AddCopy(CField(2, CField::Date, QStringLiteral("Taken"), {}, true));
    EXPECT_FALSE(fields.SaveFieldTypes(ds));
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT field_name FROM kiv_field_types WHERE "
                                        "field_type_id = 1")),
              QStringLiteral("Kind"));
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT field_name FROM kiv_field_types WHERE "
                                        "field_type_id = 2")),
              QStringLiteral("Date Taken"));
}

INSTANTIATE_TEST_SUITE_P(Drivers, FieldSqlTest, testing::ValuesIn(kivtest::AllDrivers()),
                         kivtest::DriverParamName);

} // namespace
