#pragma once

#include "platform/ui/EditorKey.h"
#include "platform/ui/NodeKey.h"

#include <QEvent>
#include <cstdint>

// The notices that the explorer list, the editor windows, their views and
// panes send each other, as events carrying the two values of each notice.
// Sending is QCoreApplication::sendEvent, posting is postEvent (the event is
// then owned by Qt), so the order of notices is that of the calls. A window
// that gets a notice for an editor or item it no longer knows ignores it.
inline constexpr QEvent::Type WM_KIV_EDITORCLOSED = QEvent::Type(QEvent::User + 10);
inline constexpr QEvent::Type WM_KIV_OPENITEM = QEvent::Type(QEvent::User + 11);
inline constexpr QEvent::Type WM_KIV_REFRESHVIEWS = QEvent::Type(QEvent::User + 12);
inline constexpr QEvent::Type WM_KIV_SELECTSPEC = QEvent::Type(QEvent::User + 13);
inline constexpr QEvent::Type WM_KIV_FITDLGCANCEL = QEvent::Type(QEvent::User + 15);
inline constexpr QEvent::Type WM_KIV_ITEMSAVED = QEvent::Type(QEvent::User + 16);
inline constexpr QEvent::Type WM_KIV_ITEMDELETED = QEvent::Type(QEvent::User + 17);
inline constexpr QEvent::Type WM_KIV_OPENFILE = QEvent::Type(QEvent::User + 200);

class CKivNotice : public QEvent
{
public:
    // Flags of WM_KIV_REFRESHVIEWS.
    enum RefreshFlags { RefreshValuesOnly = 1, RefreshHiddenPanes = 2 };

    CKivNotice(QEvent::Type type, uint32_t first = 0, int32_t second = 0)
        : QEvent(type), m_first(first), m_second(second)
    {
    }

    // WM_KIV_EDITORCLOSED and WM_KIV_OPENITEM.
    static CKivNotice* ForEditor(QEvent::Type type, EditorKey key, int32_t itemId)
    {
        return new CKivNotice(type, key.Value(), itemId);
    }
    // WM_KIV_ITEMSAVED and WM_KIV_ITEMDELETED.
    static CKivNotice* ForNode(QEvent::Type type, NodeKey key, int32_t itemId)
    {
        return new CKivNotice(type, key.Value(), itemId);
    }

    // The notice's first value (the framework's wParam) and second (lParam).
    uint32_t First() const { return m_first; }
    int32_t Second() const { return m_second; }

    EditorKey GetEditorKey() const { return EditorKey(uint16_t(m_first)); }
    NodeKey GetNodeKey() const { return NodeKey(m_first); }
    // The item id of the editor and node notices.
    int32_t GetItemId() const { return m_second; }

    QEvent* clone() const override { return new CKivNotice(*this); }

private:
    uint32_t m_first;
    int32_t m_second;
};
