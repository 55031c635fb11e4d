#pragma once

#include <QPainterPath>
#include <QRectF>

#include <optional>
#include <vector>

// The room a pie leaves for the shares written beside its slices: inside
// the chart, off every slice and every legend entry, and off each share
// already placed. A share that meets something there moves along the side
// of the pie it stands on (up or down beside it, left or right above or
// below it) to the nearest free place within reach; where there is none it
// has no room.
class PieLabelRoom
{
public:
    PieLabelRoom(const QRectF& inside, std::vector<QPainterPath> slices, std::vector<QRectF> taken);

    // How far from where it is wanted the text of that rectangle can stand
    // (whole pixels), taking the room; none when there is no room for it.
    std::optional<QPointF> Place(const QRectF& wanted, Qt::Orientation slide, int reach);

private:
    bool IsFree(const QRectF& rect) const;

    QRectF m_inside;
    std::vector<QPainterPath> m_slices;
    std::vector<QRectF> m_taken;
};
