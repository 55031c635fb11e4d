#pragma once

#include <QWidget>

class CGradingPlotCtrl;

// The control's window in its host: paints the control's picture and
// passes mouse moves and context-menu requests to it.
class CGradingPlotWidget : public QWidget
{
public:
    CGradingPlotWidget(CGradingPlotCtrl* ctrl, QWidget* parent);

    // The control is going; the widget does nothing more.
    void Detach() { m_ctrl = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CGradingPlotCtrl* m_ctrl;
};
