#pragma once

#include "platform/ui/NodeKey.h"

#include <QTreeView>
#include <cstdint>
#include <functional>

class CRightList;
class QMenu;
class QStandardItem;
class QStandardItemModel;

// The explorer's data-source tree, the left pane of the main window: the
// root, one node per configured data source, its five kinds and their
// folders, each node carrying its NodeKey. Expanding a source connects it
// (schema check, creation or upgrade on the way); the branch opens only
// after the connection succeeded. Selecting a node fills the item list. It
// creates, removes, connects and disconnects sources, manages folders,
// launches the creation of items and takes the list's drops. GUI thread only.
class CLeftView : public QTreeView
{
    Q_OBJECT

public:
    // The main window's commands on a node: Backup, Restore and Upgrade,
    // whether each is enabled for the node, and running it.
    struct NodeCommands
    {
        std::function<bool(int id, NodeKey node)> isEnabled;
        std::function<void(int id, NodeKey node)> run;
    };

    explicit CLeftView(QWidget* parent = nullptr);

    void SetRightList(CRightList* list) { m_pRightList = list; }
    CRightList* GetRightList() const { return m_pRightList; }
    void SetNodeCommands(NodeCommands commands) { m_nodeCommands = std::move(commands); }

    // Builds the tree (once): the root, every source, the root expanded and
    // selected.
    void OnInitialUpdate();

    // The selected node's key; false when there is none.
    bool GetSelection(NodeKey* node) const;
    // ds 0 gives the root; null as soon as a level has no match.
    QStandardItem* FindNode(uint8_t ds, uint8_t kind, uint8_t group) const;
    void SelectNode(uint8_t ds, uint8_t kind, uint8_t group);
    void AddDataSourceNode(uint8_t ds);
    bool ConnectDataSource(uint8_t ds);
    bool DisconnectDataSource(uint8_t ds);
    void FillFolders(uint8_t ds, uint8_t kind);
    bool CreateFolder(uint8_t ds, uint8_t kind, uint8_t group, const QString& name);
    bool SetFolderName(uint8_t ds, uint8_t kind, uint8_t group, const QString& name);
    bool DeleteFolder(uint8_t ds, uint8_t kind, uint8_t group);

    bool NewDataSource();
    bool RemoveDataSource(uint8_t ds);
    bool NewFolder(uint8_t ds, uint8_t kind, uint8_t group);
    bool RenameFolder(uint8_t ds, uint8_t kind, uint8_t group);

    // The launchers: true when the creation ran (finished or not), false
    // when the source cannot be connected. Available while the wizards (New
    // Sample, Mix, Specification) or the editors (New Sieve, Fluid) exist.
    bool CanLaunch(uint8_t kind) const;
    bool NewSample(uint8_t ds, uint8_t group);
    bool NewMix(uint8_t ds, uint8_t group);
    bool NewSpecification(uint8_t ds, uint8_t group);
    bool NewSieve(uint8_t ds, uint8_t group);
    bool NewFluid(uint8_t ds, uint8_t group);
    bool NewItem(uint8_t kind, uint8_t ds, uint8_t group);

    // A source's state changed (connected, disconnected, restored,
    // upgraded): its image and folder nodes, and the list where it shows
    // the source.
    void RefreshDataSource(uint8_t ds);

    // Status pane 1: "Schema: 2.0.3" for a selected source while it is
    // connected, else empty.
    QString SchemaPaneText() const;

    // The context menu of a node, whose commands act on that node alone.
    QMenu* CreateContextMenu(NodeKey node);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Only a name the user typed renames a folder: the model's other
    // changes (keys, images, refills) are no renames.
    void commitData(QWidget* editor) override;

private:
    static NodeKey KeyOf(const QStandardItem* node);
    static void SetKey(QStandardItem* node, NodeKey key);
    QStandardItem* NodeAt(const QPoint& viewportPos) const;
    void SetConnectedImage(uint8_t ds);
    // The list reads again where it shows the data sources' listing, or
    // the items (and folders) of one kind of a source.
    void RefillSourceListing();
    void RefillKindListing(uint8_t ds, uint8_t kind);
    void OnExpanded(const QModelIndex& index);
    void OnCollapsed(const QModelIndex& index);
    void OnRenamed(QStandardItem* node);
    // The connection's ending when the road gives up: the source's editors
    // close and it is disconnected, unless an editor refuses.
    bool GiveUp(uint8_t ds);
    // The road after the connection: true when the source can be used; a
    // driver error is raised.
    bool CheckAndPrepareSchema(uint8_t ds);
    // The drop's effect over a node: copy, move or none.
    Qt::DropAction DropActionAt(const QPoint& viewportPos, Qt::KeyboardModifiers keys) const;
    // Accepts the drag or drop with its effect, or ignores it.
    Qt::DropAction AcceptDrop(QDropEvent* event) const;
    // Ends an expansion, collapsing the source's node.
    void Collapse(uint8_t ds);

    QStandardItemModel* m_model;
    CRightList* m_pRightList = nullptr;
    NodeCommands m_nodeCommands;
    bool m_bInitialised = false;
    bool m_bUserEdit = false;
    // A refill of folder nodes is under way: the list keeps its listing.
    bool m_bKeepList = false;
};
