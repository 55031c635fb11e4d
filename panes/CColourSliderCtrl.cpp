#include "panes/CColourSliderCtrl.h"

#include "panes/ColorRef.h"
#include "panes/SunkenEdge.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionSlider>

namespace {

constexpr uint32_t kThumbLight = 0xF1F0F1;
constexpr uint32_t kThumbDark = 0x424142;

} // namespace

CColourSliderCtrl::CColourSliderCtrl(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::NoTicks);
    setAutoFillBackground(false);
    // Its paint covers it whole: the list's cell beneath is not painted
    // again at every move.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CColourSliderCtrl::SetColour(uint32_t colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void CColourSliderCtrl::SetMarkPos(int mark)
{
    if (mark == m_nMark)
        return;
    m_nMark = mark;
    update();
}

void CColourSliderCtrl::SetPosAndRedraw(int position)
{
    // Asked during a key, page or click step, the step has moved the thumb
    // but not yet the value, which it takes from the thumb afterwards: both
    // go to position, so the step cannot carry the thumb on.
    if (position == value() && position == sliderPosition())
        return;
    const QSignalBlocker quiet(this);
    setValue(position);
    update();
}

QRect CColourSliderCtrl::ThumbRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

QRect CColourSliderCtrl::ChannelRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
}

void CColourSliderCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect thumb = ThumbRect();
    const QRect channel = ChannelRect();
    const QColor colour = FromColorRef(m_colour);
    painter.fillRect(rect(), Qt::white);
    DrawSunkenEdge(painter,
                   QRect(QPoint(channel.left(), thumb.top() - 2),
                         QPoint(channel.right(), thumb.bottom() + 2)),
                   palette());
    const int range = maximum() > 0 ? maximum() : 1;
    const int fill = int((qint64(channel.width() - 4) * m_nMark) / range);
    if (fill > 0)
        painter.fillRect(QRect(channel.left() + 2, thumb.top(), fill, thumb.height()), colour);
    painter.fillRect(thumb, colour);
    painter.setPen(FromColorRef(kThumbLight));
    painter.drawLine(thumb.topLeft(), thumb.topRight());
    painter.drawLine(thumb.topLeft(), thumb.bottomLeft());
    painter.setPen(FromColorRef(kThumbDark));
    painter.drawLine(thumb.bottomLeft(), thumb.bottomRight());
    painter.drawLine(thumb.topRight(), thumb.bottomRight());
}
