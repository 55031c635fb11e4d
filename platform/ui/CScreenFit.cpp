#include "platform/ui/CScreenFit.h"

#include "platform/ui/CScreenRefit.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

QMargins Margins(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return { inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
             outer.bottom() - inner.bottom() };
}

} // namespace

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
    if (!CScreenRefit::FramedLater())
        return Margins(window);
    return LikelyFrameOf(window);
}

QMargins CScreenFit::LikelyFrameOf(const QWidget& window)
{
    if (CScreenRefit::IsFramed(window))
        return Margins(window);
    // Most likely the frame of the program's other windows; with none yet,
    // a title bar and borders of the style's size.
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &window && other->isVisible() && CScreenRefit::IsFramed(*other))
            return Margins(*other);
    const QStyle* style = window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    return { border, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) + border, border, border };
}

QRect CScreenFit::FittedAbove(const QWidget& window, const QRect& client, const QMargins& frame)
{
    QRect fitted = Fit(client, frame, AvailableAreaFor(client));
    // Never below the window's minimum: what does not fit then runs off
    // the right and the bottom, the title bar stays in reach.
    fitted.setSize(fitted.size().expandedTo(window.minimumSize()));
    return fitted;
}

QRect CScreenFit::Fitted(const QWidget& window, const QRect& client)
{
    return FittedAbove(window, client, FrameOf(window));
}

void CScreenFit::SetGeometry(QWidget& window, const QRect& client)
{
    window.setGeometry(Fitted(window, client));
    FitOnceFramed(window);
}

void CScreenFit::MoveFrame(QWidget& window, QPoint frameTopLeft)
{
    const QMargins frame = FrameOf(window);
    const QPoint inside(frame.left(), frame.top());
    const QRect fitted = FittedAbove(window, QRect(frameTopLeft + inside, window.size()), frame);
    // Placed by its frame, as it was stored.
    window.resize(fitted.size());
    window.move(fitted.topLeft() - inside);
    FitOnceFramed(window);
}

void CScreenFit::FitSize(QWidget& window)
{
    const QRect area = AvailableAreaFor(window.geometry());
    const QMargins frame = FrameOf(window);
    window.resize(window.size().boundedTo(area.size().shrunkBy(frame)).expandedTo(window.minimumSize()));
    FitOnceFramed(window);
}

void CScreenFit::FitOnceFramed(QWidget& window)
{
    CScreenRefit::Watch(window, [](QWidget& target) {
        const QRect fitted = Fitted(target, target.geometry());
        if (fitted != target.geometry())
            target.setGeometry(fitted);
    });
}
