#pragma once

#include <QDockWidget>

class CCommandTable;
class CItem;
class QAbstractItemView;
class IEditItemFrame;

// The base of every docking pane of an editor window: a QDockWidget whose
// objectName is its bar id, with the id of its child control (also the
// base of its help id, 0x50000 + the child id), the walk from the pane to
// the editor that holds it, and whether the item may be changed. No pane
// keeps the item: it asks its editor each time.
//
// "Visible" is what the user left showing: a pane counts as visible unless
// the user hid it or another pane's tab lies over it, so a pane of an editor
// that has not shown yet is visible. A pane that becomes visible again
// hears of it (OnVisibleAgain).
//
// The refresh notice (WM_KIV_REFRESHVIEWS) reaches a pane's OnItemChanged
// at once while the pane is visible or when the notice asks for hidden
// panes too; otherwise the pane is stale and hears of it, with no flags,
// when it shows again. GUI thread only.
class CSizeDockBar : public QDockWidget
{
    Q_OBJECT

public:
    static constexpr int kDefaultChildID = 1007;
    static constexpr unsigned kHelpIdBase = 0x50000;

    CSizeDockBar(const QString& title, int barId, QWidget* parent = nullptr);

    int GetChildID() const { return m_nChildID; }
    // The editor window that holds the pane, docked or floating; null
    // outside one.
    IEditItemFrame* GetEditItemFrame() const;
    // True without an editor, else the editor's answer.
    virtual bool IsReadOnly() const;
    // The editor's item; null without an editor or item.
    CItem* GetItem() const;
    bool IsVisible() const;

    // The pane's own commands among its editor's (a copy of what it shows),
    // and their enabled states; the editor calls them for every pane it
    // docks.
    virtual void InstallCommands(CCommandTable& /*commands*/) {}
    virtual void UpdateActions(CCommandTable& /*commands*/) const {}

    // The room the docked pane needs to show whole what it holds and its
    // title: its content's ContentNeeds below its title bar, and at least
    // as wide as the title. The pane's size hint.
    QSize NeededSize() const;
    QSize sizeHint() const override { return NeededSize(); }

    // Widens the docked pane to width pixels within its editor window: the
    // panes beside it in its row give up the room, first what they do not
    // need, then (unless onlySpare) each down to its minimum, so the row
    // still fits the window. Nothing when the pane is that wide already;
    // asked before the window shows, it waits for it.
    void WidenInRow(int width, bool onlySpare = false);

protected:
    // The view of rows the pane shows, if any: the pane does with its
    // heading and one row and scrolls the rest, so an editor's panes fit
    // a small screen.
    virtual QAbstractItemView* RowsView() const { return nullptr; }
    // The pane classes set their child id (and so the help id).
    void SetChildID(int id);
    // The room the pane's child needs to show all it holds whole; the
    // child's own size hint unless the pane knows better.
    virtual QSize ContentNeeds() const;
    // After a change of what the pane shows: when its content needs
    // another room than before (contentBefore, its ContentNeeds then; an
    // invalid size asks in any case), its editor shares the room among its
    // panes again while they lie as the editor laid them out. False when
    // the pane needs another room and the user laid the panes out: it is
    // left to the pane.
    bool AskForRoom(QSize contentBefore);
    // The pane shows again after the user hid it or raised another tab.
    virtual void OnVisibleAgain() {}
    // A refresh to take now, with the notice's flags.
    virtual void OnItemChanged(int /*flags*/) {}
    bool event(QEvent* event) override;

    int m_nChildID = kDefaultChildID;

private:
    void OnVisibilityChanged(bool visible);
    // The height of the title bar the docked pane lays out over its content.
    int TitleBarHeight() const;
    void KeepLeastRows();

    bool m_bBehindTab = false;
    bool m_bStale = false; // a refresh came while hidden
};
