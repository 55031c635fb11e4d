/*
 * Carries a window's place between a live widget and the profile: Of takes it from a window, Write
 * stores it, Read gets it back and Apply shows a window by it. The stored text has exclusive right
 * and bottom edges while QRect's own are inclusive, so RectText and Read convert in opposite
 * directions and have to change together.
 */
#include "shell/CMainFramePlacement.h"

#include "platform/CProfile.h"
#include "platform/ui/CScreenFit.h"

#include <QWidget>

namespace {

const QString kSection = QStringLiteral("Settings");

// The sign takes one of the four places, so a negative number is padded to three digits: 7 gives
// "0007", -5 gives "-005". Widening to 64 bits first lets even the smallest int be negated without
// overflow.
QString Field(int value)
{
    // The C library's "%04d": at least four characters, zeros after the sign.
    return value < 0 ? QStringLiteral("-%1").arg(-qint64(value), 3, 10, QLatin1Char('0'))
                     : QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0'));
}

} // namespace

CMainFramePlacement CMainFramePlacement::Of(const QWidget& window)
{
    CMainFramePlacement placement;
    const Qt::WindowStates state = window.windowState();
    placement.iconic = state.testFlag(Qt::WindowMinimized);
    placement.maximized = state.testFlag(Qt::WindowMaximized);
    // A maximized window's own geometry fills the screen; the normal one is where it goes back to.
    // The current geometry serves only when there is no valid normal one.
    const QRect geometry = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    // Never a place that would bring the title bar back off the screen.
    placement.normal = CScreenFit::Fitted(window, geometry);
    return placement;
}

std::optional<CMainFramePlacement> CMainFramePlacement::Read()
{
    const QStringList fields =
        CProfile::GetString(kSection, QStringLiteral("rect")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() != 4)
        return std::nullopt;
    int value[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        value[i] = fields[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    CMainFramePlacement placement;
    // The stored edges lie one past the last pixel: "0010 0020 0810 0620" becomes the corners (10,
    // 20) and (809, 619), 800 by 600.
    placement.normal = QRect(QPoint(value[0], value[1]), QPoint(value[2] - 1, value[3] - 1));
    // With "rect" stored but this key absent the window opens maximized, unlike a
    // default-constructed placement.
    placement.maximized = CProfile::GetInt(kSection, QStringLiteral("maximized"), 1) != 0;
    placement.iconic = CProfile::GetInt(kSection, QStringLiteral("iconic"), 0) != 0;
    return placement;
}

QString CMainFramePlacement::RectText() const
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(Field(normal.left()), Field(normal.top()), Field(normal.left() + normal.width()),
             Field(normal.top() + normal.height()));
}

void CMainFramePlacement::Write() const
{
    CProfile::WriteString(kSection, QStringLiteral("rect"), RectText());
    CProfile::WriteInt(kSection, QStringLiteral("iconic"), iconic ? 1 : 0);
    CProfile::WriteInt(kSection, QStringLiteral("maximized"), maximized ? 1 : 0);
}

void CMainFramePlacement::Apply(QWidget& window) const
{
    // Set before the window is shown, so a maximized window has this rectangle to be restored to.
    CScreenFit::SetGeometry(window, normal);
    if (maximized)
        window.showMaximized();
    else
        window.showNormal();
}
