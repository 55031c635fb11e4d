/*
 * Draws a ring of twelve dots and moves the full-ink one on by a timer. Each tick advances
 * m_nFrame and asks for a repaint; paintEvent works out the alphas from that frame and from
 * whether the timer runs.
 */
#include "editors/CAnimateCtrl.h"

#include <QPainter>
#include <QTimer>

#include <cmath>
#include <numbers>

namespace {

constexpr int kDots = 12;
constexpr int kFrameMs = 80;

} // namespace

CAnimateCtrl::CAnimateCtrl(QWidget* parent) : QWidget(parent), m_pTimer(new QTimer(this))
{
    m_pTimer->setInterval(kFrameMs);
    connect(m_pTimer, &QTimer::timeout, this, [this] {
        m_nFrame = (m_nFrame + 1) % kDots;
        update();
    });
}

void CAnimateCtrl::Play()
{
    m_nFrame = 0;
    m_pTimer->start();
    update();
}

void CAnimateCtrl::Stop()
{
    m_pTimer->stop();
    // No further tick will come, so this repaint is what switches the ring to its even 0.35 alpha.
    update();
}

bool CAnimateCtrl::IsPlaying() const
{
    return m_pTimer->isActive();
}

QSize CAnimateCtrl::sizeHint() const
{
    return { 48, 48 };
}

void CAnimateCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const double radius = std::min(width(), height()) / 2.0 - 4.0;
    const double dot = std::max(1.5, radius / 5.0);
    const QColor ink = palette().color(QPalette::WindowText);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < kDots; ++i) {
        // The dot of the frame is full ink, those behind it fade.
        const int behind = (m_nFrame - i + kDots) % kDots;
        QColor colour = ink;
        // behind runs from 0 to 11, so alpha falls from 1.0 to 0.2; at frame 0, dot 11 is 1
        // behind.
        colour.setAlphaF(IsPlaying() ? 1.0 - 0.8 * behind / (kDots - 1) : 0.35);
        painter.setBrush(colour);
        // The quarter turn back puts dot 0 at the top; y grows downwards, so the ring turns
        // clockwise.
        const double angle = 2.0 * std::numbers::pi * i / kDots - std::numbers::pi / 2.0;
        painter.drawEllipse(centre + QPointF(radius * std::cos(angle), radius * std::sin(angle)),
                            dot, dot);
    }
}
