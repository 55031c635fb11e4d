// The tree's commands: data sources, folders, the launchers of new items
// and the context menu.
#include "shell/CLeftView.h"

#include "db/CDataSources.h"
#include "model/CMix.h"
#include "model/COther.h"
#include "model/CSieve.h"
#include "platform/ui/CDialogRunner.h"
#include "platform/ui/CKivIcons.h"
#include "shell/dialogs/CNewDataSourceDlg.h"
#include "shell/dialogs/CNewGroupDlg.h"
#include "shell/dialogs/CRenameGroupDlg.h"
#include "shell/CRightList.h"
#include "shell/ExplorerCommands.h"
#include "wizards/ICreationWizard.h"

#include <QMenu>
#include <QStandardItemModel>

namespace {

// The tree's own commands of its context menu.
enum TreeCommand {
    ID_TREE_NEW_DATASOURCE = 32794,
    ID_TREE_REMOVE_DATASOURCE = 32795,
    ID_TREE_NEW_FOLDER = 32796,
    ID_TREE_DELETE_FOLDER = 32797,
    ID_TREE_RENAME_FOLDER = 32798,
};

struct NewEntry
{
    int command;
    const char* text;
    int image;
};
// The creation entry of kinds 1 to 5.
const NewEntry kNewEntries[] = {
    { ID_FILE_NEW_SAMPLE, "New Sample...", CKivIcons::NewSample },
    { ID_FILE_NEW_MIX, "New Mix...", CKivIcons::NewMix },
    { ID_FILE_NEW_SPEC, "New Specification...", CKivIcons::NewSpecification },
    { ID_FILE_NEW_FLUID, "New Fluid...", CKivIcons::NewFluid },
    { ID_FILE_NEW_SIEVE, "New Sieve...", CKivIcons::NewSieve },
};

QAction* AddEntry(QMenu* menu, const QString& text, int id, bool enabled, std::function<void()> run,
                  int image = -1)
{
    QAction* action = menu->addAction(text, std::move(run));
    action->setObjectName(QStringLiteral("command%1").arg(id));
    action->setEnabled(enabled);
    if (image >= 0)
        action->setIcon(CKivIcons::ToolImage(image));
    return action;
}

} // namespace

bool CLeftView::NewDataSource()
{
    CNewDataSourceDlg dialog(this);
    CDataSources& sources = *GetDataSources();
    uint8_t ds = 0;
    // A connection that fails has told why; the dialog comes back with
    // what was typed, to be mended or cancelled.
    while (ds == 0) {
        if (CDialogRunner::Run(dialog) != QDialog::Accepted)
            return false;
        ds = sources.AddAndConnect(dialog.GetDataSourceInfo());
    }
    AddDataSourceNode(ds);
    if (!ConnectDataSource(ds)) {
        RemoveDataSource(ds);
        return false;
    }
    // Stored at once, so no later crash loses it.
    sources.SaveToRegistry();
    RefillSourceListing();
    return true;
}

bool CLeftView::RemoveDataSource(uint8_t ds)
{
    CDataSources& sources = *GetDataSources();
    if (ds == 0 || ds == sources.GetLocalIndex() || ds > sources.GetCount())
        return false;
    // The editors of this source and of the later ones (whose numbers
    // shift) close first; one that refuses keeps everything as it is, and
    // a fit that must stop first brings the road back here once it has.
    if (m_pRightList && !m_pRightList->ForgetDataSourcesFrom(ds, [this, ds] { RemoveDataSource(ds); }))
        return false;
    const uint8_t count = sources.GetCount();
    // A node of the source going away moves the tree to the root first, so
    // no list keeps the number that the next source is about to take.
    NodeKey current;
    if (GetSelection(&current) && current.DataSource() == ds)
        SelectNode(0, 0, 0);
    if (QStandardItem* node = FindNode(ds, 0, 0))
        node->parent()->removeRow(node->row());
    sources.Remove(ds);
    for (int n = ds + 1; n <= count; ++n) {
        QStandardItem* source = FindNode(uint8_t(n), 0, 0);
        if (!source)
            continue;
        for (int k = 0; k < source->rowCount(); ++k) {
            QStandardItem* kindNode = source->child(k);
            for (int f = 0; f < kindNode->rowCount(); ++f) {
                const NodeKey key = KeyOf(kindNode->child(f));
                SetKey(kindNode->child(f), NodeKey(uint8_t(n - 1), key.Kind(), key.Folder()));
            }
            SetKey(kindNode, NodeKey(uint8_t(n - 1), KeyOf(kindNode).Kind(), 0));
        }
        SetKey(source, NodeKey(uint8_t(n - 1), 0, 0));
    }
    // The list shows the current node by its new number.
    if (m_pRightList && GetSelection(&current))
        m_pRightList->FillList(current.DataSource(), current.Kind(), current.Folder());
    return true;
}

bool CLeftView::NewFolder(uint8_t ds, uint8_t kind, uint8_t group)
{
    CNewGroupDlg dialog(this);
    dialog.SetContext(ds, kind);
    if (CDialogRunner::Run(dialog) != QDialog::Accepted)
        return false;
    return CreateFolder(ds, kind, group, dialog.GetName());
}

bool CLeftView::RenameFolder(uint8_t ds, uint8_t kind, uint8_t group)
{
    CRenameGroupDlg dialog(this);
    dialog.SetContext(ds, kind, group);
    if (CDialogRunner::Run(dialog) != QDialog::Accepted)
        return false;
    return SetFolderName(ds, kind, group, dialog.GetName());
}

bool CLeftView::CanLaunch(uint8_t kind) const
{
    if (kind == KindSieve || kind == KindFluid)
        return m_pRightList && m_pRightList->CanOpenItems();
    return ICreationWizard::HasFactory() && m_pRightList && m_pRightList->CanOpenItems();
}

bool CLeftView::NewItem(uint8_t kind, uint8_t ds, uint8_t group)
{
    if (!GetDataSources()->EnsureConnected(ds))
        return false;
    if (kind == KindSieve || kind == KindFluid) {
        std::unique_ptr<CItem> item;
        if (kind == KindSieve) {
            auto sieve = std::make_unique<CSieve>(ds, 0, true);
            sieve->SetName(QStringLiteral("1.00mm"));
            sieve->SetSize(1.0);
            item = std::move(sieve);
        } else {
            item = std::make_unique<COther>(ds, 0, true);
            item->SetName(QStringLiteral("Unnamed fluid"));
        }
        if (group != 0)
            item->SetGroupId(group);
        if (m_pRightList)
            m_pRightList->OpenNewItem(item.get());
        return true;
    }
    std::unique_ptr<ICreationWizard> wizard = ICreationWizard::Make(kind, this);
    if (!wizard)
        return true;
    wizard->CreateItem(ds);
    if (group != 0)
        wizard->GetItem()->SetGroupId(group);
    if (CDialogRunner::Run(wizard->Sheet()) != QDialog::Accepted)
        return true;
    if (kind == KindMix)
        static_cast<CMix*>(wizard->GetItem())->EqualiseProportions();
    if (m_pRightList)
        m_pRightList->OpenNewItem(wizard->GetItem());
    return true;
}

bool CLeftView::NewSample(uint8_t ds, uint8_t group)
{
    return NewItem(KindSample, ds, group);
}

bool CLeftView::NewMix(uint8_t ds, uint8_t group)
{
    return NewItem(KindMix, ds, group);
}

bool CLeftView::NewSpecification(uint8_t ds, uint8_t group)
{
    return NewItem(KindSpec, ds, group);
}

bool CLeftView::NewSieve(uint8_t ds, uint8_t group)
{
    return NewItem(KindSieve, ds, group);
}

bool CLeftView::NewFluid(uint8_t ds, uint8_t group)
{
    return NewItem(KindFluid, ds, group);
}

QMenu* CLeftView::CreateContextMenu(NodeKey node)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("treeContextMenu"));
    CDataSources& sources = *GetDataSources();
    const uint8_t ds = node.DataSource();
    const uint8_t kind = node.Kind();
    const uint8_t group = node.Folder();
    const bool connected = ds != 0 && sources.IsConnected(ds);

    if (ds != 0 && kind >= 1 && kind <= 5) {
        const NewEntry& entry = kNewEntries[kind - 1];
        AddEntry(menu, QString::fromLatin1(entry.text), entry.command, connected && CanLaunch(kind),
                 [this, kind, ds, group] { NewItem(kind, ds, group); }, entry.image);
        if (group != 0) {
            AddEntry(menu, QStringLiteral("Rename Folder"), ID_TREE_RENAME_FOLDER, connected,
                     [this, ds, kind, group] { RenameFolder(ds, kind, group); }, CKivIcons::Rename);
            AddEntry(menu, QStringLiteral("Delete Folder"), ID_TREE_DELETE_FOLDER, connected,
                     [this, ds, kind, group] { DeleteFolder(ds, kind, group); }, CKivIcons::Delete);
        }
        AddEntry(menu, QStringLiteral("New Folder..."), ID_TREE_NEW_FOLDER, connected,
                 [this, ds, kind, group] { NewFolder(ds, kind, group); });
        menu->addSeparator();
    }
    AddEntry(menu, QStringLiteral("&Connect"), ID_DATASOURCE_CONNECT, ds != 0 && !connected,
             [this, ds] { ConnectDataSource(ds); }, CKivIcons::Connect);
    AddEntry(menu, QStringLiteral("&Disconnect"), ID_DATASOURCE_DISCONNECT, connected,
             [this, ds] { DisconnectDataSource(ds); }, CKivIcons::Disconnect);
    menu->addSeparator();
    QMenu* data = menu->addMenu(QStringLiteral("Da&ta"));
    const auto addData = [&](const QString& text, int id) {
        const bool enabled = m_nodeCommands.isEnabled && m_nodeCommands.isEnabled(id, node);
        AddEntry(data, text, id, enabled, [this, id, node] { m_nodeCommands.run(id, node); });
    };
    addData(QStringLiteral("&Backup to File..."), ID_DATASOURCE_BACKUP);
    addData(QStringLiteral("&Restore from File..."), ID_DATASOURCE_RESTORE);
    data->addSeparator();
    addData(QStringLiteral("&Upgrade..."), ID_DATASOURCE_UPGRADE);
    menu->addSeparator();
    AddEntry(menu, QStringLiteral("&New Datasource..."), ID_TREE_NEW_DATASOURCE, true,
             [this] { NewDataSource(); });
    if (ds != sources.GetLocalIndex())
        AddEntry(menu, QStringLiteral("&Remove Datasource"), ID_TREE_REMOVE_DATASOURCE, true,
                 [this, ds] { RemoveDataSource(ds); });
    return menu;
}
