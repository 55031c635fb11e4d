#include "shell/CLeftView.h"

#include "db/CDataSources.h"
#include "model/CItemGroupArray.h"
#include "model/CItemLists.h"
#include "model/ItemContainers.h"
#include "platform/CPrompter.h"
#include "platform/ui/CKivIcons.h"
#include "res/StringTable.h"
#include "shell/CRightList.h"

#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTimer>

namespace {

constexpr int kKeyRole = Qt::UserRole;

struct KindNode
{
    uint8_t kind;
    unsigned textId;
    int image;
};
// The kinds in the order of their nodes.
const KindNode kKindNodes[] = {
    { 1, 34001, CKivIcons::Samples },        { 2, 34003, CKivIcons::Mixes },
    { 3, 34005, CKivIcons::Specifications }, { 4, 34009, CKivIcons::Fluids },
    { 5, 34007, CKivIcons::Sieves },
};

QStandardItem* MakeNode(const QString& text, int image, NodeKey key)
{
    auto* node = new QStandardItem(CKivIcons::ItemIcon(image), text);
    node->setEditable(false);
    node->setData(key.Value(), kKeyRole);
    return node;
}

QStandardItem* ChildWith(const QStandardItem* parent, const std::function<bool(NodeKey)>& match)
{
    for (int i = 0; parent && i < parent->rowCount(); ++i)
        if (QStandardItem* child = parent->child(i); match(NodeKey(child->data(kKeyRole).toUInt())))
            return child;
    return nullptr;
}

} // namespace

CLeftView::CLeftView(QWidget* parent)
    : QTreeView(parent)
    , m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("leftView"));
    setModel(m_model);
    setHeaderHidden(true);
    setIconSize(CKivIcons::kSmallItemSize);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DropOnly);
    connect(this, &QTreeView::expanded, this, &CLeftView::OnExpanded);
    connect(this, &QTreeView::collapsed, this, &CLeftView::OnCollapsed);
    connect(m_model, &QStandardItemModel::itemChanged, this, &CLeftView::OnRenamed);
}

NodeKey CLeftView::KeyOf(const QStandardItem* node)
{
    return node ? NodeKey(node->data(kKeyRole).toUInt()) : NodeKey();
}

void CLeftView::SetKey(QStandardItem* node, NodeKey key)
{
    node->setData(key.Value(), kKeyRole);
}

void CLeftView::OnInitialUpdate()
{
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    m_model->clear();
    auto* root = MakeNode(CStringTable::Load(34012), CKivIcons::Root, NodeKey());
    m_model->appendRow(root);
    for (int ds = 1; ds <= GetDataSources()->GetCount(); ++ds)
        AddDataSourceNode(uint8_t(ds));
    expand(root->index());
    setCurrentIndex(root->index());
}

bool CLeftView::GetSelection(NodeKey* node) const
{
    const QStandardItem* current = m_model->itemFromIndex(currentIndex());
    if (!current)
        return false;
    *node = KeyOf(current);
    return true;
}

QStandardItem* CLeftView::FindNode(uint8_t ds, uint8_t kind, uint8_t group) const
{
    QStandardItem* node = m_model->item(0);
    if (!node || ds == 0)
        return node;
    node = ChildWith(node, [ds](NodeKey key) { return key.DataSource() == ds; });
    if (node && kind != 0)
        node = ChildWith(node, [kind](NodeKey key) { return key.Kind() == kind; });
    if (node && kind != 0 && group != 0)
        node = ChildWith(node, [group](NodeKey key) { return key.Folder() == group; });
    return node;
}

void CLeftView::SetConnectedImage(uint8_t ds)
{
    if (QStandardItem* node = FindNode(ds, 0, 0))
        node->setIcon(CKivIcons::ItemIcon(GetDataSources()->IsConnected(ds) ? CKivIcons::DataSourceOpen
                                                                             : CKivIcons::DataSourceClosed));
}

void CLeftView::RefillSourceListing()
{
    if (m_pRightList && m_pRightList->GetDataSource() == 0)
        m_pRightList->Refill();
}

void CLeftView::RefillKindListing(uint8_t ds, uint8_t kind)
{
    if (m_pRightList && m_pRightList->GetDataSource() == ds && m_pRightList->GetKind() == kind)
        m_pRightList->Refill();
}

void CLeftView::RefreshDataSource(uint8_t ds)
{
    SetConnectedImage(ds);
    const bool connected = GetDataSources()->IsConnected(ds);
    for (uint8_t kind = 1; connected && kind <= 5; ++kind)
        FillFolders(ds, kind);
    if (m_pRightList && (m_pRightList->GetDataSource() == 0 || m_pRightList->GetDataSource() == ds))
        m_pRightList->Refill();
}

void CLeftView::SelectNode(uint8_t ds, uint8_t kind, uint8_t group)
{
    QStandardItem* node = FindNode(ds, kind, group);
    if (!node)
        return;
    if (ds != 0)
        SetConnectedImage(ds);
    setCurrentIndex(node->index());
}

void CLeftView::AddDataSourceNode(uint8_t ds)
{
    QStandardItem* root = m_model->item(0);
    if (!root)
        return;
    auto* source = MakeNode(GetDataSources()->GetName(ds), CKivIcons::DataSourceClosed, NodeKey(ds, 0, 0));
    for (const KindNode& kind : kKindNodes)
        source->appendRow(MakeNode(CStringTable::Load(kind.textId).left(100), kind.image,
                                   NodeKey(ds, kind.kind, 0)));
    root->appendRow(source);
}

void CLeftView::FillFolders(uint8_t ds, uint8_t kind)
{
    QStandardItem* kindNode = FindNode(ds, kind, 0);
    if (!kindNode || kind == 0)
        return;
    // The current folder node goes with the refill: the tree comes back to
    // it (or, when it has gone, to the kind) and the list fills once.
    NodeKey current;
    const bool inKind = GetSelection(&current) && current.DataSource() == ds && current.Kind() == kind
        && current.Folder() != 0;
    m_bKeepList = inKind;
    kindNode->removeRows(0, kindNode->rowCount());
    const CItemGroupArray folders = GetDataSources()->GetGroups(ds, kind);
    for (int i = 0; i < folders.GetSize(); ++i) {
        CItemGroup* folder = folders.GetAt(i);
        QStandardItem* node = MakeNode(folder->GetName(), CKivIcons::Folder,
                                       NodeKey(ds, kind, folder->GetGroupId()));
        node->setEditable(true);
        kindNode->appendRow(node);
    }
    m_bKeepList = false;
    if (!inKind)
        return;
    QStandardItem* again = FindNode(ds, kind, current.Folder());
    setCurrentIndex((again ? again : kindNode)->index());
    // The removal may have made the node current already, unseen by the list.
    NodeKey now;
    if (m_pRightList && GetSelection(&now)
        && (m_pRightList->GetDataSource() != now.DataSource() || m_pRightList->GetKind() != now.Kind()
            || m_pRightList->GetGroup() != now.Folder()))
        m_pRightList->FillList(now.DataSource(), now.Kind(), now.Folder());
}

void CLeftView::OnExpanded(const QModelIndex& index)
{
    const NodeKey key = KeyOf(m_model->itemFromIndex(index));
    if (key.DataSource() == 0 || key.Kind() != 0 || key.Folder() != 0)
        return;
    const uint8_t ds = key.DataSource();
    if (!GetDataSources()->IsConnected(ds)) {
        // No veto on an expansion here: the branch closes again and opens
        // once the connection succeeded.
        collapse(index);
        ConnectDataSource(ds);
        return;
    }
    for (uint8_t kind = 1; kind <= 5; ++kind)
        FillFolders(ds, kind);
}

void CLeftView::OnCollapsed(const QModelIndex& index)
{
    // A branch that closes over the current node takes its place, so the
    // list no longer shows what the closed branch holds: a source that was
    // disconnected shows its kinds, none of its items.
    for (QModelIndex node = currentIndex().parent(); node.isValid(); node = node.parent())
        if (node == index) {
            setCurrentIndex(index);
            return;
        }
}

void CLeftView::Collapse(uint8_t ds)
{
    if (QStandardItem* node = FindNode(ds, 0, 0))
        collapse(node->index());
}

void CLeftView::commitData(QWidget* editor)
{
    m_bUserEdit = true;
    QTreeView::commitData(editor);
    m_bUserEdit = false;
}

void CLeftView::OnRenamed(QStandardItem* node)
{
    if (!m_bUserEdit)
        return;
    const NodeKey key = KeyOf(node);
    const QString text = node->text();
    // The node goes with the refill, so the rename runs after the edit ended.
    QTimer::singleShot(0, this, [this, key, text] {
        const uint8_t ds = key.DataSource();
        const uint8_t kind = key.Kind();
        if (!GetDataSources()->IsGroupNameUnique(ds, kind, text, key.Folder())
            || !SetFolderName(ds, kind, key.Folder(), text))
            FillFolders(ds, kind);
    });
}

bool CLeftView::CreateFolder(uint8_t ds, uint8_t kind, uint8_t group, const QString& name)
{
    const bool created = GetDataSources()->CreateGroup(ds, kind, group, name);
    FillFolders(ds, kind);
    RefillKindListing(ds, kind);
    viewport()->update();
    return created;
}

bool CLeftView::SetFolderName(uint8_t ds, uint8_t kind, uint8_t group, const QString& name)
{
    const bool renamed = GetDataSources()->RenameGroup(ds, kind, group, name);
    FillFolders(ds, kind);
    RefillKindListing(ds, kind);
    viewport()->update();
    return renamed;
}

bool CLeftView::DeleteFolder(uint8_t ds, uint8_t kind, uint8_t group)
{
    const bool deleted = GetDataSources()->DeleteGroup(ds, kind, group);
    if (deleted && m_pRightList)
        m_pRightList->OnFolderDeleted(ds, kind, group);
    NodeKey current;
    const bool wasCurrent = GetSelection(&current) && current == NodeKey(ds, kind, group);
    // The tree leaves the folder that went for its kind, whose listing the
    // list then shows.
    FillFolders(ds, kind);
    if (!wasCurrent)
        RefillKindListing(ds, kind);
    return deleted;
}

QString CLeftView::SchemaPaneText() const
{
    NodeKey node;
    CDataSources& sources = *GetDataSources();
    // A disconnected source's version, though still known, would read as
    // the state of a connection it no longer has.
    if (!GetSelection(&node) || node.DataSource() == 0 || !sources.IsConnected(node.DataSource()))
        return {};
    return QStringLiteral("Schema: %1").arg(sources.GetSchemaVersionText(node.DataSource(), false));
}

void CLeftView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    if (!m_pRightList || !current.isValid() || m_bKeepList)
        return;
    const NodeKey key = KeyOf(m_model->itemFromIndex(current));
    m_pRightList->FillList(key.DataSource(), key.Kind(), key.Folder());
}

QStandardItem* CLeftView::NodeAt(const QPoint& viewportPos) const
{
    return m_model->itemFromIndex(indexAt(viewportPos));
}

void CLeftView::contextMenuEvent(QContextMenuEvent* event)
{
    QStandardItem* node = event->reason() == QContextMenuEvent::Mouse ? NodeAt(event->pos()) : nullptr;
    if (!node)
        node = m_model->itemFromIndex(currentIndex());
    if (!node)
        return;
    std::unique_ptr<QMenu> menu(CreateContextMenu(KeyOf(node)));
    QPoint at = event->globalPos();
    if (event->reason() != QContextMenuEvent::Mouse)
        at = viewport()->mapToGlobal(visualRect(node->index()).bottomLeft());
    menu->exec(at);
}

Qt::DropAction CLeftView::DropActionAt(const QPoint& viewportPos, Qt::KeyboardModifiers keys) const
{
    const QStandardItem* node = NodeAt(viewportPos);
    if (g_dragItems.IsEmpty() || !node || g_dragItems.GetAt(0)->GetKind() != KeyOf(node).Kind()
        || !GetDataSources()->IsConnected(KeyOf(node).DataSource()))
        return Qt::IgnoreAction;
    return keys & Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction;
}

void CLeftView::dragEnterEvent(QDragEnterEvent* event)
{
    if (IsItemDragOfThisProcess(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

Qt::DropAction CLeftView::AcceptDrop(QDropEvent* event) const
{
    const Qt::DropAction action = IsItemDragOfThisProcess(event->mimeData())
        ? DropActionAt(event->position().toPoint(), event->modifiers())
        : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction) {
        event->ignore();
    } else {
        event->setDropAction(action);
        event->accept();
    }
    return action;
}

void CLeftView::dragMoveEvent(QDragMoveEvent* event)
{
    AcceptDrop(event);
}

void CLeftView::dropEvent(QDropEvent* event)
{
    const Qt::DropAction action = AcceptDrop(event);
    if (action == Qt::IgnoreAction)
        return;
    const NodeKey target = KeyOf(NodeAt(event->position().toPoint()));
    const bool move = action == Qt::MoveAction;
    const uint8_t sourceDs = g_dragItems.GetAt(0)->GetDataSource();
    // The drag list may change under the questions: walk a copy.
    const CItemArray dragged = g_dragItems;
    for (int i = 0; i < dragged.GetSize(); ++i) {
        CItem* item = dragged.GetAt(i);
        if (CItemLists::CopyOrMoveItem(sourceDs, item->GetKind(), item->GetGroupId(), target.DataSource(),
                                       target.Kind(), target.Folder(), item->GetId(), move)) {
            if (move && sourceDs == target.DataSource() && m_pRightList)
                m_pRightList->OnStoredHeaderChanged(sourceDs, item->GetKind(), item->GetId(), item->GetName(),
                                                    target.Folder());
            continue;
        }
        const QString verb = move ? QStringLiteral("move") : QStringLiteral("copy");
        if (CPrompter::Get().MessageBox(CStringTable::Format(35474, { verb, item->GetName() }),
                                        CPrompter::YesNo, CPrompter::Question)
            != CPrompter::IDYES)
            break;
    }
    if (m_pRightList)
        m_pRightList->Refill();
}
