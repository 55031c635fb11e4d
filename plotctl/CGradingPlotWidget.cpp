#include "plotctl/CGradingPlotWidget.h"

#include "plotctl/CGradingPlotCtrl.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

CGradingPlotWidget::CGradingPlotWidget(CGradingPlotCtrl* ctrl, QWidget* parent)
    : QWidget(parent), m_ctrl(ctrl)
{
    setObjectName(QStringLiteral("GradingPlot"));
    // Every paint covers the whole widget: no erase before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

QSize CGradingPlotWidget::minimumSizeHint() const
{
    return m_ctrl ? m_ctrl->LeastSize(this) : QWidget::minimumSizeHint();
}

void CGradingPlotWidget::paintEvent(QPaintEvent*)
{
    if (!m_ctrl)
        return;
    QPainter painter(this);
    m_ctrl->OnDraw(painter, rect());
}

void CGradingPlotWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_ctrl) {
        const QPoint pos = event->position().toPoint();
        m_ctrl->OnMouseMove(pos.x(), pos.y());
    }
}

void CGradingPlotWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // The control shows no menu: its host does, at (-1, -1) meaning "asked
    // for from the keyboard".
    event->accept();
    if (!m_ctrl)
        return;
    if (event->reason() == QContextMenuEvent::Keyboard)
        m_ctrl->OnContextMenu(-1, -1);
    else
        m_ctrl->OnContextMenu(event->globalPos().x(), event->globalPos().y());
}
