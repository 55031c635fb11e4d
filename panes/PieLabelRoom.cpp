#include "panes/PieLabelRoom.h"

#include <utility>

namespace {

// Texts are laid out at fractions of a pixel and their glyphs may reach a
// little past their advance: each keeps a pixel clear around it.
constexpr double kClearance = 1.0;

} // namespace

PieLabelRoom::PieLabelRoom(const QRectF& inside, std::vector<QPainterPath> slices,
                           std::vector<QRectF> taken)
    : m_inside(inside), m_slices(std::move(slices)), m_taken(std::move(taken))
{
}

std::optional<QPointF> PieLabelRoom::Place(const QRectF& wanted, Qt::Orientation slide, int reach)
{
    const QRectF padded = wanted.adjusted(-kClearance, -kClearance, kClearance, kClearance);
    // Nearest first, alternately either way.
    for (int distance = 0; distance <= reach; ++distance)
        for (int sign : { -1, 1 }) {
            if (distance == 0 && sign == 1)
                continue;
            const QPointF offset = slide == Qt::Vertical ? QPointF(0, sign * distance)
                                                         : QPointF(sign * distance, 0);
            const QRectF rect = padded.translated(offset);
            if (IsFree(rect)) {
                m_taken.push_back(rect);
                return offset;
            }
        }
    return std::nullopt;
}

bool PieLabelRoom::IsFree(const QRectF& rect) const
{
    if (!m_inside.contains(rect))
        return false;
    for (const QRectF& taken : m_taken)
        if (taken.intersects(rect))
            return false;
    for (const QPainterPath& slice : m_slices)
        if (slice.controlPointRect().intersects(rect) && slice.intersects(rect))
            return false;
    return true;
}
