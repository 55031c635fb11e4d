#include "platform/ui/CScreenRefit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace {

// Long enough for a busy window manager, short enough that a window the
// user moves at once is not moved back.
constexpr qint64 kFrameWaitMs = 5000;
constexpr int kPollMs = 20;

} // namespace

void CScreenRefit::Watch(QWidget& window, Refit refit)
{
    delete window.findChild<CScreenRefit*>(QString(), Qt::FindDirectChildrenOnly);
    new CScreenRefit(window, std::move(refit));
}

bool CScreenRefit::FramedLater()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

bool CScreenRefit::IsFramed(const QWidget& window)
{
    return window.frameGeometry() != window.geometry();
}

CScreenRefit::CScreenRefit(QWidget& window, Refit refit)
    : QObject(&window), m_window(window), m_set(window.size()), m_refit(std::move(refit))
{
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &CScreenRefit::Check);
    window.installEventFilter(this);
    if (window.isVisible())
        Check();
}

bool CScreenRefit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && (event->type() == QEvent::Show || event->type() == QEvent::Move))
        // Queued: the frame is read once the window system's events are in.
        QTimer::singleShot(0, this, &CScreenRefit::Check);
    return QObject::eventFilter(watched, event);
}

void CScreenRefit::Check()
{
    if (m_done || !m_window.isVisible())
        return;
    if (!m_shown.isValid()) {
        m_shown.start();
        m_poll.start();
    }
    if (m_window.windowState() != Qt::WindowNoState || m_window.size() != m_set
        || m_shown.elapsed() > kFrameWaitMs) {
        Finish();
        return;
    }
    if (FramedLater() && !IsFramed(m_window))
        return;
    Finish();
    m_refit(m_window);
}

void CScreenRefit::Finish()
{
    m_done = true;
    m_poll.stop();
    m_window.removeEventFilter(this);
    deleteLater();
}
