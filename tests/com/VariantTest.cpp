#include "platform/com/CComVariant.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(BstrTest, KeepsLengthAndEmbeddedZeros)
{
    const char16_t text[] = u"a\0b";
    BSTR b = SysAllocStringLen(text, 3);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 3u);
    EXPECT_EQ(b[3], u'\0');
    EXPECT_EQ(QStringFromBstr(b), QString::fromUtf16(text, 3));
    SysFreeString(b);

    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(QStringFromBstr(nullptr), QString());
    SysFreeString(nullptr);

    BSTR q = SysAllocQString(QStringLiteral("% Passing \u00b5m"));
    EXPECT_EQ(QStringFromBstr(q), QStringLiteral("% Passing \u00b5m"));
    SysFreeString(q);
}

TEST(ComVariantTest, CopiesOwnTheirText)
{
    CComVariant a(QStringLiteral("Sieve"));
    CComVariant b(a);
    ASSERT_EQ(b.vt, VT_BSTR);
    EXPECT_NE(a.bstrVal, b.bstrVal);
    a.Clear();
    EXPECT_EQ(a.vt, VT_EMPTY);
    EXPECT_EQ(b.ToQString(), "Sieve");

    CComVariant c(std::move(b));
    EXPECT_EQ(b.vt, VT_EMPTY);
    EXPECT_EQ(c.ToQString(), "Sieve");

    VARIANT out;
    VariantInit(&out);
    c.Detach(&out);
    EXPECT_EQ(c.vt, VT_EMPTY);
    EXPECT_EQ(QStringFromBstr(out.bstrVal), "Sieve");
    VariantClear(&out);
}

TEST(ComVariantTest, ConstructorsPickTheInterfaceTypes)
{
    EXPECT_EQ(CComVariant(int16_t(3)).vt, VT_I2);
    EXPECT_EQ(CComVariant(int32_t(3)).vt, VT_I4);
    EXPECT_EQ(CComVariant(int32_t(3), VT_INT).vt, VT_INT);
    EXPECT_EQ(CComVariant(uint32_t(3)).vt, VT_UI4);
    EXPECT_EQ(CComVariant(3.0).vt, VT_R8);
}

// One conversion: a source value, the target type, and the expected code
// and value (read as a double, or -1 where it does not matter).
struct ChangeCase
{
    const char* name;
    CComVariant source;
    VARTYPE target;
    HRESULT expected;
    double value;
};

void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

double NumberOf(const VARIANT& v)
{
    switch (v.vt) {
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_INT: return v.intVal;
    case VT_UI4: return v.ulVal;
    case VT_R8: return v.dblVal;
    default: return -1;
    }
}

class VariantChangeTypeTest : public testing::TestWithParam<ChangeCase>
{
};

TEST_P(VariantChangeTypeTest, ConvertsOrRefuses)
{
    const ChangeCase& c = GetParam();
    CComVariant result(int32_t(-99));
    const HRESULT hr = VariantChangeType(&result, &c.source, c.target);
    EXPECT_EQ(hr, c.expected);
    if (SUCCEEDED(hr)) {
        EXPECT_EQ(result.vt, c.target);
        if (c.target != VT_BSTR) {
            EXPECT_EQ(NumberOf(result), c.value);
        }
    } else {
        EXPECT_EQ(result.vt, VT_I4) << "a failed conversion leaves the target alone";
        EXPECT_EQ(result.lVal, -99);
    }
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, VariantChangeTypeTest,
    testing::Values(
        ChangeCase{"I4ToUI4", CComVariant(int32_t(0x9C9C9C)), VT_UI4, S_OK, 0x9C9C9C},
        ChangeCase{"NegativeI4ToUI4", CComVariant(int32_t(-1)), VT_UI4, DISP_E_OVERFLOW, -1},
        ChangeCase{"I4ToInt", CComVariant(int32_t(-7)), VT_INT, S_OK, -7},
        ChangeCase{"I4ToI2", CComVariant(int32_t(-32768)), VT_I2, S_OK, -32768},
        ChangeCase{"BigI4ToI2", CComVariant(int32_t(70000)), VT_I2, DISP_E_OVERFLOW, -1},
        ChangeCase{"I2ToI4", CComVariant(int16_t(-5)), VT_I4, S_OK, -5},
        ChangeCase{"BigUI4ToI4", CComVariant(uint32_t(0x80000000u)), VT_I4, DISP_E_OVERFLOW, -1},
        ChangeCase{"UI4ToR8", CComVariant(uint32_t(4000000000u)), VT_R8, S_OK, 4e9},
        ChangeCase{"R8RoundsHalfToEvenDown", CComVariant(2.5), VT_I4, S_OK, 2},
        ChangeCase{"R8RoundsHalfToEvenUp", CComVariant(3.5), VT_I4, S_OK, 4},
        ChangeCase{"R8ToI2Overflow", CComVariant(40000.0), VT_I2, DISP_E_OVERFLOW, -1},
        ChangeCase{"NaNToI4", CComVariant(kNaN), VT_I4, DISP_E_OVERFLOW, -1},
        ChangeCase{"InfinityToUI4", CComVariant(HUGE_VAL), VT_UI4, DISP_E_OVERFLOW, -1},
        ChangeCase{"EmptyToI4", CComVariant(), VT_I4, S_OK, 0},
        ChangeCase{"EmptyToBstr", CComVariant(), VT_BSTR, S_OK, -1},
        ChangeCase{"BstrToBstr", CComVariant(QStringLiteral("x")), VT_BSTR, S_OK, -1},
        ChangeCase{"BstrToI4", CComVariant(QStringLiteral("5")), VT_I4, DISP_E_TYPEMISMATCH, -1},
        ChangeCase{"I4ToBstr", CComVariant(int32_t(5)), VT_BSTR, DISP_E_TYPEMISMATCH, -1},
        ChangeCase{"UnknownType", CComVariant(int32_t(5)), VARTYPE(11), DISP_E_BADVARTYPE, -1}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(VariantChangeTypeTest, ConvertsInPlace)
{
    CComVariant v(QStringLiteral("label"));
    EXPECT_EQ(v.ChangeType(VT_BSTR), S_OK);
    EXPECT_EQ(v.ToQString(), "label");
    CComVariant n(int32_t(12));
    EXPECT_EQ(n.ChangeType(VT_R8), S_OK);
    EXPECT_EQ(n.dblVal, 12.0);
}

} // namespace
