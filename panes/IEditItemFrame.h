#pragma once

#include <QPoint>
#include <Qt>

#include <cstdint>

class CAutoWidthCombo;
class CCommandTable;
class CItem;
class QMimeData;
class QObject;

// What the grading view and the panes need of the editor window that holds
// them. The editor window (editors/) implements it; the view and the panes
// find it by walking up their parents, so this library never depends on the
// editors' one. GUI thread only.
class IEditItemFrame
{
public:
    // The document's item (read on first use); null without one.
    virtual CItem* GetItem() const = 0;
    // The item may not be changed (none, or not stored in a data source).
    virtual bool IsReadOnly() const = 0;
    // The window's commands: the view's and the panes' menus are made of
    // them, and the commands run through the editor.
    virtual CCommandTable& Commands() const = 0;

    // Items dragged over the graph, on behalf of the editor.
    virtual Qt::DropAction OnDragOver(const QMimeData* data, Qt::KeyboardModifiers keys,
                                      QPoint point) = 0;
    virtual bool OnDrop(const QMimeData* data, Qt::DropAction action, QPoint point) = 0;
    // A notice (WM_KIV_...) to the view and every pane but except, now.
    virtual void SendToViews(int type, uint32_t wParam, int32_t lParam, QObject* except) = 0;
    // The same notice, queued.
    virtual void PostToViews(int type, uint32_t wParam, int32_t lParam, QObject* except) = 0;
    // A notice to the editor's notify window (the explorer list), now;
    // nothing without one.
    virtual void SendToNotifyWnd(int type, uint32_t wParam, int32_t lParam) = 0;
    // The grading view doubles the width of mix constituent i's curve for a
    // moment.
    virtual void FlashConstituent(int i) = 0;

    // The editor's commands on the grading grid's selected sieve.
    virtual void RemoveSieve() = 0;
    // A sample's edit of its mass retained (or percentage), a
    // specification's edit of its limits.
    virtual void EditSelectedSieve() = 0;

    // The editor's commands on a fluid pane's selected row. A sample's edit
    // of the selected fluid's mass (or share) and of its initial mass; the
    // removal of the selected fluid, which asks first; a specification's
    // edit of the selected fluid's limits.
    virtual void EditFluidContent() = 0;
    virtual void EditInitialMass() = 0;
    virtual void DeleteFluid() = 0;
    virtual void EditSelectedFluidSpec() = 0;

    // The specification selector of the editor's band; null while there is
    // none.
    virtual CAutoWidthCombo* GetSpecCombo() const = 0;
    // Shows a mix's cost in the cost field of the band, when there is one.
    virtual void ShowCost(const QString& text) = 0;

    // A pane needs another room for what it shows: while the panes lie as
    // the editor laid them out, it shares the window's room among them
    // again by what each needs (at once, or once the window shows) and
    // answers true; false when the user laid them out.
    virtual bool SharePaneRoom() = 0;

protected:
    ~IEditItemFrame() = default;
};
