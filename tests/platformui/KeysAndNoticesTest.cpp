#include "platform/ui/CKivNotice.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>

namespace {

TEST(NodeKey, PacksDataSourceKindAndFolder)
{
    const NodeKey key(3, 2, 254);
    EXPECT_EQ(key.Value(), 0x00FE0203u);
    EXPECT_EQ(key.DataSource(), 3);
    EXPECT_EQ(key.Kind(), 2);
    EXPECT_EQ(key.Folder(), 254);
    EXPECT_EQ(NodeKey(0x00FE0203u), key);
    // Bits above the folder are not part of any field.
    EXPECT_EQ(NodeKey(0xFF0000FFu).DataSource(), 255);
    EXPECT_EQ(NodeKey(0xFF0000FFu).Folder(), 0);
}

TEST(EditorKey, PacksKindAndDataSource)
{
    const EditorKey key(3, 255);
    EXPECT_EQ(key.Value(), 0xFF03);
    EXPECT_EQ(key.Kind(), 3);
    EXPECT_EQ(key.DataSource(), 255);
    EXPECT_EQ(EditorKey(uint16_t(0xFF03)), key);
}

// Records the notices it gets, in order.
class NoticeSink : public QObject
{
public:
    std::vector<std::tuple<int, uint32_t, int32_t>> seen;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() < QEvent::User)
            return QObject::event(event);
        const auto* notice = static_cast<CKivNotice*>(event);
        seen.emplace_back(int(event->type()), notice->First(), notice->Second());
        return true;
    }
};

TEST(KivNotice, SentArriveAtOncePostedInTheirOrder)
{
    NoticeSink sink;
    QCoreApplication::postEvent(&sink, CKivNotice::ForNode(WM_KIV_ITEMSAVED, NodeKey(1, 1, 0), 42));
    QCoreApplication::postEvent(&sink, CKivNotice::ForEditor(WM_KIV_EDITORCLOSED, EditorKey(2, 1), -7));
    CKivNotice refresh(WM_KIV_REFRESHVIEWS, 0, CKivNotice::RefreshValuesOnly);
    QCoreApplication::sendEvent(&sink, &refresh);
    ASSERT_EQ(sink.seen.size(), 1u);
    QCoreApplication::sendPostedEvents(&sink);
    ASSERT_EQ(sink.seen.size(), 3u);
    EXPECT_EQ(sink.seen[0], std::make_tuple(int(WM_KIV_REFRESHVIEWS), 0u, 1));
    EXPECT_EQ(sink.seen[1], std::make_tuple(int(WM_KIV_ITEMSAVED), 0x0101u, 42));
    EXPECT_EQ(sink.seen[2], std::make_tuple(int(WM_KIV_EDITORCLOSED), 0x0102u, -7));
}

TEST(KivNotice, KeysReadBackFromTheNotice)
{
    const std::unique_ptr<CKivNotice> deleted(CKivNotice::ForNode(WM_KIV_ITEMDELETED, NodeKey(4, 5, 9), 1700000000));
    EXPECT_EQ(deleted->GetNodeKey(), NodeKey(4, 5, 9));
    EXPECT_EQ(deleted->GetItemId(), 1700000000);
    const std::unique_ptr<CKivNotice> open(CKivNotice::ForEditor(WM_KIV_OPENITEM, EditorKey(2, 3), 5));
    EXPECT_EQ(open->GetEditorKey(), EditorKey(2, 3));
    EXPECT_EQ(open->type(), QEvent::User + 11);
    EXPECT_EQ(WM_KIV_OPENFILE, QEvent::User + 200);
}

} // namespace
