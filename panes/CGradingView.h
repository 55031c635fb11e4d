#pragma once

#include <QWidget>

class CCommandTable;
class CGradingPlot;
class CItem;
class CSpec;
class IEditItemFrame;
class QLabel;
class QMenu;
class QTimer;

// The centre of every editor window: hosts the grading-plot control and
// feeds it the item's grading curves, the sieve ticks and the envelope of
// the specification chosen for comparison; keeps the chart options in the
// profile section "GradingView"; flashes a mix constituent's curve; copies
// the graph to the clipboard as an image; shows the graph's menu, made of
// the editor's commands; shows a mix's cost in the editor's cost field; and
// hands items dragged onto it to the editor. It answers the notices
// WM_KIV_REFRESHVIEWS and WM_KIV_SELECTSPEC. GUI thread only.
class CGradingView : public QWidget
{
    Q_OBJECT

public:
    explicit CGradingView(QWidget* parent = nullptr);
    ~CGradingView() override;

    CGradingPlot* GetPlot() const { return m_plot; }
    // Creates the control by its class id; when that fails the view says so
    // in its place and every call to the control does nothing.
    bool CreateControl();

    // After the editor's own initial update: the options from the profile,
    // the curves and the cost.
    void OnInitialUpdate();

    // The editor window that holds the view; null outside one.
    IEditItemFrame* GetEditItemFrame() const;
    bool IsReadOnly() const;
    CItem* GetItem() const;

    // Rebuilds the control's graphs, ticks and envelope from the item.
    void RefreshPlot();
    // Writes the four chart options, as the control has them, to the profile.
    void SaveSettings();
    // Doubles the width of mix constituent i's curve for two seconds; a
    // constituent without a curve (a fluid) changes nothing.
    void FlashConstituent(int i);
    bool IsFlashing() const;
    // A mix's cost into the editor's cost field.
    void UpdateCostField();

    // What Copy Graph puts on the clipboard: the graph on white, as large as
    // the view, without cross-hairs.
    QImage GraphImage() const;
    void OnCopyGraph();
    // The graph's menu, of the editor's commands; the caller owns it.
    QMenu* CreateContextMenu(QWidget* parent) const;
    // Shows the graph's menu at the screen point; (-1, -1), a keyboard
    // request, opens it 5 pixels right of and below the view's corner.
    void OnGraphContextMenu(int x, int y);
    // Before a print or preview: every view and pane, hidden ones too,
    // refreshes now, so the page copies current grids.
    void PrepareToPrint();

    // The view's commands: Linear, Semi-Log and Copy Graph.
    void InstallCommands(CCommandTable& commands);
    void UpdateActions(CCommandTable& commands) const;

    // The chosen specification's index in the item, -1 for none.
    int GetSpecIndex() const { return m_nSpecIndex; }
    // Size (mm) and fraction passing under the mouse, from the control's
    // last MouseOverGraph.
    double MouseSize() const { return m_dMouseSize; }
    double MousePassing() const { return m_dMousePassing; }

protected:
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void RefreshSample(CItem* item);
    void RefreshMix(CItem* item);
    // The envelope of spec, and with bTicks its sieve ticks.
    void AddSpecEnvelope(CSpec& spec, bool bTicks);
    void SetSemiLog(int value);
    void OnFlashTimer();

    CGradingPlot* m_plot;
    QLabel* m_pFailure = nullptr;
    QTimer* m_pFlashTimer;
    int m_nSpecIndex = -1;
    double m_dMouseSize = 0.0;
    double m_dMousePassing = 0.0;
};
