#include "tests/support/WindowOnScreen.h"

#include "tests/support/TextFits.h"

#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QTreeWidget>
#include <QWidget>

namespace kivtest {

namespace {

// A window manager's title bar and thin borders, in logical pixels.
constexpr QMargins kFrame(1, 30, 1, 1);

QString Shown(const QRect& rect)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

} // namespace

QStringList BeyondScreen(const QWidget& window)
{
    const QRect area = window.screen()->availableGeometry();
    QStringList beyond;
    // Where the platform put it, and room for its frame: a window
    // manager moves a framed window that fits onto the screen.
    if (!area.contains(window.geometry()))
        beyond << QStringLiteral("window %1 beyond %2").arg(Shown(window.geometry()), Shown(area));
    const QSize frame = window.size().grownBy(kFrame);
    if (frame.width() > area.width() || frame.height() > area.height())
        beyond << QStringLiteral("frame %1x%2 beyond %3").arg(frame.width()).arg(frame.height()).arg(Shown(area));
    const QSize minimum = window.minimumSize().expandedTo(window.minimumSizeHint()).grownBy(kFrame);
    if (minimum.width() > area.width() || minimum.height() > area.height())
        beyond << QStringLiteral("minimum %1x%2 beyond %3").arg(minimum.width()).arg(minimum.height()).arg(Shown(area));
    return beyond;
}

QStringList OnScreenFaults(const QWidget& window, const QString& overlong)
{
    // A list holding the overlong name scrolls sideways, so each of its
    // entries counts as cut.
    QStringList scrolled;
    for (const QTreeWidget* list : window.findChildren<QTreeWidget*>())
        if (!overlong.isEmpty() && !list->findItems(overlong, Qt::MatchExactly).isEmpty())
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                scrolled << list->objectName() + QStringLiteral(": ") + list->topLevelItem(i)->text(0);
    QStringList faults = BeyondScreen(window);
    for (const QString& cut : CutTexts(window))
        if (!scrolled.contains(cut))
            faults << cut;
    return faults;
}

} // namespace kivtest
