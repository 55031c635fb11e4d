#pragma once

#include "editors/CEditItemFrame.h"
#include "panes/CSizeDockOthersSampleBar.h"
#include "platform/ui/CDialogData.h"

#include <functional>

class CSample;
class CValueDlg;
class CSizeDockGridSample;
class CSizeDockPie;
class QDialog;
class QLineEdit;

// The editor window of a sample: its tool bar and menus, the fluids,
// grading and pie panes in one row along the bottom, the sample's own commands on sieves and masses, the
// cost field, the items dropped on the graph, the checks before a save and
// what it does when a sieve, fluid or specification it holds is deleted
// elsewhere. GUI thread only.
class CEditSampleFrame : public CEditItemFrame
{
    Q_OBJECT

public:
    explicit CEditSampleFrame(std::unique_ptr<CItemDocument> document);

    // The sample; null without one.
    CSample* GetSample() const;
    // The item for a command that changes it: null while read-only.
    CSample* EditableSample() const { return IsReadOnly() ? nullptr : GetSample(); }

    void CreateFieldControls() override;
    bool UpdateData(bool bSaveAndValidate) override;
    bool Validate() override;
    // Gives the removed sieve's mass to the next smaller sieve, so the
    // passing of the others stays.
    void RemoveSieve() override;
    bool OnDrop(const QMimeData* data, Qt::DropAction action, QPoint point) override;
    void UpdateActions() override;
    // The selected sieve row's mass retained, or its percentages.
    void EditSelectedSieve() override;
    void EditInitialMass() override;
    // The selected fluid's mass, or its share of the sieved solids.
    void EditFluidContent() override;
    // Asks, and whether its mass comes off the initial mass too.
    void DeleteFluid() override;
    // A fluid with its mass; a presieved sample's fluids, any number,
    // without one.
    virtual void AddFluid();
    CSizeDockPie* GetPieBar() const { return m_pPieBar; }
    // The fluids pane (its grid is printed with the sample).
    CSizeDockOthersSampleBar* GetOthersBar() const override { return m_pOthersBar; }

protected:
    // The selector and the grading pane, then the fluids and the pie.
    void FillPanes() override;
    // The bottom row as tall as its rows need, up to half of the window:
    // the fluids and the grading pane as wide as their columns, the pie the
    // rest (it gives way first in a narrower window). Where the row cannot
    // hold the grids side by side beside the pie, the fluids stand above
    // the grading.
    void ArrangePanes() override;
    // The view, then the fluids, pie and grading panes.
    QList<QObject*> Views() const override;
    void DropItems(uint8_t kind, const QList<int32_t>& ids) override;
    void OnItemDeleted(uint8_t dataSource, uint8_t kind, int32_t id) override;
    CItemArray* GetLinkedSpecs() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* CostField() const;
    void OnCostChange();
    void OnCostKillFocus();
    void Refresh();
    // Runs a value dialog; at its OK, while it is still open, applies what
    // it gives. A value whose results are not finite numbers, or that
    // `refusal` (when given) gives a reason against, is taken back (undo),
    // leaving the sample as it was and unmarked, and refused in the dialog,
    // which stays. False when the user cancelled.
    bool RunValueDialog(CValueDlg& dialog, const std::function<void()>& apply, const std::function<void()>& undo,
                        const std::function<QString()>& refusal = {});
    void OnAddSieve();
    void OnChooseFluids();
    // The fluids pane's selected fluid, -1 without one.
    int SelectedFluid() const;
    // Swaps the selected fluid with its neighbour by (-1 up, 1 down).
    void OnMoveFluid(int by);
    bool CanMoveFluid(int by) const;

    CSizeDockOthersSampleBar* m_pOthersBar;
    CSizeDockGridSample* m_pGridBar;
    CSizeDockPie* m_pPieBar;
    CDialogData m_costData;
};
