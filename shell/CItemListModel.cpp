/*
 * Builds the rows of one listing (sources, kinds, or one kind's folders and items) and serves them
 * to the views through Qt's model interface. Fill rebuilds everything inside a model reset and
 * sets source, kind and group, which the other methods use to tell the listings apart. Rows hold
 * ready-made texts, while the loaded items stay in their own array and are found again by id, so
 * sorting moves the rows alone. Edits from a view arrive in setData and go through Rename, which
 * saves first and changes the row afterwards.
 */
#include "shell/CItemListModel.h"

#include "db/CDataSources.h"
#include "model/CItemLists.h"
#include "model/CSieve.h"
#include "model/ItemContainers.h"
#include "platform/CNumberText.h"
#include "platform/CPrompter.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <numeric>

// Shared by every model object. Sort flips it before comparing, so starting at true makes the
// first sort descending.
bool CItemListModel::s_bSortAscending = true;

namespace {

constexpr int kFolderImage = 9;
constexpr int kSchema200 = 0x20000;

struct KindRow
{
    uint8_t kind;
    const char* text;
    int image;
};
const KindRow kKinds[] = {
    { KindSample, "Samples", 4 },     { KindMix, "Mixes", 5 }, { KindSpec, "Specifications", 6 },
    { KindFluid, "Fluids", 8 },       { KindSieve, "Sieves", 7 },
};

int KindImage(uint8_t kind)
{
    // A kind that is not in the table gets image 0.
    for (const KindRow& row : kKinds)
        if (row.kind == kind)
            return row.image;
    return 0;
}

bool HasFieldColumns(uint8_t kind)
{
    return kind == KindSample || kind == KindMix || kind == KindSpec;
}

} // namespace

CItemListModel::CItemListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void CItemListModel::Fill(uint8_t ds, uint8_t kind, uint8_t group, bool cutRowsPossible)
{
    const CWaitCursor wait;
    // Views must drop their indexes before the rows go. Each fill method returns here, even when
    // it lists nothing, so the reset is always ended.
    beginResetModel();
    m_columns.clear();
    m_rows.clear();
    m_nDataSource = ds;
    // Without a source there is no kind, and without a kind no group: Fill(0, 2, 3) is stored as
    // 0, 0, 0.
    m_nKind = ds == 0 ? 0 : kind;
    m_nGroup = m_nKind == 0 ? 0 : group;
    if (ds == 0)
        FillDataSources();
    else if (kind == 0)
        FillKinds();
    else
        FillItems(cutRowsPossible && GetClipboardKind() == kind && GetClipboardDataSource() == ds);
    endResetModel();
}

void CItemListModel::FillDataSources()
{
    CDataSources& sources = *GetDataSources();
    m_columns = { QStringLiteral("Name"), QStringLiteral("Schema Version") };
    // Source numbers start at 1, because 0 stands for the list of sources itself. The image is 1
    // for a connected source and 0 for the others.
    for (int n = 1; n <= sources.GetCount(); ++n) {
        const auto ds = uint8_t(n);
        m_rows.append({ n, { sources.GetName(ds), sources.GetSchemaVersionText(ds, false) },
                        sources.IsConnected(ds) ? 1 : 0 });
    }
}

void CItemListModel::FillKinds()
{
    m_columns = { QStringLiteral("Item") };
    for (const KindRow& kind : kKinds)
        m_rows.append({ kind.kind, { QString::fromLatin1(kind.text) }, kind.image });
}

void CItemListModel::FillItems(bool cutRows)
{
    CDataSources& sources = *GetDataSources();
    m_columns = { QStringLiteral("Name") };
    m_bFieldColumns = false;
    // Emptied before the early return below, so that no folder or item of the previous listing
    // remains behind an empty list.
    m_folders.RemoveAll();
    m_listItems.RemoveAll();
    // A source the user disconnected lists nothing: its rows would lead
    // every command back to a database he let go, and reading them would
    // connect it again behind his back.
    if (!sources.IsConnected(m_nDataSource))
        return;
    if (HasFieldColumns(m_nKind)) {
        // The fields are loaded even when the schema is too old to show them as columns; Sort
        // allows for that difference.
        m_listFields = CItemLists::GetRequiredFields(m_nDataSource, m_nKind, false);
        m_bFieldColumns = sources.GetSchemaVersion(m_nDataSource, true) >= kSchema200;
        if (m_bFieldColumns)
            for (int i = 0; i < m_listFields.GetSize(); ++i)
                m_columns << m_listFields.GetAt(i)->GetName();
    } else if (m_nKind == KindSieve) {
        m_columns << QStringLiteral("Size (mm)");
    }

    m_listItems = CItemLists::GetItems(m_nDataSource, m_nKind, m_nGroup);
    // Folders are listed at the top level only; inside a folder there are just items.
    if (m_nGroup == 0)
        m_folders = sources.GetGroups(m_nDataSource, m_nKind);

    for (int i = 0; i < m_folders.GetSize(); ++i) {
        CItemGroup* folder = m_folders.GetAt(i);
        // The minus sign keeps folders apart from items whose id has the same number: folder 3 has
        // row data -3, item 3 has 3.
        m_rows.append({ -int(folder->GetGroupId()), { folder->GetName() }, kFolderImage });
    }
    for (int i = 0; i < m_listItems.GetSize(); ++i) {
        CItem* item = m_listItems.GetAt(i);
        Row row{ item->GetHeldId(), { item->GetName() }, KindImage(m_nKind) };
        if (m_nKind == KindSieve) {
            // The number is kept beside its text for sorting, since as text "10" would come before
            // "9".
            row.size = static_cast<CSieve*>(item)->GetSize();
            row.texts << CNumberText::Significant(row.size);
        } else if (m_bFieldColumns) {
            for (int f = 0; f < m_listFields.GetSize(); ++f) {
                const int at = item->FindField(*m_listFields.GetAt(f));
                // A field the item lacks still adds an empty text, so that the later texts stay
                // under their own headings.
                row.texts << (at < 0 ? QString() : item->GetFieldDisplayValue(at));
            }
        }
        // Ids alone are compared here; Fill has already checked that the clipboard's kind and
        // source are those of this listing.
        row.cut = cutRows && g_itemClipboard.ContainsId(row.data);
        m_rows.append(row);
    }
}

int CItemListModel::FindRow(int rowData) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].data == rowData)
            return i;
    return -1;
}

CItem* CItemListModel::ItemAt(int row) const
{
    if (!IsItemsListing() || row < 0 || row >= m_rows.size() || m_rows[row].data <= 0)
        return nullptr;
    // Looked up by id and not by row number: folder rows come first, and Sort reorders the rows
    // but not this array.
    const int i = m_listItems.FindById(m_rows[row].data);
    return i < 0 ? nullptr : m_listItems.GetAt(i);
}

QString CItemListModel::ColumnWidthKey(int column) const
{
    // The column number follows the prefix: "R0" for the first column of the sources, "DS0" for
    // the kinds, "21" for column 1 of kind 2.
    const QString prefix = m_nDataSource == 0 ? QStringLiteral("R")
        : m_nKind == 0                        ? QStringLiteral("DS")
                                              : QString::number(m_nKind);
    return prefix + QString::number(column);
}

int CItemListModel::Compare(const Row& a, const Row& b, int column) const
{
    // As the list has always compared: the second row against the first, so
    // that without the direction flag the order is descending.
    if (m_nKind == KindSieve && column == 1)
        return b.size < a.size ? -1 : b.size > a.size ? 1 : 0;
    // A missing text compares as empty. Texts that differ only in case are equal, and the stable
    // sort then keeps their order.
    return b.texts.value(column).compare(a.texts.value(column), Qt::CaseInsensitive);
}

void CItemListModel::Sort(int column)
{
    if (!IsItemsListing())
        return;
    const int fields = m_listFields.GetSize();
    // A column that the listing cannot sort by falls back to the name.
    if ((HasFieldColumns(m_nKind) && column > fields) || m_nKind == KindFluid
        || (m_nKind == KindSieve && column > fields + 1))
        column = 0;
    // With an older schema the fields are loaded but only "Name" is shown, so column 2 can pass
    // the test above and is turned into 0 here.
    if (column >= m_columns.size())
        column = 0;
    s_bSortAscending = !s_bSortAscending;

    // Folder rows never compare with items: they stay first, in their order.
    const auto firstItem = std::find_if(m_rows.begin(), m_rows.end(),
                                        [](const Row& row) { return row.data > 0; });
    const int start = int(firstItem - m_rows.begin());
    // Sorting row numbers instead of rows keeps the old positions known, which the index mapping
    // below needs.
    QList<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin() + start, order.end(), [&](int x, int y) {
        const int r = Compare(m_rows[x], m_rows[y], column);
        // For "apple" against "pear" Compare gives a positive number; negated for ascending order
        // it puts "apple" first.
        return (s_bSortAscending ? -r : r) < 0;
    });

    // Qt requires this signal before any row moves, so that views can store their persistent
    // indexes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<Row> sorted;
    QList<int> newRowOf(m_rows.size());
    for (int i = 0; i < order.size(); ++i) {
        sorted.append(m_rows[order[i]]);
        // The inverse of order: with order {2, 0, 1} old row 2 becomes row 0, and newRowOf is {1,
        // 2, 0}.
        newRowOf[order[i]] = i;
    }
    m_rows = sorted;
    const QModelIndexList old = persistentIndexList();
    QModelIndexList moved;
    for (const QModelIndex& index : old)
        moved << this->index(newRowOf[index.row()], index.column());
    // The remapped indexes make selection and current row follow their items instead of staying at
    // the old row numbers.
    changePersistentIndexList(old, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool CItemListModel::Rename(int row, const QString& text)
{
    CDataSources& sources = *GetDataSources();
    if (!IsItemsListing() || row < 0 || row >= m_rows.size() || text.isEmpty()
        || !sources.IsConnected(m_nDataSource))
        return false;
    const int data = m_rows[row].data;
    if (data > 0) {
        CItem* item = ItemAt(row);
        // The details must load before the item is changed and saved. The item's own id goes into
        // the name check along with the new name.
        if (!item || !item->LoadDetails()
            || !sources.IsItemNameUnique(m_nDataSource, m_nKind, data, text, m_nGroup))
            return false;
        item->SetName(text);
        if (!item->Save())
            return false;
        emit ItemRenamed(m_nDataSource, m_nKind, data, text, item->GetGroupId());
    } else {
        // Turns the row data back into the folder id: -3 gives 3.
        const auto folderId = uint8_t(-data);
        if (!sources.IsGroupNameUnique(m_nDataSource, m_nKind, text, folderId))
            return false;
        CItemGroup folder(m_nDataSource, m_nKind, folderId);
        folder.SetName(text);
        if (!folder.Save())
            return false;
        emit FolderRenamed(m_nDataSource, m_nKind);
    }
    // The row keeps its place after a rename; the list is not sorted again until the next Sort.
    m_rows[row].texts[0] = text;
    emit dataChanged(index(row, 0), index(row, 0));
    return true;
}

int CItemListModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so any valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CItemListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant CItemListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    // Folder rows have a name but no further texts; value() gives an empty string for their other
    // columns.
    case Qt::EditRole: return row.texts.value(index.column());
    case RowDataRole: return row.data;
    case ImageRole: return index.column() == 0 ? QVariant(row.image) : QVariant();
    case CutRole: return row.cut;
    case Qt::ForegroundRole:
        if (row.cut)
            return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::TextAlignmentRole:
        // Cells take the alignment of their heading, so the two cannot drift apart.
        return headerData(index.column(), Qt::Horizontal, role);
    default: return {};
    }
}

QVariant CItemListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section];
    if (role == Qt::TextAlignmentRole) {
        const bool right = IsItemsListing() && m_nKind == KindSieve && section == 1;
        return int((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags CItemListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Folder rows are included: their names can be edited in place as well.
    if (index.isValid() && index.column() == 0 && IsItemsListing())
        flags |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    return flags;
}

bool CItemListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The column is not looked at, since flags makes only the name column editable. When Rename
    // refuses, the view goes on showing the old text.
    return role == Qt::EditRole && index.isValid() && Rename(index.row(), value.toString());
}
