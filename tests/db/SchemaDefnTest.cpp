#include "db/CSchemaDefn.h"
#include "tests/db/FakeSchemaTarget.h"

#include <gtest/gtest.h>

namespace {

using kivtest::FakeSchemaTarget;

CTableDefn MixMixes()
{
    CTableDefn t(QStringLiteral("kiv_mix_mixes"));
    t.AddField(QStringLiteral("container_mixes_id"), SQL_INTEGER, true);
    t.AddField(QStringLiteral("contained_mixes_id"), SQL_INTEGER, true);
    t.AddField(QStringLiteral("proportion"), SQL_REAL, false);
    t.AddField(QStringLiteral("colour"), SQL_INTEGER, false);
    t.AddField(QStringLiteral("isdry"), SQL_VARCHAR, false);
    return t;
}

CTableDefn Mixes()
{
    CTableDefn t(QStringLiteral("kiv_mixes"));
    t.AddField(QStringLiteral("mixes_id"), SQL_INTEGER, true);
    t.AddField(QStringLiteral("mix_name"), SQL_VARCHAR, false);
    return t;
}

CForeignKeyDefn Key(const char* table, const char* column, const char* referenced,
                    const char* name = "")
{
    return CForeignKeyDefn(QString::fromUtf8(table), QString::fromUtf8(column),
                           QString::fromUtf8(referenced), QString::fromUtf8(name));
}

TEST(TableDefn, CreateStatementNamesEachColumnsTypeFromTheSource)
{
    FakeSchemaTarget types;
    EXPECT_EQ(Mixes().GetCreateSQL(types),
              "CREATE TABLE kiv_mixes ( mixes_id INTEGER NOT NULL, mix_name VARCHAR(255) NOT NULL )");
    // Asked anew for every column: the caching belongs to the data source.
    EXPECT_EQ(types.typeQueries, 2);
}

TEST(TableDefn, CreateStatementEdgeForms)
{
    FakeSchemaTarget types;
    EXPECT_EQ(CTableDefn(QStringLiteral("t")).GetCreateSQL(types), "CREATE TABLE t ( )");

    CTableDefn nullable(QStringLiteral("t"));
    nullable.AddField(CFieldDefn(QStringLiteral("a"), SQL_INTEGER, false, true));
    nullable.AddField(CFieldDefn(QStringLiteral("b"), 99, false, false));
    EXPECT_EQ(nullable.GetCreateSQL(types), "CREATE TABLE t ( a INTEGER, b TYPE_UNAVAILABLE NOT NULL )");
}

TEST(TableDefn, PrimaryKeyStatement)
{
    const CTableDefn t = MixMixes();
    EXPECT_TRUE(t.HasPrimaryKey());
    EXPECT_EQ(t.GetPrimaryKeySQL(),
              "ALTER TABLE kiv_mix_mixes ADD CONSTRAINT pk_kiv_mix_mixes PRIMARY KEY "
              "(container_mixes_id, contained_mixes_id )");

    CTableDefn noKey(QStringLiteral("t"));
    noKey.AddField(QStringLiteral("a"), SQL_INTEGER, false);
    EXPECT_FALSE(noKey.HasPrimaryKey());
}

TEST(TableDefn, CreateWithKeysInsideForSourcesThatCannotAddThemLater)
{
    FakeSchemaTarget types;
    const CForeignKeyDefn container = Key("kiv_mix_mixes", "container_mixes_id", "kiv_mixes");
    const CForeignKeyDefn contained = Key("kiv_mix_mixes", "contained_mixes_id", "kiv_mixes");
    EXPECT_EQ(MixMixes().GetCreateSQLWithKeys(types, { &container, &contained }),
              "CREATE TABLE kiv_mix_mixes ( container_mixes_id INTEGER NOT NULL, "
              "contained_mixes_id INTEGER NOT NULL, proportion DOUBLE NOT NULL, "
              "colour INTEGER NOT NULL, isdry VARCHAR(255) NOT NULL, "
              "CONSTRAINT pk_kiv_mix_mixes PRIMARY KEY (container_mixes_id, contained_mixes_id ), "
              "CONSTRAINT fk_kiv_mix_mixes_container_mixes_id_kiv_mixes FOREIGN KEY "
              "(container_mixes_id) REFERENCES kiv_mixes, "
              "CONSTRAINT fk_kiv_mix_mixes_contained_mixes_id_kiv_mixes FOREIGN KEY "
              "(contained_mixes_id) REFERENCES kiv_mixes )");

    CTableDefn plain(QStringLiteral("t"));
    plain.AddField(QStringLiteral("a"), SQL_INTEGER, false);
    EXPECT_EQ(plain.GetCreateSQLWithKeys(types, {}), "CREATE TABLE t ( a INTEGER NOT NULL )");
}

TEST(TableDefn, ColumnsAreFoundIgnoringCase)
{
    CTableDefn t = Mixes();
    EXPECT_EQ(t.FindField(QStringLiteral("MIX_NAME")), 1);
    EXPECT_EQ(t.FindField(QStringLiteral("mix")), CTableDefn::NoField);
    EXPECT_EQ(t.GetFieldName(0), "mixes_id");
    EXPECT_EQ(t.GetFieldName(7), "");
    EXPECT_FALSE(t.GetField(1).IsKey());
    t.SetKey(QStringLiteral("Mix_Name"));
    EXPECT_TRUE(t.GetField(1).IsKey());
    t.SetKey(QStringLiteral("absent"));
    EXPECT_EQ(t.GetFieldCount(), 2);
}

TEST(TableDefn, HoldsAtMost255Columns)
{
    CTableDefn t(QStringLiteral("wide"));
    for (int i = 0; i < 300; ++i)
        t.AddField(QStringLiteral("c%1").arg(i), SQL_INTEGER, false);
    EXPECT_EQ(t.GetFieldCount(), 255);
    EXPECT_EQ(t.FindField(QStringLiteral("c254")), 254);
    EXPECT_EQ(t.FindField(QStringLiteral("c255")), CTableDefn::NoField);
}

TEST(TableDefn, CopyKeepsColumnsAndRows)
{
    CTableDefn t = Mixes();
    t.AddInitialRow(QStringLiteral("INSERT 1"));
    const CTableDefn copy(t);
    t.AddField(QStringLiteral("later"), SQL_INTEGER, false);
    EXPECT_EQ(copy.GetName(), "kiv_mixes");
    EXPECT_EQ(copy.GetFieldCount(), 2);
    EXPECT_TRUE(copy.GetField(0).IsKey());
    EXPECT_EQ(copy.GetInitialRows(), QStringList{ "INSERT 1" });
}

TEST(TableDefn, SameAsWhenEveryWantedColumnIsThere)
{
    const CTableDefn wanted = Mixes();
    CTableDefn wider(QStringLiteral("KIV_MIXES"));
    wider.AddField(QStringLiteral("MIXES_ID"), SQL_VARCHAR, false);
    wider.AddField(QStringLiteral("mix_name"), SQL_INTEGER, false);
    wider.AddField(QStringLiteral("extra"), SQL_INTEGER, false);
    EXPECT_TRUE(wider.IsSameAs(&wanted));
    EXPECT_FALSE(wanted.IsSameAs(&wider));

    CTableDefn lacking(QStringLiteral("kiv_mixes"));
    lacking.AddField(QStringLiteral("mixes_id"), SQL_INTEGER, true);
    EXPECT_FALSE(lacking.IsSameAs(&wanted));

    CViewDefn view(QStringLiteral("kiv_mixes"));
    view.AddField(QStringLiteral("mixes_id"), SQL_INTEGER, true);
    EXPECT_FALSE(wider.IsSameAs(&view));
    const CForeignKeyDefn key = Key("a", "b", "c");
    EXPECT_FALSE(wider.IsSameAs(&key));
}

TEST(ViewDefn, CreateIsTheBareKeyword)
{
    FakeSchemaTarget types;
    EXPECT_EQ(CViewDefn(QStringLiteral("v")).GetCreateSQL(types), "CREATE VIEW");
}

TEST(ForeignKeyDefn, StatementsUseTheDerivedOrGivenName)
{
    FakeSchemaTarget types;
    const CForeignKeyDefn derived = Key("kiv_spec_others", "specs_id", "kiv_specs");
    EXPECT_EQ(derived.GetName(), "fk_kiv_spec_others_specs_id_kiv_specs");
    EXPECT_EQ(derived.GetCreateSQL(types),
              "ALTER TABLE kiv_spec_others ADD CONSTRAINT fk_kiv_spec_others_specs_id_kiv_specs "
              "FOREIGN KEY (specs_id) REFERENCES kiv_specs");
    EXPECT_EQ(derived.GetDropSQL(),
              "ALTER TABLE kiv_spec_others DROP CONSTRAINT fk_kiv_spec_others_specs_id_kiv_specs");

    const CForeignKeyDefn named = Key("kiv_spec_others", "specs_id", "kiv_specs", "own_name");
    EXPECT_EQ(named.GetName(), "own_name");
    EXPECT_EQ(named.GetCreateSQL(types),
              "ALTER TABLE kiv_spec_others ADD CONSTRAINT own_name FOREIGN KEY (specs_id) "
              "REFERENCES kiv_specs");
    EXPECT_EQ(named.GetDropSQL(), "ALTER TABLE kiv_spec_others DROP CONSTRAINT own_name");
}

TEST(ForeignKeyDefn, SameAsIgnoresCaseAndName)
{
    const CForeignKeyDefn key = Key("kiv_a", "b_id", "kiv_b");
    const CForeignKeyDefn upper = Key("KIV_A", "B_ID", "KIV_B", "other");
    EXPECT_TRUE(key.IsSameAs(&upper));
    const CForeignKeyDefn otherColumn = Key("kiv_a", "c_id", "kiv_b");
    EXPECT_FALSE(key.IsSameAs(&otherColumn));
    const CTableDefn table(QStringLiteral("kiv_a"));
    EXPECT_FALSE(key.IsSameAs(&table));
}

TEST(SchemaDefn, OneIndexSpaceTablesViewsThenKeys)
{
    CSchemaDefn schema;
    EXPECT_TRUE(schema.IsEmpty());
    schema.Add(Key("kiv_a", "b_id", "kiv_b"));
    schema.Add(CViewDefn(QStringLiteral("kiv_v")));
    schema.Add(Mixes());
    ASSERT_EQ(schema.GetCount(), 3);
    EXPECT_FALSE(schema.IsEmpty());
    EXPECT_EQ(typeid(*schema.GetAt(0)), typeid(CTableDefn));
    EXPECT_EQ(typeid(*schema.GetAt(1)), typeid(CViewDefn));
    EXPECT_EQ(typeid(*schema.GetAt(2)), typeid(CForeignKeyDefn));
    EXPECT_TRUE(schema.IsTable(0));
    EXPECT_FALSE(schema.IsTable(1));
    EXPECT_FALSE(schema.IsTable(2));
}

TEST(SchemaDefn, AddSkipsWhatFindFinds)
{
    CSchemaDefn schema;
    schema.Add(Mixes());
    schema.Add(CTableDefn(QStringLiteral("KIV_MIXES")));
    EXPECT_EQ(schema.GetTableCount(), 1);
    EXPECT_EQ(schema.GetTable(0).GetFieldCount(), 2);

    // A view of a table's name is another object.
    schema.Add(CViewDefn(QStringLiteral("kiv_mixes")));
    EXPECT_EQ(schema.GetViewCount(), 1);

    // Foreign keys are matched with case: a differently cased one is stored too,
    // and the name plays no part.
    schema.Add(Key("kiv_a", "b_id", "kiv_b"));
    schema.Add(Key("kiv_a", "b_id", "kiv_b", "renamed"));
    schema.Add(Key("kiv_a", "b_id", "KIV_B"));
    EXPECT_EQ(schema.GetForeignKeyCount(), 2);
    EXPECT_EQ(schema.Find(Key("kiv_a", "b_id", "KIV_B")), 3);
    EXPECT_EQ(schema.Find(Key("kiv_a", "B_ID", "kiv_b")), -1);
    EXPECT_EQ(schema.Find(CTableDefn(QStringLiteral("Kiv_Mixes"))), 0);
    EXPECT_EQ(schema.Find(CTableDefn(QStringLiteral("kiv_specs"))), -1);
}

TEST(SchemaDefn, CopiesAreDeepAndAssignmentReplaces)
{
    CSchemaDefn source;
    source.Add(Mixes());
    source.Add(Key("kiv_a", "b_id", "kiv_b"));

    CSchemaDefn target;
    target.Add(MixMixes());
    target.Add(CViewDefn(QStringLiteral("kiv_v")));
    target = source;
    EXPECT_EQ(target.GetTableCount(), 1);
    EXPECT_EQ(target.GetViewCount(), 0);
    EXPECT_EQ(target.GetForeignKeyCount(), 1);
    EXPECT_NE(target.GetAt(0), source.GetAt(0));

    const CSchemaDefn copy(source);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetTable(0).GetName(), "kiv_mixes");
    EXPECT_EQ(copy.GetForeignKey(0).GetName(), "fk_kiv_a_b_id_kiv_b");
}

TEST(SchemaDefn, DropOrderPutsReferencingTablesFirst)
{
    CSchemaDefn schema;
    for (const char* name : { "kiv_a", "kiv_b", "kiv_c", "kiv_x", "kiv_y" })
        schema.Add(CTableDefn(QString::fromUtf8(name)));
    schema.Add(Key("kiv_b", "a_id", "kiv_a"));
    schema.Add(Key("kiv_c", "b_id", "kiv_b"));
    schema.Add(Key("kiv_c", "c_id", "kiv_c"));     // to itself: no constraint on order
    schema.Add(Key("kiv_c", "o_id", "kiv_other")); // to a table not in the schema
    schema.Add(Key("kiv_x", "y_id", "kiv_y"));
    schema.Add(Key("kiv_y", "x_id", "kiv_x"));     // a cycle keeps its order, at the end
    EXPECT_EQ(schema.GetTablesInDropOrder(), (QList<int>{ 2, 1, 0, 3, 4 }));
}

// Upgrading what a source holds (the first table) to what is wanted.
TEST(TableDefnUpgrade, NothingWhenTheSourceTableHasEveryColumn)
{
    FakeSchemaTarget target;
    const CTableDefn wanted = Mixes();
    QStringList statements;
    EXPECT_TRUE(Mixes().GetUpgradeSQL(target, &wanted, statements));
    EXPECT_TRUE(statements.isEmpty());
}

TEST(TableDefnUpgrade, AddsMissingColumnsWithDefaultsWhereTheDriverCan)
{
    FakeSchemaTarget target;
    target.masks[SQL_ALTER_TABLE] = SQL_AT_ADD_COLUMN_SINGLE;
    CTableDefn wanted = Mixes();
    wanted.AddField(QStringLiteral("n"), SQL_INTEGER, false);
    wanted.AddField(QStringLiteral("r"), SQL_REAL, false);
    wanted.AddField(QStringLiteral("s"), SQL_VARCHAR, false);
    wanted.AddField(CFieldDefn(QStringLiteral("maybe"), SQL_INTEGER, false, true));
    wanted.AddField(QStringLiteral("odd"), 99, false);
    QStringList statements;
    EXPECT_TRUE(Mixes().GetUpgradeSQL(target, &wanted, statements));
    EXPECT_EQ(statements, (QStringList{
                              "ALTER TABLE kiv_mixes ADD n INTEGER NOT NULL DEFAULT 0",
                              "ALTER TABLE kiv_mixes ADD r DOUBLE NOT NULL DEFAULT 0.0",
                              "ALTER TABLE kiv_mixes ADD s VARCHAR(255) NOT NULL DEFAULT ''",
                              "ALTER TABLE kiv_mixes ADD maybe INTEGER NULL ",
                              "ALTER TABLE kiv_mixes ADD odd TYPE_UNAVAILABLE NOT NULL ",
                          }));
}

struct DropCase
{
    const char* name;
    quint32 dropMask;
    bool countOk;
    qint64 count;
    bool result;
    const char* dropStatement; // "" when nothing is appended
};

class TableDefnDrop : public testing::TestWithParam<DropCase>
{
};

TEST_P(TableDefnDrop, RecreatesOnlyAnEmptyTable)
{
    const DropCase& c = GetParam();
    FakeSchemaTarget target;
    target.masks[SQL_DROP_TABLE] = c.dropMask;
    target.scalarOk = c.countOk;
    target.scalar = c.count;
    CTableDefn held(QStringLiteral("kiv_mixes"));
    held.AddField(QStringLiteral("mixes_id"), SQL_INTEGER, true);
    const CTableDefn wanted = Mixes();
    QStringList statements;
    EXPECT_EQ(held.GetUpgradeSQL(target, &wanted, statements), c.result);
    if (*c.dropStatement) {
        EXPECT_EQ(target.scalarQueries, QStringList{ "SELECT COUNT(*) FROM kiv_mixes" });
        EXPECT_EQ(statements,
                  (QStringList{ c.dropStatement,
                                "CREATE TABLE kiv_mixes ( mixes_id INTEGER NOT NULL, mix_name "
                                "VARCHAR(255) NOT NULL )",
                                "ALTER TABLE kiv_mixes ADD CONSTRAINT pk_kiv_mixes PRIMARY KEY "
                                "(mixes_id )" }));
    } else {
        EXPECT_TRUE(statements.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableDefnDrop,
    testing::Values(DropCase{ "NoDropAllowed", 0, true, 0, false, "" },
                    DropCase{ "TableHoldsRows", SQL_DT_DROP_TABLE, true, 5, false, "" },
                    DropCase{ "CountFailed", SQL_DT_DROP_TABLE, false, 0, false, "" },
                    DropCase{ "Plain", SQL_DT_DROP_TABLE, true, 0, true, "DROP TABLE kiv_mixes " },
                    DropCase{ "Cascade", SQL_DT_DROP_TABLE | SQL_DT_CASCADE, true, 0, true,
                              "DROP TABLE kiv_mixes CASCADE" }),
    [](const testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST(ForeignKeyDefnUpgrade, DropsAndAddsItself)
{
    FakeSchemaTarget target;
    QStringList statements;
    const CForeignKeyDefn key = Key("kiv_a", "b_id", "kiv_b");
    EXPECT_TRUE(key.GetUpgradeSQL(target, nullptr, statements));
    EXPECT_EQ(statements,
              (QStringList{ "ALTER TABLE kiv_a DROP CONSTRAINT fk_kiv_a_b_id_kiv_b",
                            "ALTER TABLE kiv_a ADD CONSTRAINT fk_kiv_a_b_id_kiv_b FOREIGN KEY "
                            "(b_id) REFERENCES kiv_b" }));
}

} // namespace
