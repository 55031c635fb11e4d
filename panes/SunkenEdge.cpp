#include "panes/SunkenEdge.h"

#include <QPainter>
#include <QPalette>
#include <QRect>

namespace {

// One ring of the border: top and left in one colour, bottom and right in
// the other.
void DrawRing(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    painter.setPen(topLeft);
    painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    painter.setPen(bottomRight);
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

} // namespace

void DrawSunkenEdge(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    if (rect.width() < 4 || rect.height() < 4)
        return;
    painter.save();
    DrawRing(painter, rect, palette.color(QPalette::Dark), palette.color(QPalette::Light));
    DrawRing(painter, rect.adjusted(1, 1, -1, -1), palette.color(QPalette::Shadow),
             palette.color(QPalette::Midlight));
    painter.restore();
}
