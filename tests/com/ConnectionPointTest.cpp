#include "platform/com/CConnectionPoint.h"
#include "tests/com/RecordingDispatch.h"

#include <gtest/gtest.h>

namespace {

constexpr IID kEvents{0x379E8501, 0x441C, 0x44A4, {0x85, 0xCE, 0x5B, 0x2D, 0x12, 0x6D, 0x8D, 0x8B}};

// The object that owns the connection point; counts the references that
// reach it through the point.
class COwner : public IUnknown
{
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    uint32_t AddRef() override { return ++refs; }
    uint32_t Release() override { return --refs; }
    int refs = 0;
};

class ConnectionPointTest : public testing::Test
{
protected:
    COwner m_owner;
    CConnectionPoint m_point{&m_owner, kEvents};
};

TEST_F(ConnectionPointTest, AdviseNeedsTheEventInterface)
{
    CRecordingDispatch plain;
    uint32_t cookie = 5;
    EXPECT_EQ(m_point.Advise(&plain, &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    EXPECT_EQ(plain.refs, 0);

    IID iid;
    EXPECT_EQ(m_point.GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, kEvents);
}

TEST_F(ConnectionPointTest, FiresOnEverySinkUntilUnadvised)
{
    CRecordingDispatch first(kEvents), second(kEvents);
    uint32_t c1 = 0, c2 = 0;
    ASSERT_EQ(m_point.Advise(&first, &c1), S_OK);
    ASSERT_EQ(m_point.Advise(&second, &c2), S_OK);
    EXPECT_NE(c1, c2);
    EXPECT_EQ(first.refs, 1);

    const CComVariant args[] = {CComVariant(4.75), CComVariant(0.6)};
    m_point.Fire(1, args);
    ASSERT_EQ(first.calls.size(), 1u);
    ASSERT_EQ(second.calls.size(), 1u);
    EXPECT_EQ(first.calls[0].flags, DISPATCH_METHOD);
    EXPECT_FALSE(first.calls[0].wantedResult);
    EXPECT_EQ(first.calls[0].rgvarg[0].dblVal, 0.6);
    EXPECT_EQ(first.calls[0].rgvarg[1].dblVal, 4.75);

    EXPECT_EQ(m_point.Unadvise(c1), S_OK);
    EXPECT_EQ(first.refs, 0);
    EXPECT_EQ(m_point.Unadvise(c1), CONNECT_E_NOCONNECTION);
    m_point.Fire(1, args);
    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(second.calls.size(), 2u);

    m_point.UnadviseAll();
    EXPECT_EQ(second.refs, 0);
}

TEST_F(ConnectionPointTest, SinksMayDisconnectWhileAnEventRuns)
{
    CRecordingDispatch first(kEvents), second(kEvents);
    uint32_t c1 = 0, c2 = 0;
    m_point.Advise(&first, &c1);
    m_point.Advise(&second, &c2);
    first.onInvoke = [&] {
        m_point.Unadvise(c1);
        m_point.Unadvise(c2);
    };
    m_point.Fire(2, {});
    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(second.calls.size(), 1u) << "the snapshot still reaches the second sink";
    EXPECT_EQ(first.refs, 0);
    EXPECT_EQ(second.refs, 0);
}

TEST_F(ConnectionPointTest, ReferencesCountOnTheOwner)
{
    void* p = nullptr;
    ASSERT_EQ(m_point.QueryInterface(IID_IConnectionPoint, &p), S_OK);
    EXPECT_EQ(m_owner.refs, 1);
    static_cast<IConnectionPoint*>(p)->Release();
    EXPECT_EQ(m_owner.refs, 0);
}

} // namespace
