/*
 * Shows one listing of the model in two views, a tree view for Details and a list view for the
 * other three styles. Both share one model and one selection, so the selected rows stay selected
 * when the style changes. FillList loads a node into the model and has columns and icon cells
 * measured from the names; m_bFilling is set meanwhile, so that widths set by code are not stored
 * as the user's. The selection getters turn rows into items or folders for the rename, open and
 * menu code.
 */
#include "shell/CRightList.h"

#include "db/CDataSources.h"
#include "editors/CEditItemFrame.h"
#include "platform/CProfile.h"
#include "platform/ui/CDialogRunner.h"
#include "platform/ui/CKivIcons.h"
#include "shell/CEditorCloseRoad.h"
#include "shell/CItemListModel.h"
#include "shell/CLeftView.h"
#include "shell/ContextNewEntry.h"
#include "shell/dialogs/CManageReqdFieldsDlg.h"
#include "shell/ExplorerCommands.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kWidthSection = QStringLiteral("CRightList");
const QString kSettings = QStringLiteral("Settings");
const QString kViewStyle = QStringLiteral("ViewStyle");
constexpr int kDefaultWidth = 150;
constexpr int kSchema200 = 0x20000;

// The image of column 0 from the item strip, at the size the view asks.
class CItemImageDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant image = index.data(CItemListModel::ImageRole);
        // An index without an image keeps the plain style option. The decoration feature has to be
        // set along with the icon, since the style draws no icon without it.
        if (image.isValid()) {
            option->icon = CKivIcons::ItemIcon(image.toInt());
            option->features |= QStyleOptionViewItem::HasDecoration;
        }
    }
};

} // namespace

// The initializers follow the order of the members in the class: the selection needs the model,
// and both views need the stack as their parent.
CRightList::CRightList(QWidget* parent)
    : QWidget(parent)
    , m_model(new CItemListModel(this))
    , m_selection(new QItemSelectionModel(m_model, this))
    , m_stack(new QStackedWidget(this))
    , m_details(new QTreeView(m_stack))
    , m_icons(new QListView(m_stack))
{
    setObjectName(QStringLiteral("rightList"));
    m_details->setObjectName(QStringLiteral("detailsView"));
    m_icons->setObjectName(QStringLiteral("iconView"));
    for (QAbstractItemView* view : { static_cast<QAbstractItemView*>(m_details),
                                     static_cast<QAbstractItemView*>(m_icons) }) {
        view->setModel(m_model);
        // Has to follow setModel, which gives the view a new selection model of its own and would
        // undo the sharing.
        view->setSelectionModel(m_selection);
        view->setItemDelegate(new CItemImageDelegate(view));
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setEditTriggers(QAbstractItemView::EditKeyPressed);
        // With this policy a view leaves the request to its parent, so it arrives at
        // contextMenuEvent of the list whichever view is shown.
        view->setContextMenuPolicy(Qt::NoContextMenu);
        m_stack->addWidget(view);
    }
    m_details->setRootIsDecorated(false);
    m_details->setUniformRowHeights(true);
    m_details->setAllColumnsShowFocus(true);
    m_details->setIconSize(CKivIcons::kSmallItemSize);
    m_details->header()->setSectionsMovable(true);
    m_details->header()->setStretchLastSection(false);
    m_details->header()->setSectionsClickable(true);
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setMovement(QListView::Static);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    connect(m_details->header(), &QHeaderView::sectionClicked, m_model, &CItemListModel::Sort);
    // The column is the logical index, so a column the user has moved still stores its width under
    // its own key. Widths set by LoadColumnWidths raise this signal too.
    connect(m_details->header(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!m_bFilling)
            StoreColumnWidth(column, width);
    });
    connect(m_selection, &QItemSelectionModel::selectionChanged, this, &CRightList::SelectionChanged);
    connect(m_model, &CItemListModel::FolderRenamed, this, [this](uint8_t ds, uint8_t kind) {
        if (m_pLeftView)
            m_pLeftView->FillFolders(ds, kind);
    });
    connect(m_model, &CItemListModel::ItemRenamed, this, &CRightList::OnStoredHeaderChanged);
    // A renamed row's name is measured as a refill measures it.
    connect(m_model, &CItemListModel::dataChanged, this, &CRightList::MeasureColumns);
    // The mask brings any stored number into the four styles: 6 becomes 2, SmallIcons. The list is
    // still empty here, so the icon cell is measured again by the fill that follows.
    SetViewStyle(CProfile::GetInt(kSettings, kViewStyle, Details) & 3);
    FillList(0, 0, 0);
    ConnectHub();
}

CRightList::~CRightList()
{
    // The list owns the open editors. Each is hidden before it goes: the
    // main window, being destroyed around the list, looks at every shown
    // top-level window as its own closes.
    for (CEditItemFrame* editor : std::as_const(m_openFrames)) {
        editor->hide();
        delete editor;
    }
}

QAbstractItemView* CRightList::CurrentView() const
{
    // The stack holds only the two item views added in the constructor, so the cast holds.
    return static_cast<QAbstractItemView*>(m_stack->currentWidget());
}

void CRightList::FillList(uint8_t ds, uint8_t kind, uint8_t group)
{
    // Set before the model is filled, so that a resize the header reports during the fill is not
    // stored either.
    m_bFilling = true;
    setUpdatesEnabled(false);
    m_model->Fill(ds, kind, group, !m_bCopyMode);
    MeasureColumns();
    setUpdatesEnabled(true);
    m_bFilling = false;
}

// The rollback restores the flag's earlier value instead of clearing it: within FillList it stays
// set until the fill is over, and after a dataChanged outside a fill it is false again.
void CRightList::MeasureColumns()
{
    // The widths set here are not the user's to store.
    const QScopedValueRollback measuring(m_bFilling, true);
    LoadColumnWidths();
    if (m_nViewStyle != Details)
        m_icons->setGridSize(IconGridSize());
}

void CRightList::SelectRowTakingFocus()
{
    // As the tree's node, the row that has the keyboard is the one Return
    // opens: the current row, or the first.
    if (m_model->rowCount() == 0 || m_selection->hasSelection())
        return;
    const QModelIndex current = m_selection->currentIndex();
    // Rows extends the selection over all columns. GetSelectedRows depends on that, as
    // selectedRows leaves out a row that is selected only in part.
    m_selection->setCurrentIndex(current.isValid() ? current : m_model->index(0, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CRightList::Refill()
{
    FillList(GetDataSource(), GetKind(), GetGroup());
}

uint8_t CRightList::GetDataSource() const
{
    return m_model->GetDataSource();
}

uint8_t CRightList::GetKind() const
{
    return m_model->GetKind();
}

uint8_t CRightList::GetGroup() const
{
    return m_model->GetGroup();
}

QList<int> CRightList::GetSelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_selection->selectedRows())
        rows << index.row();
    // The selection model gives rows in no promised order; callers that take the first one expect
    // the topmost.
    std::sort(rows.begin(), rows.end());
    return rows;
}

CItemArray CRightList::GetSelectedItems() const
{
    CItemArray items;
    // Outside an items listing a row's data is the number of a source or a kind, not an item id.
    if (!m_model->IsItemsListing())
        return items;
    for (int row : GetSelectedRows())
        if (!m_model->IsFolderRow(row))
            items.Add(GetDataSource(), GetKind(), m_model->RowData(row));
    return items;
}

CItemGroupArray CRightList::GetSelectedFolders() const
{
    CItemGroupArray folders;
    if (!m_model->IsItemsListing())
        return folders;
    // A folder row holds its folder number negated, which tells it from an item id: -7 stands for
    // folder 7.
    for (int row : GetSelectedRows())
        if (m_model->IsFolderRow(row))
            folders.Add(GetDataSource(), GetKind(), uint8_t(-m_model->RowData(row)));
    return folders;
}

void CRightList::SelectAll()
{
    CurrentView()->selectAll();
}

void CRightList::LoadColumnWidths()
{
    // A stored width wins over the default, though DefaultWidth is worked out in either case, as
    // it is an argument of the call. The mask keeps the width from being negative.
    for (int column = 0; column < m_model->columnCount(); ++column)
        m_details->setColumnWidth(
            column, CProfile::GetInt(kWidthSection, m_model->ColumnWidthKey(column), DefaultWidth(column)) & 0xFFFF);
}

int CRightList::DefaultWidth(int column) const
{
    // The names are what the list is read by: their column fits the
    // longest one (with its image) unless the user set a width.
    if (column != 0)
        return kDefaultWidth;
    const QFontMetrics metrics(m_details->font());
    int widest = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(m_model->index(row, 0).data().toString()));
    // With an 18 px image and a 4 px blank, a longest name of 200 px gives 200 + 18 + 16 = 234,
    // while short names still get 150.
    return std::max(kDefaultWidth, widest + CKivIcons::kSmallItemSize.width() + 4 * metrics.horizontalAdvance(u' '));
}

void CRightList::StoreColumnWidth(int column, int width)
{
    CProfile::WriteInt(kWidthSection, m_model->ColumnWidthKey(column), width);
}

// Changes only what is shown and writes nothing to the profile. The style is assigned first
// because IconGridSize reads it. The cell is measured here as well as in MeasureColumns, which
// leaves it alone while Details is shown.
void CRightList::SetViewStyle(int style)
{
    m_nViewStyle = style & 3;
    if (m_nViewStyle == Details) {
        m_stack->setCurrentWidget(m_details);
        return;
    }
    const bool large = m_nViewStyle == LargeIcons;
    // The large image stands above its label, the small one beside it.
    m_icons->setViewMode(large ? QListView::IconMode : QListView::ListMode);
    m_icons->setIconSize(large ? CKivIcons::kLargeItemSize : CKivIcons::kSmallItemSize);
    // Icons run left to right; the list runs top to bottom; both wrap.
    m_icons->setFlow(m_nViewStyle == List ? QListView::TopToBottom : QListView::LeftToRight);
    m_icons->setWrapping(true);
    m_icons->setWordWrap(large);
    m_icons->setTextElideMode(Qt::ElideNone);
    m_icons->setGridSize(IconGridSize());
    m_stack->setCurrentWidget(m_icons);
}

QSize CRightList::IconGridSize() const
{
    // One cell fits the longest name of the listing whole: beside its
    // image on one line, or wrapped below the large image in a column of
    // a few words.
    const QFontMetrics metrics(m_icons->font());
    int widest = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(m_model->index(row, 0).data().toString()));
    constexpr int kMargin = 12;
    // The cell holds the image, the name and a margin on both sides: a longest name of 100 px
    // beside an 18 px image gives 18 + 100 + 24 = 142.
    if (m_nViewStyle != LargeIcons)
        return { CKivIcons::kSmallItemSize.width() + widest + 2 * kMargin,
                 std::max(CKivIcons::kSmallItemSize.height(), metrics.height()) + 6 };
    // A longest name of 60 px would give 72 and is raised to 96; one of 300 px is held at 200, and
    // its text then wraps within 188.
    const int width = std::clamp(widest + kMargin, 96, 200);
    int lines = 1;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QRect text = metrics.boundingRect(QRect(0, 0, width - kMargin, 1000),
                                                Qt::AlignHCenter | Qt::TextWordWrap,
                                                m_model->index(row, 0).data().toString());
        // Rounded up to whole lines: with a line spacing of 15, a text 30 high takes 2 lines and
        // one 31 high takes 3. The tallest name sets the height of every cell.
        lines = std::max(lines, (text.height() + metrics.lineSpacing() - 1) / metrics.lineSpacing());
    }
    return { width, CKivIcons::kLargeItemSize.height() + lines * metrics.lineSpacing() + kMargin };
}

bool CRightList::CanRename() const
{
    if (!m_model->IsItemsListing() || !GetDataSources()->IsConnected(GetDataSource()))
        return false;
    int items = 0;
    int folders = 0;
    for (int row : GetSelectedRows())
        ++(m_model->IsFolderRow(row) ? folders : items);
    return (items == 1 && folders == 0) || (folders == 1 && items == 0);
}

// Does not ask CanRename: with several rows selected it edits the first item row, or the first
// folder row when no item is selected. The model's ItemRenamed and FolderRenamed signals,
// connected in the constructor, take a new name on to the open editors and the tree.
void CRightList::OnRename()
{
    if (!m_model->IsItemsListing() || !GetDataSources()->IsConnected(GetDataSource()))
        return;
    const QList<int> rows = GetSelectedRows();
    const auto item = std::find_if(rows.begin(), rows.end(),
                                   [this](int row) { return !m_model->IsFolderRow(row); });
    const int row = item != rows.end() ? *item : rows.value(0, -1);
    if (row < 0)
        return;
    CurrentView()->setFocus();
    CurrentView()->edit(m_model->index(row, 0));
}

bool CRightList::CanChooseFields() const
{
    CDataSources& sources = *GetDataSources();
    const uint8_t ds = GetDataSource();
    const uint8_t kind = GetKind();
    // Source 0 is the listing of the sources themselves, so it is ruled out before a schema
    // version is asked for.
    return ds != 0 && sources.GetSchemaVersion(ds, false) >= kSchema200 && sources.IsConnected(ds)
           && kind >= 1 && kind <= 3;
}

void CRightList::OnChooseFields()
{
    if (!GetDataSources()->EnsureConnected(GetDataSource()))
        return;
    CManageReqdFieldsDlg dialog;
    dialog.SetItemKind(GetDataSource(), GetKind());
    if (CDialogRunner::Run(dialog) == QDialog::Accepted)
        Refill();
}

// The menu shows the action the command source returns, not a copy, so its text, enabled state and
// handling come with it. Without a source, or when it returns null, the entry is left out.
void CRightList::AddCommand(QMenu& menu, int id)
{
    if (QAction* action = m_commandAction ? m_commandAction(id) : nullptr)
        menu.addAction(action);
}

void CRightList::contextMenuEvent(QContextMenuEvent* event)
{
    QPoint at = event->globalPos();
    // A menu asked for by the keyboard has no useful mouse position, so it opens near the list's
    // top left corner.
    if (event->reason() != QContextMenuEvent::Mouse)
        at = mapToGlobal(QPoint(5, 5));
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("listContextMenu"));
    QMenu* view = menu.addMenu(QStringLiteral("&View"));
    for (int id : { ID_VIEW_LARGEICON, ID_VIEW_SMALLICON, ID_VIEW_LIST, ID_VIEW_DETAILS })
        AddCommand(*view, id);
    menu.addSeparator();
    for (int id : { ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_DELETE, ID_EDIT_RENAME })
        AddCommand(menu, id);
    menu.addSeparator();
    AddCommand(menu, ID_EDIT_SELECT_ALL);
    menu.addSeparator();
    AddCommand(menu, ID_EDIT_REFRESH);
    menu.addSeparator();
    AddCommand(menu, ID_FILE_PROPERTIES);

    // The creation entry of the kind shown, or of the first selected row
    // of the kinds listing.
    const uint8_t ds = GetDataSource();
    uint8_t kind = GetKind();
    const QList<int> rows = GetSelectedRows();
    // In the kinds listing a row's data is its kind number. With nothing selected there the kind
    // stays 0 and no creation entry is added.
    if (ds != 0 && kind == 0 && !rows.isEmpty())
        kind = uint8_t(m_model->RowData(rows.first()));
    if (ds != 0 && GetDataSources()->IsConnected(ds) && kind >= 1 && kind <= 5) {
        if (QAction* command = m_commandAction ? m_commandAction(NewCommandFor(kind).id) : nullptr)
            InsertContextNewEntry(menu, command, kind);
    }
    if (m_model->IsItemsListing() && !GetSelectedItems().IsEmpty()) {
        // The menu owns this action and is itself local, so the action and its connection go when
        // the method returns; exec blocks until then.
        QAction* open = new QAction(QStringLiteral("&Open..."), &menu);
        open->setObjectName(QStringLiteral("command171"));
        open->setEnabled(CanOpenItems());
        connect(open, &QAction::triggered, this, &CRightList::OnOpenSelected);
        // Inserted before whatever stands first by now, so it comes out on top, above the View
        // submenu and any creation entry. Without entries value(0) is null, and insertAction then
        // appends.
        menu.insertAction(menu.actions().value(0), open);
    }
    menu.exec(at);
}
