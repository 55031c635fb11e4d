#pragma once

#include "model/CItemArray.h"
#include "model/CItemGroupArray.h"

#include "platform/ui/NodeKey.h"

#include <QList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class CEditItemFrame;
class CEditorCloseRoad;
class CItemDocument;
class CItemListModel;
class CKivDocTemplate;
class CKivNotice;
class QDialog;
class QDrag;
class CLeftView;
class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QMenu;
class QStackedWidget;
class QTreeView;

// The explorer's item list, the right pane of the main window: what the
// tree's node holds (Fill), in four view modes on one model and one
// selection - Details in a tree view, Large Icons (32 px), Small Icons
// (18 px, left to right) and List (top to bottom, wrapping) in a list view.
// Column widths live in section "CRightList", the view mode in "Settings"
// "ViewStyle". It is also the owner of the open editor windows, the item
// clipboard's side of the explorer and the drag source (CRightListHub.cpp).
// GUI thread only.
class CRightList : public QWidget
{
    Q_OBJECT

public:
    // The view modes, as the low two bits of the stored style.
    enum ViewStyle { LargeIcons = 0, Details = 1, SmallIcons = 2, List = 3 };

    explicit CRightList(QWidget* parent = nullptr);
    ~CRightList() override;

    void SetLeftView(CLeftView* tree) { m_pLeftView = tree; }
    // The main window's handling of the commands of the context menu.
    void SetCommandSource(std::function<QAction*(int id)> action) { m_commandAction = std::move(action); }

    void FillList(uint8_t ds, uint8_t kind, uint8_t group);
    void Refill();
    uint8_t GetDataSource() const;
    uint8_t GetKind() const;
    uint8_t GetGroup() const;
    CItemListModel& Model() { return *m_model; }

    // Unloaded items of the selected item rows, in row order (items
    // listing only), and the selected folders.
    CItemArray GetSelectedItems() const;
    CItemGroupArray GetSelectedFolders() const;
    // The rows selected, in row order.
    QList<int> GetSelectedRows() const;
    void SelectAll();
    void LoadColumnWidths();

    int GetViewStyle() const { return m_nViewStyle; }
    void SetViewStyle(int style);

    // Rename (F2): one item row or one folder row selected.
    bool CanRename() const;
    void OnRename();
    // Choose Fields: a connected source of schema 2.0.0 on, samples, mixes
    // or specifications.
    bool CanChooseFields() const;
    void OnChooseFields();

    // --- the editor hub (CRightListHub.cpp) ----------------------------------
    // Whether items can be opened in editors (the application's templates
    // exist).
    bool CanOpenItems() const;
    // Opens or brings to the front the editor of a stored item; a fluid or
    // sieve opens in its dialog.
    void OpenItem(uint8_t ds, uint8_t kind, int32_t id);
    // Opens a new item (the caller keeps it): the editor or dialog works on
    // a copy, which is not saved.
    void OpenNewItem(const CItem* item);
    // Opens an item file in a new editor of the template's kind, or brings
    // the editor that shows that file (the same file by its canonical
    // path) to the front, then null.
    CItemDocument* OpenItemFile(CKivDocTemplate* docTemplate, const QString& path);
    // Command 171 and a double click: the selected source, kind or folder
    // node, or every selected item in its editor.
    void OnOpenSelected();
    int GetEditorCount() const;
    // Closes every editor (of one source) as one road: every save question
    // first, nothing closed until all are answered, a Cancel (or a failed
    // save) keeping every editor as it was; true once they have closed.
    // A mix whose fit runs is asked to stop: false now, and once the fit
    // has returned the questions are asked (the mix's about what the fit
    // left), the editors close and resume runs (the operation that asked
    // can complete itself). While such a road waits, another is refused.
    bool CloseAllEditors(std::function<void()> resume = {});
    bool CloseEditorsOfDataSource(uint8_t ds, std::function<void()> resume = {});
    // Source ds goes away and the later ones move down: their editors close
    // (one road) and the item clipboard forgets their items.
    bool ForgetDataSourcesFrom(uint8_t ds, std::function<void()> resume = {});
    // The explorer renamed a stored item or moved it to another folder of
    // its source: its open editor follows, title included, so its next save
    // keeps the change.
    void OnStoredHeaderChanged(uint8_t ds, uint8_t kind, int32_t id, const QString& name, uint8_t group);
    // A folder was deleted: the editors of its items hold them in none.
    void OnFolderDeleted(uint8_t ds, uint8_t kind, uint8_t group);
    // Copy and Cut: item rows selected in an items listing; Paste: items on
    // the clipboard and an items listing shown.
    bool CanCopy() const;
    bool CanPaste() const;
    void Copy();
    void Cut();
    void Paste();
    // The drags of the list run through this (a test records them instead).
    using DragRunner = std::function<Qt::DropAction(QDrag& drag)>;
    static void SetDragRunner(DragRunner runner);

signals:
    void SelectionChanged();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The notices of the editors and panes.
    bool event(QEvent* e) override;
    // The drag source on the views' viewports.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The hub's part of the construction: double clicks and drags.
    void ConnectHub();
    bool ConnectForOpening(uint8_t ds);
    // A frame for the document, sized as its kind stores or defaults.
    void AddNewEditor(CKivDocTemplate& docTemplate, std::unique_ptr<CItemDocument> document);
    // A fluid's or sieve's dialog; after OK its item is saved and the
    // saved notice goes round as an editor's does.
    void RunReferenceDialog(QDialog& dlg, CItem* item);
    CEditItemFrame* FindEditor(uint8_t ds, uint8_t kind, int32_t id) const;
    void AddEditor(CEditItemFrame* editor);
    void DestroyEditor(CEditItemFrame* editor);
    bool CloseEditors(const std::function<bool(CEditItemFrame&)>& which, std::function<void()> resume);
    // The waiting road goes on once no editor of it works any more.
    void ContinueWaitingRoad();
    bool FinishRoad(CEditorCloseRoad& road);
    void OnEditorClosed(const CKivNotice& notice);
    void OnItemSaved(const CKivNotice& notice);
    void OnItemDeleted(const CKivNotice& notice);
    // Ends the program once no editor is left and the explorer is hidden.
    void EndWhenNothingShows();
    // Posts the notice to every open editor.
    void Relay(const CKivNotice& notice);
    bool Shows(NodeKey key) const;
    bool HasSelectedItemRow() const;
    bool CanDragFrom(const QAbstractItemView& view, QPoint point) const;
    void StartDrag();

    QAbstractItemView* CurrentView() const;
    // The column widths and the icon cell, for the names listed.
    void MeasureColumns();
    // Tab brought the focus to a view with no row selected.
    void SelectRowTakingFocus();
    // A column's width while the user has set none.
    int DefaultWidth(int column) const;
    // The cell of the icon and list modes for the names listed.
    QSize IconGridSize() const;
    void StoreColumnWidth(int column, int width);
    void AddCommand(QMenu& menu, int id);

    CItemListModel* m_model;
    QItemSelectionModel* m_selection;
    QStackedWidget* m_stack;
    QTreeView* m_details;
    QListView* m_icons;
    CLeftView* m_pLeftView = nullptr;
    std::function<QAction*(int id)> m_commandAction;
    int m_nViewStyle = Details;
    bool m_bFilling = false;
    // The item clipboard was filled by Copy (true) or Cut.
    bool m_bCopyMode = true;
    // The open editors, in opening order; the list owns them.
    QList<CEditItemFrame*> m_openFrames;
    // The road of closing editors that waits for a fit to stop.
    std::unique_ptr<CEditorCloseRoad> m_pWaitingRoad;
    // Where the left button went down, while a drag may start from there.
    QPoint m_dragStart;
    bool m_bDragArmed = false;
};
