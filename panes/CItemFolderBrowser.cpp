#include "panes/CItemFolderBrowser.h"

#include "db/CDataSources.h"
#include "model/CItemGroupArray.h"
#include "model/CItemLists.h"
#include "platform/CPrompter.h"
#include "platform/ui/CKivIcons.h"
#include "platform/ui/CListReturnKey.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace {

void AddEntry(QTreeWidget* list, const QString& text, int key, int image)
{
    auto* row = new QTreeWidgetItem(list, QStringList{ text });
    row->setData(0, Qt::UserRole, key);
    row->setIcon(0, CKivIcons::ItemIcon(image));
}

int KeyOf(const QTreeWidgetItem* row)
{
    return row->data(0, Qt::UserRole).toInt();
}

} // namespace

CItemFolderBrowser::CItemFolderBrowser(QTreeWidget* list, uint8_t kind, QObject* parent)
    : QObject(parent)
    , m_list(list)
    , m_nKind(kind)
{
    m_list->setColumnCount(1);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setIconSize(CKivIcons::kSmallItemSize);
    m_list->setUniformRowHeights(true);
    // Inactive selections are drawn as active ones, so the chosen entries
    // stay visible while a button has the focus.
    QPalette palette = m_list->palette();
    for (const QPalette::ColorRole role : { QPalette::Highlight, QPalette::HighlightedText })
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    m_list->setPalette(palette);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CItemFolderBrowser::SelectionChanged);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CItemFolderBrowser::OnDoubleClick);
    // Return is a folder's only key; on an item it means the default button.
    const auto onFolder = [this] {
        const QTreeWidgetItem* first = FirstSelected();
        return first && KeyOf(first) < 0;
    };
    new CListReturnKey(m_list, onFolder, [this] { OnDoubleClick(); });
}

void CItemFolderBrowser::SetDataSource(uint8_t ds)
{
    m_nDataSource = ds;
    m_nFolder = 0;
}

void CItemFolderBrowser::SetExclude(const CItemArray& items)
{
    m_arrExclude = items;
}

void CItemFolderBrowser::OpenFolder(uint8_t folder)
{
    m_nFolder = folder;
    Refill();
    emit FolderOpened(folder);
}

int CItemFolderBrowser::ImageOfKind(uint8_t kind)
{
    switch (kind) {
    case KindSample: return CKivIcons::Samples;
    case KindMix: return CKivIcons::Mixes;
    case KindSpec: return CKivIcons::Specifications;
    case KindFluid: return CKivIcons::Fluids;
    case KindSieve: return CKivIcons::Sieves;
    default: return CKivIcons::Item;
    }
}

CItemArray CItemFolderBrowser::ReadItems() const
{
    switch (m_nKind) {
    case KindSample: return CItemLists::GetSamples(m_nDataSource, m_nFolder);
    case KindMix: return CItemLists::GetMixes(m_nDataSource, m_nFolder);
    case KindSpec: return CItemLists::GetSpecs(m_nDataSource, m_nFolder);
    case KindFluid: return CItemLists::GetFluids(m_nDataSource, m_nFolder);
    case KindSieve: return CItemLists::GetSieves(m_nDataSource, m_nFolder, false);
    default: return {};
    }
}

void CItemFolderBrowser::Refill()
{
    const CWaitCursor wait;
    {
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        if (m_nFolder == 0) {
            CItemGroupArray folders = GetDataSources()->GetGroups(m_nDataSource, m_nKind);
            for (int i = 0; i < folders.GetSize(); ++i) {
                CItemGroup* folder = folders.GetAt(i);
                AddEntry(m_list, folder->GetName(), -int(folder->GetGroupId()), CKivIcons::Folder);
            }
        } else {
            AddEntry(m_list, QString(), kUpEntry, CKivIcons::UpOneLevel);
        }
        m_arrListed = ReadItems();
        m_arrListed -= m_arrExclude;
        const int image = ImageOfKind(m_nKind);
        for (int i = 0; i < m_arrListed.GetSize(); ++i) {
            CItem* item = m_arrListed.GetAt(i);
            AddEntry(m_list, item->GetName(), item->GetId(), image);
        }
        m_list->resizeColumnToContents(0);
    }
    emit SelectionChanged();
}

QStringList CItemFolderBrowser::AllNames() const
{
    QStringList names;
    const CItemArray items = CItemLists::GetItems(m_nDataSource, m_nKind, 255);
    for (int i = 0; i < items.GetSize(); ++i)
        names << items.GetAt(i)->GetName();
    CItemGroupArray folders = GetDataSources()->GetGroups(m_nDataSource, m_nKind);
    for (int i = 0; i < folders.GetSize(); ++i)
        names << folders.GetAt(i)->GetName();
    return names;
}

QList<int32_t> CItemFolderBrowser::GetSelectedIds() const
{
    QList<int32_t> ids;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_list->topLevelItem(i);
        if (row->isSelected() && KeyOf(row) > 0)
            ids.append(KeyOf(row));
    }
    return ids;
}

CItemArray CItemFolderBrowser::GetSelected() const
{
    CItemArray items;
    for (int32_t id : GetSelectedIds())
        items.Add(m_nDataSource, m_nKind, id);
    return items;
}

CItem* CItemFolderBrowser::GetListed(int32_t id) const
{
    const int i = m_arrListed.FindById(id);
    return i < 0 ? nullptr : m_arrListed.GetAt(i);
}

const QTreeWidgetItem* CItemFolderBrowser::FirstSelected() const
{
    // In list order (selectedItems() is in the order of selecting).
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->isSelected())
            return m_list->topLevelItem(i);
    return nullptr;
}

void CItemFolderBrowser::OnDoubleClick()
{
    // The first selected entry decides.
    const QTreeWidgetItem* first = FirstSelected();
    if (!first)
        return;
    if (KeyOf(first) < 0)
        OpenFolder(FolderOfKey(KeyOf(first)));
    else
        emit ItemsActivated();
}
