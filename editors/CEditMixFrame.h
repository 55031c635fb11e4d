#pragma once

#include "editors/CEditItemFrame.h"
#include "panes/CSizeDockOthersMix.h"

#include <QList>
#include <functional>

class CMix;
class CMixFitDlg;
class CSizeDockCosts;
class CSizeDockGridMix;
class CSizeDockPie;
class CSizeDockPropsBar;

// The editor window of a mix: the grading, fluid and cost panes in the left
// column, the proportions pane along the bottom with the pie beside it, the
// commands that change the constituents and their locks, the items dropped
// from the explorer, the checks before a save, what it does when a
// constituent, sieve or specification is saved or deleted elsewhere, and the
// fit dialog it owns.
//
// A fit runs inside the dialog's Go and lets input run between its passes,
// holding pointers into the mix's constituent lists: while it runs, every
// command that would change those lists (the add, choose and remove
// commands, revert, delete, the sieves' and specifications') is disabled
// and refused, and so is a drop; the relayed reloads and removals wait and
// run once the fit has returned, and a close asks the fit to stop and
// happens after it. GUI thread only.
class CEditMixFrame : public CEditItemFrame
{
    Q_OBJECT

public:
    explicit CEditMixFrame(std::unique_ptr<CItemDocument> document);
    // Its fit dialog goes first, while the mix is whole.
    ~CEditMixFrame() override;

    // The mix; null without one.
    CMix* GetMix() const;
    // The item for a command that changes it: null while read-only.
    CMix* EditableMix() const { return IsReadOnly() ? nullptr : GetMix(); }
    CSizeDockPropsBar* GetPropsBar() const { return m_pPropsBar; }
    // The fluid pane; printing copies its grid.
    CSizeDockOthersMix* GetOthersBar() const override { return m_pOthersBar; }
    CSizeDockCosts* GetCostsBar() const { return m_pCostsBar; }
    CSizeDockPie* GetPieBar() const { return m_pPieBar; }
    // Null until Fit to Specification first shows it.
    CMixFitDlg* GetFitDlg() const { return m_pFitDlg; }

    void InitialUpdate() override;
    void UpdateActions() override;
    bool OnDrop(const QMimeData* data, Qt::DropAction action, QPoint point) override;
    bool Validate() override;
    // Writes the fit dialog's options and place first (also when the save
    // question is then cancelled). During a fit: asks it to stop and closes
    // once it has returned; false now.
    bool CloseFrame() override;
    // Writes the fit dialog's options and place first.
    CloseAnswer AskToClose() override;
    bool IsBusy() const override;
    // Asks the fit to stop, saying in the status bar that the window
    // closes then; a close asked for before is left to the road.
    void StopWork() override;
    // Asks, then removes the fluid selected in the fluid pane.
    void DeleteFluid() override;
    void RemoveSieve() override;

    // The commands of the mix (also run by the menus and panes).
    void OnFitToSpec();
    void OnShowConstituents();
    // Locks or unlocks every constituent of the kind (0: every kind).
    void SetLocks(uint8_t kind, bool lock);
    void RemoveAll();
    // Removes every constituent below 0.05 %, then normalises.
    void RemoveAllUnused();
    void RemoveSelectedConstituent();

protected:
    // The grading pane, the fluid and cost panes below it in the left
    // column, as wide as its widest pane needs; the proportions and pie
    // panes along the bottom of the window, as high as the proportions'
    // rows need. The slider takes the width left over; in a narrower
    // window the pie gives way first.
    void ArrangePanes() override;
    // The view, then the fit dialog, fluid, proportions, pie, cost and
    // grading panes.
    QList<QObject*> Views() const override;
    void DropItems(uint8_t kind, const QList<int32_t>& ids) override;
    void OnItemDeleted(uint8_t dataSource, uint8_t kind, int32_t id) override;
    // A saved constituent or linked specification, once the fit has returned.
    void OnItemSaved(uint8_t dataSource, uint8_t kind, int32_t id) override;
    CItemArray* GetLinkedSpecs() const override;
    bool event(QEvent* event) override;

private:
    void InstallMixCommands();
    void CreateMixMenus();
    // Runs action now, or once the running fit has returned.
    void WhenIdle(std::function<void()> action);
    void OnFitEnded();
    void Refresh();
    // The first constituent of that kind and id, -1 when none.
    static int FindConstituent(CMix& mix, uint8_t kind, int32_t id);
    void OnAddSieve();
    void OnAddConstituents(uint8_t kind);
    void OnChooseConstituents(uint8_t kind);
    void DropItem(CMix& mix, uint8_t kind, int32_t id);
    void OnConstituentSaved(uint8_t dataSource, uint8_t kind, int32_t id);
    void RemoveDeleted(uint8_t dataSource, uint8_t kind, int32_t id);

    CSizeDockGridMix* m_pGridBar;
    CSizeDockCosts* m_pCostsBar;
    CSizeDockOthersMix* m_pOthersBar;
    CSizeDockPropsBar* m_pPropsBar;
    CSizeDockPie* m_pPieBar;
    CMixFitDlg* m_pFitDlg = nullptr;
    // The commands that change the constituent lists.
    QList<int> m_listChanges;
    // The notices that wait for the running fit, in the order they came.
    QList<std::function<void()>> m_held;
    bool m_bCloseAfterFit = false;
    // The status bar says so from StopWork until the fit has returned.
    bool m_bStopping = false;
};
