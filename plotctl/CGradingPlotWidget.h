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

    // Room for the axis labels to stand apart: at least ten lines of the
    // axis font either way, more for long sieve labels.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CGradingPlotCtrl* m_ctrl;
};
