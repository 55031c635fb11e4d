#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// A window comes back whole on the screen as it stands now, whatever
// changed since its size was stored (another screen, a larger font, a
// lower resolution): moved onto the screen's available area and, only
// where it does not fit, made smaller. GUI thread only.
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

    // The window's normal rectangle, fitted; fitted again once it shows,
    // when its frame is known (unless it was sized since).
    static void SetGeometry(QWidget& window, const QRect& client);
    // A window whose place the window manager chooses: its size fitted
    // before it shows, its place once it shows.
    static void FitSize(QWidget& window);

private:
    static QMargins FrameOf(const QWidget& window);
    static void FitOnceShown(QWidget& window);
};
