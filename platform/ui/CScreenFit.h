#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

// A window comes back whole on the screen as it stands now, whatever
// changed since its size was stored (another screen, a larger font, a
// lower resolution): its frame, title bar included, moved onto the
// screen's available area and, only where it does not fit, made smaller.
// The window manager frames a window only once it shows, so a window is
// fitted first to the frame it will most likely get and again to the one
// it got. GUI thread only.
class CScreenFit
{
public:
    // The client rectangle, its frame's margins around it, moved and where
    // needed shrunk so that the whole frame lies in the area; a rectangle
    // that fits keeps its size and place.
    static QRect Fit(const QRect& client, const QMargins& frame, const QRect& area);
    // The available area of the screen holding the most of the rectangle;
    // the primary screen's when none holds any of it.
    static QRect AvailableAreaFor(const QRect& rect);
    // The frame the window has, or, before the window manager framed it,
    // the frame it will most likely get.
    static QMargins FrameOf(const QWidget& window);
    // The frame the window has, or the one a desktop that frames its
    // windows will most likely give it, whatever this platform does: the
    // room a window sized before it shows keeps for its frame.
    static QMargins LikelyFrameOf(const QWidget& window);
    // The client rectangle as it may be stored: its frame on a screen.
    static QRect Fitted(const QWidget& window, const QRect& client);

    // The window's normal rectangle, fitted; fitted again once it is framed
    // (unless it was sized since).
    static void SetGeometry(QWidget& window, const QRect& client);
    // The window's frame placed at the point, fitted, and again once framed.
    static void MoveFrame(QWidget& window, QPoint frameTopLeft);
    // A window whose place the window manager chooses: its size fitted
    // before it shows, its size and place once it is framed.
    static void FitSize(QWidget& window);

private:
    static QRect FittedAbove(const QWidget& window, const QRect& client, const QMargins& frame);
    static void FitOnceFramed(QWidget& window);
};
