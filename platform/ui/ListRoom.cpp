#include "platform/ui/ListRoom.h"

#include <QFontMetricsF>
#include <QIcon>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace {

constexpr qsizetype kLaidOut = 8;

} // namespace

int ListRoomFor(const QTreeWidget& list, const QStringList& texts, const QIcon& icon, double screenShare,
                int beside)
{
    // Every entry has the same icon, so the widest texts make the widest
    // entries: a source's thousands of names are not laid out one by one.
    // A few of the widest are, in case the list's layout orders them apart
    // by a fraction of a pixel.
    const QFontMetricsF metrics(list.font());
    QList<std::pair<qreal, QString>> widths;
    widths.reserve(texts.size());
    for (const QString& text : texts)
        widths.append({ metrics.horizontalAdvance(text), text });
    const qsizetype widest = std::min<qsizetype>(kLaidOut, widths.size());
    std::partial_sort(widths.begin(), widths.begin() + widest, widths.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    QTreeWidget probe;
    probe.setFont(list.font());
    probe.setIconSize(list.iconSize());
    probe.setRootIsDecorated(false);
    probe.setHeaderHidden(true);
    for (qsizetype i = 0; i < widest; ++i)
        (new QTreeWidgetItem(&probe, QStringList{ widths[i].second }))->setIcon(0, icon);
    // Public on the view base, protected on the tree.
    const int entries = static_cast<const QAbstractItemView&>(probe).sizeHintForColumn(0);
    const int frame = 2 * list.frameWidth();
    const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    const int needed = entries + frame + scrollBar;
    const QScreen* screen = list.screen();
    return screen ? std::min(needed, int((screen->availableGeometry().width() - beside) * screenShare)) : needed;
}
