#include "db/CDataSourceInfo.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase
{
    const char* name;
    QString input;
    QString dsn, driver, uid, pwd, other;
    QString built;
};

class ConnectStringParse : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ConnectStringParse, SplitsAndBuildsAgain)
{
    const ParseCase& c = GetParam();
    const CDataSourceInfo info = CDataSourceInfo::FromConnectString(QStringLiteral("n"), c.input, false);
    EXPECT_EQ(info.GetDSN(), c.dsn);
    EXPECT_EQ(info.GetDriver(), c.driver);
    EXPECT_EQ(info.GetUID(), c.uid);
    EXPECT_EQ(info.GetPWD(), c.pwd);
    EXPECT_EQ(info.GetOtherAttributes(), c.other);
    EXPECT_EQ(info.GetConnectString(), c.built);
    // What is built parses back to the same description.
    const CDataSourceInfo again = CDataSourceInfo::FromConnectString(QStringLiteral("n"), c.built, false);
    EXPECT_EQ(again.GetConnectString(), c.built);
    EXPECT_EQ(again.GetPWD(), c.pwd);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectStringParse,
    testing::Values(
        ParseCase{ "EmptyPasswordWritesNoPwd", "DSN=Lab;UID=me;PWD=;Trusted=Yes", "Lab", "", "me", "",
                   "Trusted=Yes;", "DSN=Lab;UID=me;Trusted=Yes;" },
        ParseCase{ "OdbcPrefixDropped", "ODBC;DSN=Lab;", "Lab", "", "", "", "", "DSN=Lab;" },
        ParseCase{ "KeysInAnyCase", "dsn=Lab;Uid=me;pWd=x;driver={D}", "Lab", "{D}", "me", "x", "",
                   "DSN=Lab;DRIVER={D};UID=me;PWD=x;" },
        ParseCase{ "LaterOccurrenceWins", "DSN=A;DSN=B", "B", "", "", "", "", "DSN=B;" },
        ParseCase{ "EmptyAttributesSkipped", ";;DSN=Lab;;X=1;;", "Lab", "", "", "", "X=1;",
                   "DSN=Lab;X=1;" },
        ParseCase{ "DriverKeepsItsBraces",
                   "DRIVER={PostgreSQL Unicode};SERVER=h;PORT=5432;UID=u;PWD=p;", "",
                   "{PostgreSQL Unicode}", "u", "p", "SERVER=h;PORT=5432;",
                   "DRIVER={PostgreSQL Unicode};UID=u;PWD=p;SERVER=h;PORT=5432;" },
        ParseCase{ "BracedPasswordHoldsSemicolonAndBrace", "PWD={a;b}}c};DSN=x", "x", "", "", "a;b}c",
                   "", "DSN=x;PWD={a;b}}c};" },
        ParseCase{ "BracedOtherValueStaysWhole", "DSN=Lab;Database={/a;b/k.db};Y=2", "Lab", "", "", "",
                   "Database={/a;b/k.db};Y=2;", "DSN=Lab;Database={/a;b/k.db};Y=2;" },
        ParseCase{ "PasswordWithEqualsSign", "UID=me;PWD=a=b", "", "", "me", "a=b", "",
                   "UID=me;PWD=a=b;" },
        ParseCase{ "AnyOdbcAttributeDropped", "ODBCVersion=3;DSN=x", "x", "", "", "", "", "DSN=x;" },
        ParseCase{ "AttributeWithoutValueKept", "DSN=x;ReadOnly", "x", "", "", "", "ReadOnly;",
                   "DSN=x;ReadOnly;" },
        ParseCase{ "PsqlodbcPasswordSpellingIsThePassword", "DRIVER={PostgreSQL Unicode};Password=s3;X=1",
                   "", "{PostgreSQL Unicode}", "", "s3", "X=1;", "DRIVER={PostgreSQL Unicode};PWD=s3;X=1;" },
        ParseCase{ "PercentAndPlusArePassedInBraces", "PWD={%41+b}", "", "", "", "%41+b", "",
                   "PWD={%41+b};" },
        ParseCase{ "BlanksAtTheEndsArePassedInBraces", "PWD={ pad }", "", "", "", " pad ", "",
                   "PWD={ pad };" },
        ParseCase{ "Empty", "", "", "", "", "", "", "" }),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(ConnectString, AttributeIsFoundByItsWholeKey)
{
    const CDataSourceInfo info = CDataSourceInfo::FromConnectString(
        {}, QStringLiteral("DSN=Lab;DBQ=C:\\db.mdb;Database={/a;b/k.db};"), false);
    EXPECT_EQ(info.GetConnectAttribute(QStringLiteral("DBQ")), QStringLiteral("C:\\db.mdb"));
    EXPECT_EQ(info.GetConnectAttribute(QStringLiteral("dbq")), QStringLiteral("C:\\db.mdb"));
    EXPECT_EQ(info.GetConnectAttribute(QStringLiteral("Database")), QStringLiteral("/a;b/k.db"));
    EXPECT_EQ(info.GetConnectAttribute(QStringLiteral("DSN")), QStringLiteral("Lab"));
    EXPECT_EQ(info.GetConnectAttribute(QStringLiteral("DB")), QString());
    EXPECT_EQ(info.GetConnectAttribute(QStringLiteral("FIL")), QString());
}

struct SetCase
{
    const char* name;
    QString other;
    QString key;
    QString value;
    QString expected;
};

class ConnectStringSet : public testing::TestWithParam<SetCase>
{
};

TEST_P(ConnectStringSet, ReplacesTheFirstAttributeOfTheKey)
{
    const SetCase& c = GetParam();
    CDataSourceInfo info(QStringLiteral("n"), {}, {}, {}, {}, c.other, false);
    info.SetConnectAttribute(c.key, c.value);
    EXPECT_EQ(info.GetOtherAttributes(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectStringSet,
    testing::Values(
        SetCase{ "Replaced", "DBQ=C:\\db.mdb;FIL=MS Access;", "DBQ", "D:\\x.mdb",
                 "FIL=MS Access;DBQ=D:\\x.mdb" },
        SetCase{ "AddedToNothing", "", "DBQ", "D:\\x.mdb", ";DBQ=D:\\x.mdb" },
        SetCase{ "LongerKeyPassedOver", "XAPP=1;APP=2;", "APP", "3", "XAPP=1;APP=3" },
        SetCase{ "KeyInAnotherCase", "Database=/old;FKSupport=1;", "Database", "/new",
                 "FKSupport=1;DATABASE=/new" },
        SetCase{ "LastAttributeWithoutSemicolon", "A=1;B=2", "B", "3", "A=1;B=3" },
        SetCase{ "EmptyValueWritesTheKeyAlone", "A=1;", "B", "", "A=1;B" },
        SetCase{ "ValueWithSemicolonIsBraced", "A=1;", "Database", "/x;y}z", "A=1;DATABASE={/x;y}}z}" },
        SetCase{ "BracedValueCutWhole", "Database={/a;b};A=1;", "Database", "/c",
                 "A=1;DATABASE=/c" }),
    [](const testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

TEST(ConnectString, SettingTheFourFieldsTouchesNothingElse)
{
    CDataSourceInfo info(QStringLiteral("n"), {}, {}, {}, {}, QStringLiteral("A=1;"), false);
    info.SetConnectAttribute(QStringLiteral("pwd"), QStringLiteral("s;}"));
    info.SetConnectAttribute(QStringLiteral("Uid"), QStringLiteral("me"));
    info.SetConnectAttribute(QStringLiteral("dsn"), QStringLiteral("Lab"));
    info.SetConnectAttribute(QStringLiteral("DRIVER"), QStringLiteral("{D}"));
    EXPECT_EQ(info.GetPWD(), QStringLiteral("s;}"));
    EXPECT_EQ(info.GetOtherAttributes(), QStringLiteral("A=1;"));
    EXPECT_EQ(info.GetConnectString(), QStringLiteral("DSN=Lab;DRIVER={D};UID=me;PWD={s;}}};A=1;"));
}

} // namespace
