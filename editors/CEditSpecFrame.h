#pragma once

#include "editors/CEditItemFrame.h"
#include "panes/CSizeDockOthersSpec.h"

class CEditOtherSpecDlg;
class CSizeDockGridSpec;
class CSpec;

// The editor window of a specification: its tool bar and menus, the fluids
// and grading panes in the left column, the limits of its sieves, the sieves
// dropped on the graph, the checks before a save and what it does when a
// sieve or fluid it limits is deleted elsewhere. A specification is never
// compared with another: it has no specification band. GUI thread only.
class CEditSpecFrame : public CEditItemFrame
{
    Q_OBJECT

public:
    explicit CEditSpecFrame(std::unique_ptr<CItemDocument> document);

    // The specification; null without one.
    CSpec* GetSpec() const;
    // The item for a command that changes it: null while read-only.
    CSpec* EditableSpec() const { return IsReadOnly() ? nullptr : GetSpec(); }

    bool Validate() override;
    bool OnDrop(const QMimeData* data, Qt::DropAction action, QPoint point) override;
    void UpdateActions() override;
    // The selected sieve's limits.
    void EditSelectedSieve() override;
    // The fluids pane's selected fluid limit, and its removal, which asks.
    void EditSelectedFluidSpec() override;
    void DeleteFluid() override;
    // The fluids pane (its grid is printed with the specification).
    CSizeDockOthersSpec* GetOthersBar() const override { return m_pOthersBar; }

    // What the limit dialogs' types store: 0 both, 1 lower only (the upper
    // stored as -1), 2 upper only (the lower as -1); percentages in.
    static double StoredUpper(int limitType, double maxPercent);
    static double StoredLower(int limitType, double minPercent);

protected:
    // The selector and the grading pane, then the fluids.
    void FillPanes() override;
    // The column as wide as the wider pane needs, the fluids as tall as
    // their rows, the grading the rest.
    void ArrangePanes() override;
    // The view, then the fluids and grading panes.
    QList<QObject*> Views() const override;
    void DropItems(uint8_t kind, const QList<int32_t>& ids) override;
    void OnItemDeleted(uint8_t dataSource, uint8_t kind, int32_t id) override;

private:
    void Refresh();
    void OnAddSieveSpec();
    void OnAddFluidSpec();
    // The fluid limit dialog filled from limit i, and on OK stored into it.
    bool EditFluidLimit(int i, const QString& title);
    // The fluids pane's selected fluid limit, -1 without one.
    int SelectedFluid() const;

    CSizeDockGridSpec* m_pGridBar;
    CSizeDockOthersSpec* m_pOthersBar;
};
