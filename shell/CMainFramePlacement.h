#pragma once

#include <QRect>
#include <optional>

class QWidget;

// The explorer window's placement in the settings section "Settings":
// "rect" (the normal position as "left top right bottom", each written with
// at least four characters), "iconic" and "maximized". GUI thread only.
class CMainFramePlacement
{
public:
    QRect normal;          // the restored position, right and bottom exclusive
    bool iconic = false;
    bool maximized = false;

    // What a window shows now, its normal rectangle with its frame on a
    // screen.
    static CMainFramePlacement Of(const QWidget& window);
    // The stored placement; none when "rect" is empty or not four numbers.
    // Fields are read by splitting at blanks, so any int survives.
    static std::optional<CMainFramePlacement> Read();
    void Write() const;

    // Shows the window at the placement: maximised or normal (a minimised
    // window comes back as it was before). The normal rectangle is fitted
    // to the available area of the screen as it stands now: moved onto it,
    // and made smaller only where it does not fit.
    void Apply(QWidget& window) const;

    // "%04d %04d %04d %04d" of the normal rectangle.
    QString RectText() const;
};
