#include "db/CKivSchema.h"
#include "db/CSchemaDefn.h"
#include "tests/db/FakeSchemaTarget.h"

#include <gtest/gtest.h>

namespace {

#include "tests/db/KivSchemaExpected.inc"

QString Describe(const CTableDefn& t)
{
    QStringList columns;
    for (int i = 0; i < t.GetFieldCount(); ++i) {
        const CFieldDefn& f = t.GetField(i);
        const char* type = f.GetType() == SQL_INTEGER ? "I"
                           : f.GetType() == SQL_REAL  ? "R"
                           : f.GetType() == SQL_VARCHAR ? "V"
                                                        : "?";
        columns << f.GetName() + u' ' + QLatin1String(type) + (f.IsKey() ? " K" : "");
    }
    return t.GetName() + QStringLiteral(": ") + columns.join(QStringLiteral(", "));
}

class KivSchema : public testing::Test
{
protected:
    void SetUp() override { CKivSchema::Build(schema); }
    CSchemaDefn schema;
};

TEST_F(KivSchema, TablesColumnsAndKeysInOrder)
{
    ASSERT_EQ(schema.GetTableCount(), int(std::size(kExpectedTables)));
    int columns = 0;
    for (int i = 0; i < schema.GetTableCount(); ++i) {
        const CTableDefn& t = schema.GetTable(i);
        EXPECT_EQ(Describe(t), QString::fromUtf8(kExpectedTables[i]));
        EXPECT_TRUE(t.HasPrimaryKey()) << t.GetName().toStdString();
        for (int c = 0; c < t.GetFieldCount(); ++c)
            EXPECT_FALSE(t.GetField(c).IsNullable());
        columns += t.GetFieldCount();
    }
    EXPECT_EQ(columns, 94);
    EXPECT_EQ(schema.GetViewCount(), 0);
}

TEST_F(KivSchema, ForeignKeysInOrderWithDerivedNames)
{
    ASSERT_EQ(schema.GetForeignKeyCount(), int(std::size(kExpectedForeignKeys)));
    qsizetype longest = 0;
    for (int i = 0; i < schema.GetForeignKeyCount(); ++i) {
        const CForeignKeyDefn& k = schema.GetForeignKey(i);
        EXPECT_EQ(k.GetTable() + u'.' + k.GetColumn() + QStringLiteral("->") + k.GetReferencedTable(),
                  QString::fromUtf8(kExpectedForeignKeys[i]));
        EXPECT_EQ(k.GetName(), "fk_" + k.GetTable() + "_" + k.GetColumn() + "_" + k.GetReferencedTable());
        longest = std::max(longest, k.GetName().size());
    }
    EXPECT_EQ(longest, 55);
}

TEST_F(KivSchema, InitialRowsInOrder)
{
    QStringList rows;
    for (int i = 0; i < schema.GetTableCount(); ++i)
        rows += schema.GetTable(i).GetInitialRows();
    QStringList expected;
    for (const char* row : kExpectedInitialRows)
        expected << QString::fromUtf8(row);
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(rows.size(), 57);
    // The micro sign, not the Greek mu.
    EXPECT_TRUE(rows[10].contains(QChar(0x00B5)));
    const int version = schema.Find(CTableDefn(QStringLiteral("kiv_version")));
    ASSERT_GE(version, 0);
    EXPECT_TRUE(schema.GetTable(version).GetInitialRows().isEmpty());
}

TEST_F(KivSchema, PrimaryKeysAreNamedAfterTheirTables)
{
    const CTableDefn& mixMixes = schema.GetTable(schema.Find(CTableDefn(QStringLiteral("kiv_mix_mixes"))));
    EXPECT_EQ(mixMixes.GetPrimaryKeySQL(),
              "ALTER TABLE kiv_mix_mixes ADD CONSTRAINT pk_kiv_mix_mixes PRIMARY KEY "
              "(container_mixes_id, contained_mixes_id )");
    const CTableDefn& version = schema.GetTable(schema.Find(CTableDefn(QStringLiteral("kiv_version"))));
    EXPECT_EQ(version.GetPrimaryKeySQL(),
              "ALTER TABLE kiv_version ADD CONSTRAINT pk_kiv_version PRIMARY KEY (vers_num )");
    kivtest::FakeSchemaTarget types;
    EXPECT_EQ(version.GetCreateSQL(types),
              "CREATE TABLE kiv_version ( vers_num INTEGER NOT NULL, vers_details VARCHAR(255) NOT NULL )");
}

TEST_F(KivSchema, DropOrderDropsEveryTableBeforeTheTablesItReferences)
{
    const QList<int> order = schema.GetTablesInDropOrder();
    ASSERT_EQ(order.size(), 33);
    for (int i = 0; i < schema.GetForeignKeyCount(); ++i) {
        const CForeignKeyDefn& k = schema.GetForeignKey(i);
        const int from = schema.Find(CTableDefn(k.GetTable()));
        const int to = schema.Find(CTableDefn(k.GetReferencedTable()));
        if (from != to) {
            EXPECT_LT(order.indexOf(from), order.indexOf(to)) << k.GetName().toStdString();
        }
    }
}

TEST_F(KivSchema, SecondBuildChangesNothing)
{
    CKivSchema::Build(schema);
    EXPECT_EQ(schema.GetTableCount(), 33);
    EXPECT_EQ(schema.GetViewCount(), 0);
    EXPECT_EQ(schema.GetForeignKeyCount(), 39);
    EXPECT_EQ(schema.GetCount(), 72);
}

TEST(KivSchemaVersion, CurrentIsTwoZeroThreePacked)
{
    EXPECT_EQ(CKivSchema::CurrentVersion, 131075);
}

} // namespace
