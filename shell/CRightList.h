#pragma once

#include "model/CItemArray.h"
#include "model/CItemGroupArray.h"

#include <QWidget>
#include <cstdint>
#include <functional>

class CItemListModel;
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
    // Whether items can be opened in editors yet.
    bool CanOpenItems() const;
    void OpenItem(uint8_t ds, uint8_t kind, int32_t id);
    // Opens a new item (the caller keeps it): the editor works on a copy.
    void OpenNewItem(CItem* item);
    void OpenItemFile(const QString& path);
    int GetEditorCount() const;
    bool CloseAllEditors();
    // False when an editor refused to close.
    bool CloseEditorsOfDataSource(uint8_t ds);
    // Source ds goes away and the later ones move down: their editors close
    // and the item clipboard forgets their items.
    bool ForgetDataSourcesFrom(uint8_t ds);
    bool CanCopy() const;
    bool CanPaste() const;
    void Copy();
    void Cut();
    void Paste();
    // The private MIME type of the list's drags; the dragged items are
    // g_dragItems for the length of the drag.
    static QString DragMimeType();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QAbstractItemView* CurrentView() const;
    void StoreColumnWidth(int column, int width);
    void AddCommand(QMenu& menu, int id, QAction* before = nullptr);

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
};
