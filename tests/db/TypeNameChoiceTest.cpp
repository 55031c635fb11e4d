#include "db/CTypeNameChoice.h"

#include <gtest/gtest.h>
#include <sqlext.h>

namespace {

using Offer = CTypeNameChoice::Offer;

struct ChoiceCase
{
    const char* name;
    short sqlType;
    QList<Offer> offers;
    const char* expected;
};

class TypeNameChoice : public testing::TestWithParam<ChoiceCase>
{
};

TEST_P(TypeNameChoice, PicksTheBestFittingOffer)
{
    EXPECT_EQ(CTypeNameChoice::Choose(GetParam().sqlType, GetParam().offers),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypeNameChoice,
    testing::Values(
        ChoiceCase{ "VarcharTakesLength255", SQL_VARCHAR, { { "VARCHAR", "max. length" } }, "VARCHAR(255)" },
        ChoiceCase{ "SpellingKept", SQL_VARCHAR, { { "VarChar", "length" } }, "VarChar(255)" },
        ChoiceCase{ "PreferredNameWins", SQL_VARCHAR,
                    { { "char", "length" }, { "text", "" }, { "varchar", "length" } }, "varchar(255)" },
        ChoiceCase{ "CharacterPairNeverChosen", SQL_VARCHAR,
                    { { "varchar", "length,charset" }, { "string", "" } }, "string" },
        ChoiceCase{ "OnlyAutoIncrementInteger", SQL_INTEGER, { { "serial", "", true } }, "TYPE_UNAVAILABLE" },
        ChoiceCase{ "AutoIncrementPassedOver", SQL_INTEGER,
                    { { "int identity", "", true }, { "int4", "" } }, "int4" },
        ChoiceCase{ "IntegerPrecisionAndScale", SQL_INTEGER, { { "NUMBER", "precision,scale" } }, "NUMBER(10,0)" },
        ChoiceCase{ "IntegerPrecision", SQL_INTEGER, { { "NUMBER", "precision" } }, "NUMBER(10)" },
        ChoiceCase{ "DoubleBeatsFloat", SQL_REAL, { { "FLOAT", "precision,scale" }, { "DOUBLE", "" } }, "DOUBLE" },
        ChoiceCase{ "FloatingPair", SQL_DOUBLE, { { "decimal", "p, s" } }, "decimal(16,8)" },
        ChoiceCase{ "EqualScoresFirstWins", SQL_INTEGER, { { "int4", "" }, { "int8", "" } }, "int4" },
        ChoiceCase{ "DateTakesNoParameter", SQL_TYPE_TIMESTAMP,
                    { { "timestamp", "precision" }, { "datetime2", "" } }, "datetime2" },
        ChoiceCase{ "OtherClassTakesNoParameter", SQL_BINARY, { { "binary", "length" } }, "TYPE_UNAVAILABLE" },
        ChoiceCase{ "OtherClassPlainName", SQL_BIT, { { "bool", "" } }, "bool" },
        ChoiceCase{ "ThreeParametersNeverChosen", SQL_DOUBLE, { { "numeric", "a,b,c" } }, "TYPE_UNAVAILABLE" },
        ChoiceCase{ "NothingOffered", SQL_INTEGER, {}, "TYPE_UNAVAILABLE" }),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(TypeNameChoiceScore, PreferenceListsCountDownByTen)
{
    const char* const character[] = { "varchar2", "VARCHAR", "text", "char" };
    const int expected[] = { 41, 31, 21, 11 };
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(CTypeNameChoice::Score(SQL_VARCHAR, { character[k], "" }), expected[k]);
    EXPECT_EQ(CTypeNameChoice::Score(SQL_REAL, { "DOUBLE", "" }), 51);
    EXPECT_EQ(CTypeNameChoice::Score(SQL_REAL, { "FLOAT", "precision,scale" }), 41);
    EXPECT_EQ(CTypeNameChoice::Score(SQL_INTEGER, { "int", "" }), 61);
    EXPECT_EQ(CTypeNameChoice::Score(SQL_INTEGER, { "mediumint", "" }), 1);
}

} // namespace
