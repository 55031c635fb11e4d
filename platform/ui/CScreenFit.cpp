#include "platform/ui/CScreenFit.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

QRect CScreenFit::Fit(const QRect& client, const QMargins& frame, const QRect& area)
{
    QRect outer = client.marginsAdded(frame);
    outer.setWidth(std::min(outer.width(), area.width()));
    outer.setHeight(std::min(outer.height(), area.height()));
    if (outer.right() > area.right())
        outer.moveRight(area.right());
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom());
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    return outer.marginsRemoved(frame);
}

QRect CScreenFit::AvailableAreaFor(const QRect& rect)
{
    const QScreen* best = nullptr;
    qint64 most = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(rect);
        const qint64 held = qint64(common.width()) * common.height();
        if (!common.isEmpty() && held > most) {
            most = held;
            best = screen;
        }
    }
    if (!best)
        best = QGuiApplication::primaryScreen();
    return best ? best->availableGeometry() : rect;
}

QMargins CScreenFit::FrameOf(const QWidget& window)
{
    // Known once the window manager framed the window; none before.
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return { inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
             outer.bottom() - inner.bottom() };
}

void CScreenFit::SetGeometry(QWidget& window, const QRect& client)
{
    window.setGeometry(Fit(client, FrameOf(window), AvailableAreaFor(client)));
    FitOnceShown(window);
}

void CScreenFit::FitSize(QWidget& window)
{
    const QRect area = AvailableAreaFor(window.geometry());
    const QMargins frame = FrameOf(window);
    window.resize(window.size().boundedTo(area.size().shrunkBy(frame)));
    FitOnceShown(window);
}

void CScreenFit::FitOnceShown(QWidget& window)
{
    // Only the size set here: one the program or the user set since stays
    // as it was set (the frame alone may have moved the window).
    QTimer::singleShot(0, &window, [target = QPointer<QWidget>(&window), set = window.size()] {
        if (!target || !target->isVisible() || target->windowState() != Qt::WindowNoState
            || target->size() != set)
            return;
        const QRect fitted = Fit(target->geometry(), FrameOf(*target), AvailableAreaFor(target->geometry()));
        if (fitted != target->geometry())
            target->setGeometry(fitted);
    });
}
