#include "platform/com/CDispatchDriver.h"
#include "tests/com/RecordingDispatch.h"

#include <gtest/gtest.h>

namespace {

TEST(DispatchDriverTest, PassesArgumentsLastFirst)
{
    CRecordingDispatch target;
    {
        CDispatchDriver driver(&target);
        EXPECT_EQ(driver.InvokeMethod(6, {CComVariant(int16_t(2)), CComVariant(4.75),
                                          CComVariant(0.5)}),
                  S_OK);
    }
    ASSERT_EQ(target.calls.size(), 1u);
    const auto& call = target.calls[0];
    EXPECT_EQ(call.dispid, 6);
    EXPECT_EQ(call.flags, DISPATCH_METHOD);
    EXPECT_TRUE(call.named.empty());
    ASSERT_EQ(call.rgvarg.size(), 3u);
    EXPECT_EQ(call.rgvarg[0].dblVal, 0.5);
    EXPECT_EQ(call.rgvarg[1].dblVal, 4.75);
    EXPECT_EQ(call.rgvarg[2].vt, VT_I2);
    EXPECT_FALSE(call.wantedResult);
    EXPECT_EQ(target.refs, 0) << "the driver released its reference";
}

TEST(DispatchDriverTest, PutPassesTheValueAsNamedArgument)
{
    CRecordingDispatch target;
    CDispatchDriver driver(&target);
    EXPECT_EQ(driver.PutProperty(13, CComVariant(int32_t(7))), S_OK);
    const auto& call = target.calls.at(0);
    EXPECT_EQ(call.flags, DISPATCH_PROPERTYPUT);
    ASSERT_EQ(call.named.size(), 1u);
    EXPECT_EQ(call.named[0], DISPID_PROPERTYPUT);
    ASSERT_EQ(call.rgvarg.size(), 1u);
    EXPECT_EQ(call.rgvarg[0].lVal, 7);
}

TEST(DispatchDriverTest, GetConvertsTheResult)
{
    CRecordingDispatch target;
    target.answer = CComVariant(int16_t(3));
    CDispatchDriver driver(&target);
    CComVariant value;
    EXPECT_EQ(driver.GetProperty(1, VT_I4, &value), S_OK);
    EXPECT_EQ(target.calls.at(0).flags, DISPATCH_PROPERTYGET);
    EXPECT_TRUE(target.calls.at(0).rgvarg.empty());
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 3);

    target.answer = CComVariant(QStringLiteral("Sieve"));
    EXPECT_EQ(driver.GetProperty(1, VT_I4, &value), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(value.vt, VT_EMPTY);
}

TEST(DispatchDriverTest, NoTargetIsAnError)
{
    CDispatchDriver driver;
    EXPECT_EQ(driver.InvokeMethod(9, {}), E_POINTER);
}

// Arguments (a, b) of a put-style call as they arrive: the put value named,
// then b, then a.
class DispGetParamTest : public testing::Test
{
protected:
    DispGetParamTest()
    {
        m_args[0] = CComVariant(int32_t(1));  // the named put value
        m_args[1] = CComVariant(QStringLiteral("b"));
        m_args[2] = CComVariant(int32_t(70000));
        m_params.rgvarg = m_args;
        m_params.cArgs = 3;
        m_params.rgdispidNamedArgs = &m_named;
        m_params.cNamedArgs = 1;
    }

    CComVariant m_args[3];
    DISPID m_named = DISPID_PROPERTYPUT;
    DISPPARAMS m_params;
};

TEST_F(DispGetParamTest, FindsPositionalAndNamedArguments)
{
    CComVariant v;
    uint32_t argErr = 99;
    EXPECT_EQ(DispGetParam(&m_params, 0, VT_I4, &v, &argErr), S_OK);
    EXPECT_EQ(v.lVal, 70000);
    EXPECT_EQ(DispGetParam(&m_params, 1, VT_BSTR, &v, &argErr), S_OK);
    EXPECT_EQ(v.ToQString(), "b");
    EXPECT_EQ(DispGetParam(&m_params, DISPID_PROPERTYPUT, VT_UI4, &v, &argErr), S_OK);
    EXPECT_EQ(v.ulVal, 1u);
    EXPECT_EQ(argErr, 99u);
}

TEST_F(DispGetParamTest, ReportsMissingAndUnconvertibleArguments)
{
    CComVariant v;
    uint32_t argErr = 99;
    EXPECT_EQ(DispGetParam(&m_params, 2, VT_I4, &v, &argErr), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(DispGetParam(&m_params, 0, VT_I2, &v, &argErr), DISP_E_OVERFLOW);
    EXPECT_EQ(argErr, 2u);
    EXPECT_EQ(DispGetParam(&m_params, 1, VT_R8, &v, &argErr), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argErr, 1u);
    m_params.cNamedArgs = 0;
    EXPECT_EQ(DispGetParam(&m_params, DISPID_PROPERTYPUT, VT_I4, &v, &argErr),
              DISP_E_PARAMNOTFOUND);
}

} // namespace
