#pragma once

#include "panes/CPie.h"
#include "panes/CSizeDockBar.h"

#include <QImage>
#include <QStringList>

#include <cstdint>
#include <vector>

class CCommandTable;
class CItem;
class QMenu;

// The pie-chart pane of the sample and mix editors ("Breakdown"): the item
// as an exploded pie in one of three views, Breakdown (its fluids against
// its solids), Particle Size (a sample's masses per size fraction) and Mix
// Proportions (a mix's constituents, in their colours). The caption follows
// the view; every new pane starts at Breakdown. At most 1000 slices.
//
// The editor docks it under the bar id 59431 (its objectName) and sends it
// its notices (a hidden pane catches up when shown, as every pane). Render
// paints what the pane shows into any painter: the editors' Copy Pie-Chart
// takes PieImage. GUI thread only.
class CSizeDockPie : public CSizeDockBar
{
    Q_OBJECT

public:
    static constexpr int kBarID = 59431;
    static constexpr int kMaxSlices = 1000;
    enum View { Breakdown = 0, ParticleSize = 1, MixProportions = 2 };

    explicit CSizeDockPie(QWidget* parent = nullptr);

    int GetView() const { return m_nView; }
    // The view's caption, then the slices rebuilt.
    void SetView(int view);
    // Rebuilds the slices from the item.
    void Refill();

    // The slices as they stand.
    const std::vector<float>& Values() const { return m_values; }
    const QStringList& Labels() const { return m_labels; }
    // Empty unless the slices take the constituents' colours.
    std::vector<uint32_t> SliceColours() const;

    // The chart into any painter, filling rect.
    void Render(QPainter& painter, const QRect& rect);
    // What the pane shows, as large as its chart area.
    QImage PieImage();
    // The widget the chart is drawn on.
    QWidget* ChartWidget() const { return m_pChart; }

    // The view menu; the caller owns it.
    QMenu* CreateContextMenu(QWidget* parent);

    // Copy Pie-Chart: the image on the clipboard, while the pane shows.
    void InstallCommands(CCommandTable& commands) override;
    void UpdateActions(CCommandTable& commands) const override;

protected:
    // The chart at its height with its shares and legend whole.
    QSize ContentNeeds() const override;
    void OnItemChanged(int flags) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void FillSlices();
    void AddSlice(float value, const QString& label, uint32_t colour = 0);
    void FillSample(CItem& item);
    void FillMix(CItem& item);

    int m_nView = Breakdown;
    QStringList m_labels;
    std::vector<float> m_values;
    CPie<float> m_chart;
    bool m_bUseColours = false;
    std::vector<uint32_t> m_colours;
    QWidget* m_pChart;
    // The chart's last needs, for the height and labels they were found
    // for: a running fit refills the pie at every pass with the same labels.
    mutable int m_nNeedsHeight = -1;
    mutable QStringList m_needsLabels;
    mutable int m_nNeededWidth = 0;
};
