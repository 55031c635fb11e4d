#include "panes/CSizeDockBar.h"

#include "panes/FindEditItemFrame.h"
#include "panes/IEditItemFrame.h"
#include "platform/ui/CContextHelp.h"
#include "platform/ui/CKivNotice.h"

CSizeDockBar::CSizeDockBar(const QString& title, int barId, QWidget* parent)
    : QDockWidget(title, parent)
{
    setObjectName(QString::number(barId));
    SetChildID(kDefaultChildID);
    connect(this, &QDockWidget::visibilityChanged, this, &CSizeDockBar::OnVisibilityChanged);
}

void CSizeDockBar::SetChildID(int id)
{
    m_nChildID = id;
    CContextHelp::SetHelpId(this, kHelpIdBase + unsigned(id));
}

IEditItemFrame* CSizeDockBar::GetEditItemFrame() const
{
    return FindEditItemFrame(this);
}

bool CSizeDockBar::IsReadOnly() const
{
    const IEditItemFrame* frame = GetEditItemFrame();
    return !frame || frame->IsReadOnly();
}

CItem* CSizeDockBar::GetItem() const
{
    const IEditItemFrame* frame = GetEditItemFrame();
    return frame ? frame->GetItem() : nullptr;
}

bool CSizeDockBar::IsVisible() const
{
    return !isHidden() && !m_bBehindTab;
}

void CSizeDockBar::OnVisibilityChanged(bool visible)
{
    // Qt tells of the dock's own showing and hiding and of its tab being
    // raised or covered, not of the editor window's.
    const bool wasVisible = IsVisible();
    m_bBehindTab = !visible;
    if (wasVisible || !IsVisible())
        return;
    if (m_bStale) {
        m_bStale = false;
        OnItemChanged(0);
    }
    OnVisibleAgain();
}

bool CSizeDockBar::event(QEvent* event)
{
    if (event->type() != WM_KIV_REFRESHVIEWS)
        return QDockWidget::event(event);
    const int flags = static_cast<CKivNotice*>(event)->Second();
    if (IsVisible() || (flags & CKivNotice::RefreshHiddenPanes)) {
        m_bStale = false;
        OnItemChanged(flags);
    } else {
        m_bStale = true;
    }
    return true;
}
