/*
 * Keeps the grid of sieves for a sample, a mix or a specification, and compares values with the
 * limits of the chosen specification. Refresh notices and a newly chosen specification both end in
 * Refill, which remembers the user's row, scroll position and dragged widths, has FillGrid write
 * the cells and then puts them back. Limits are fractions, and a negative one means no limit on
 * that side. Keys, double clicks and menu entries are handed to the editor's frame; the pane does
 * not change the item itself. Widths go to the profile on destruction, from the columns the grid
 * then has.
 */
#include "panes/CSizeDockGridBar.h"

#include "model/CItemArray.h"
#include "model/CMix.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "panes/CAutoWidthCombo.h"
#include "panes/CFlexGrid.h"
#include "panes/IEditItemFrame.h"
#include "panes/Twips.h"
#include "panes/ItemGrading.h"
#include "panes/PaneCommands.h"
#include "platform/CNumberText.h"
#include "platform/CProfile.h"
#include "platform/ui/CCommandTable.h"
#include "platform/ui/CDialogData.h"
#include "platform/ui/CKivNotice.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// Absolute, in the fractions the limits use: 1e-5 is 0.001 of a percentage point.
constexpr double kLimitTolerance = 1e-5;
const QString kGridView = QStringLiteral("GridView");
const QString kShowConstit = QStringLiteral("ShowConstit");
// StoreWidths finds the column by this text, so it must equal the heading the fill writes.
const QString kPassingHeading = QStringLiteral("% Passing");

} // namespace

CSizeDockGridBar::CSizeDockGridBar(const QString& title, int barId, QWidget* parent)
    : CSizeDockFlexBar(title, barId, QStringLiteral("gradingGrid"), ID_COPY_GRADING, parent)
{
    // A grid of no columns tells the first fill, which reads the widths.
    Grid().SetCols(0);
    // Any stored number above 0 counts as on and any below as off: 5 becomes 1, -1 becomes 0.
    m_bShowConstit = std::clamp(CProfile::GetInt(kGridView, kShowConstit, 0), 0, 1) != 0;
    connect(&Grid(), &CFlexGrid::DblClick, this, &CSizeDockGridBar::OnDblClickGrid);
    connect(&Grid(), &CFlexGrid::KeyUp, this, &CSizeDockGridBar::OnKeyUpGrid);
}

CSizeDockGridBar::~CSizeDockGridBar()
{
    // The grid is a child widget, which the base destructors delete, so its widths have to be read
    // here.
    StoreWidths();
    CProfile::WriteInt(kGridView, kShowConstit, m_bShowConstit ? 1 : 0);
}

// --- the refill frame -----------------------------------------------------------------

void CSizeDockGridBar::Refill()
{
    CItem* item = GetItem();
    if (!item)
        return;
    CFlexGrid& grid = Grid();
    const int row = grid.GetRow();
    // Zero columns mean that the grid has not been filled yet.
    const int cols = grid.GetCols();
    // Writing through the current cell scrolls to it: the user's scroll
    // position comes back, so a refill (every pass of a real-time fit)
    // keeps in view what was looked at.
    QScrollBar* across = grid.Table()->horizontalScrollBar();
    QScrollBar* down = grid.Table()->verticalScrollBar();
    const int acrossAt = across->value();
    const int downAt = down->value();
    const QSize needsBefore = ContentNeeds();
    QHash<QString, int> chosen; // the widths the user dragged, by heading
    // Column numbers shift as columns come and go, so the heading identifies a width: "% Passing"
    // moves right when a mix shows its constituents. Should two columns share a heading, the later
    // one's width counts for both.
    for (int c = 0; c < cols; ++c)
        if (grid.IsColWidthChosen(c))
            chosen.insert(grid.GetTextMatrix(0, c), grid.GetColWidth(c));
    grid.SetRedraw(false);
    FillGrid(*item, cols == 0);
    // Only the first pass shows how many columns there are. The second fills again with widths
    // read from the profile, and the widths dragged since then are laid over them.
    if (cols != 0 && grid.GetCols() > cols) {
        // A column came (the specification's): it gets its width, the
        // others keep the widths the user gave them; the rest are measured
        // from their texts again.
        FillGrid(*item, true);
        for (int c = 0; c < grid.GetCols(); ++c)
            if (const auto kept = chosen.constFind(grid.GetTextMatrix(0, c)); kept != chosen.cend())
                grid.SetChosenColWidth(c, *kept);
    }
    grid.FitColWidthsToText();
    // The first fill has no earlier contents to compare with, so it asks for no room.
    if (cols != 0)
        ShowNeeds(needsBefore);
    // Back to the user's cell before the drawing comes on, so the table's
    // current cell (and with it the scroll position) moves at most once.
    if (row >= 0 && row < grid.GetRows())
        grid.SetRow(row);
    grid.SetCol(0);
    grid.SetRedraw(true);
    // Set after the current cell is back, since moving that cell can scroll. A scroll bar limits
    // the value to its range, so a grid that became shorter ends up at its end.
    across->setValue(acrossAt);
    down->setValue(downAt);
}

CItemArray CSizeDockGridBar::ListedSieves(const CItemArray& own) const
{
    CItemArray sieves(own);
    if (CSpec* spec = GetSelectedSpec())
        sieves.Append(spec->GetSieves());
    // Sorted after the specification's sieves are added, so that they fall among the item's own.
    // All this happens on a copy; the list passed in keeps its order.
    sieves.SortBySize(true);
    return sieves;
}

void CSizeDockGridBar::SetHeading(int col, const QString& text, int colAlignment,
                                  int cellAlignment)
{
    CFlexGrid& grid = Grid();
    grid.SetTextMatrix(0, col, text);
    grid.SetColAlignment(col, colAlignment);
    // A negative cell alignment leaves the heading cell to its column's. Setting one moves the
    // current cell to row 0, which Refill undoes after the fill.
    if (cellAlignment >= 0) {
        grid.SetRow(0);
        grid.SetCol(col);
        grid.SetCellAlignment(cellAlignment);
    }
}

void CSizeDockGridBar::ReadWidth(const QString& section, const char* key, int col,
                                 int defaultTwips)
{
    ReadColWidth(section, QString::fromLatin1(key), col, defaultTwips);
}

void CSizeDockGridBar::SetSpecCell(int row, int col, int32_t sieveId, double value,
                                   uint32_t fore, int alignment)
{
    CSpec* spec = GetSelectedSpec();
    const int s = spec ? spec->IndexOfSieve(sieveId) : -1;
    // No specification, or one that does not list this sieve: the cell is blanked, so nothing from
    // an earlier fill remains.
    if (s == -1) {
        SetCell(row, col, QString(), fore, kWhite, alignment);
        return;
    }
    const double lower = spec->GetSieveMin(s);
    const double upper = spec->GetSieveMax(s);
    // A two-sided limit with an upper limit of 0 has never constrained
    // anything: no text, and within.
    const bool emptyBand = lower >= 0.0 && upper == 0.0;
    // NaN is tested first because its comparisons are false, which would colour a missing value as
    // outside. The limit's text still shows beside it. Limits 0 and 0 count as an empty band,
    // whereas -1 and 0 are a real upper limit of zero.
    const uint32_t back = std::isnan(value)      ? kWhite
                        : emptyBand || IsWithin(value, lower, upper) ? kWithin
                                                                     : kOutside;
    SetCell(row, col, emptyBand ? QString() : LimitText(lower, upper), fore, back, alignment);
}

// --- limits and numbers ----------------------------------------------------------------

QString CSizeDockGridBar::LimitText(double lower, double upper)
{
    // Both limits given make a band, in either order: 0.10 and 0.05 read as 5 to 10 percent. With
    // 0.10 and -1 the text is a lower limit alone, with -1 and 0.10 an upper one, and with two
    // negatives it is empty.
    if (lower >= 0.0 && upper >= 0.0) {
        if (lower > upper)
            std::swap(lower, upper);
        return QStringLiteral("%1% - %2%").arg(CNumberText::Significant(lower * 100.0), CNumberText::Significant(upper * 100.0));
    }
    if (lower >= 0.0)
        return QStringLiteral("> %1%").arg(CNumberText::Significant(lower * 100.0));
    if (upper >= 0.0)
        return QStringLiteral("< %1%").arg(CNumberText::Significant(upper * 100.0));
    return QString();
}

bool CSizeDockGridBar::IsWithin(double value, double lower, double upper)
{
    if (lower >= 0.0 && upper >= 0.0 && lower > upper)
        std::swap(lower, upper);
    return (lower < 0.0 || value >= lower - kLimitTolerance)
        && (upper < 0.0 || value <= upper + kLimitTolerance);
}

QString CSizeDockGridBar::FluidLimitText(double lower, double upper, int basis)
{
    const QString text = LimitText(lower, upper);
    // Without limits there is nothing to qualify, so the basis is not shown alone.
    if (text.isEmpty())
        return text;
    return text + (basis == 0 ? QStringLiteral(" of Total") : QStringLiteral(" of Solids"));
}

// Unlike IsWithin, this is false when neither limit is set: a share of 0.3 against -1 and -1 is
// within there but not here.
bool CSizeDockGridBar::IsFluidWithin(double share, double lower, double upper)
{
    return (lower >= 0.0 || upper >= 0.0) && IsWithin(share, lower, upper);
}

// --- the chosen specification ------------------------------------------------------------

bool CSizeDockGridBar::HasSpec() const
{
    return GetSelectedSpec() != nullptr;
}

// Looked up from the item and the index on each call, so no specification pointer is held between
// calls.
CSpec* CSizeDockGridBar::GetSelectedSpec() const
{
    return GetChosenSpec(GetItem(), m_nSpecIndex);
}

void CSizeDockGridBar::FillSpecCombo()
{
    IEditItemFrame* frame = GetEditItemFrame();
    CItem* item = GetItem();
    CAutoWidthCombo* combo = frame ? frame->GetSpecCombo() : nullptr;
    if (!item || !item->HasGrading() || !combo)
        return;
    // Filling is not the user's choice: no selection notice.
    const QSignalBlocker blocker(combo);
    combo->clear();
    // An entry's data, not its position, is the index into the item's list: the first
    // specification stands at position 1 and carries 0, and -1 stands for none.
    combo->addItem(QStringLiteral("<No Specification>"), -1);
    combo->setCurrentIndex(0);
    // An item that is neither a sample nor a mix leaves this list empty and the combo with its
    // first entry only.
    CItemArray specs;
    if (auto* sample = dynamic_cast<CSample*>(item))
        specs = sample->GetSpecs();
    else if (auto* mix = dynamic_cast<CMix*>(item))
        specs = *mix->GetSpecList();
    for (int i = 0; i < specs.GetSize(); ++i)
        combo->addItem(specs.GetAt(i)->GetName(), i);
}

// --- notices ----------------------------------------------------------------------------

bool CSizeDockGridBar::event(QEvent* event)
{
    if (event->type() == WM_KIV_SELECTSPEC) {
        m_nSpecIndex = static_cast<CKivNotice*>(event)->Second();
        // Done at once, even in a hidden pane, whereas the base may put off a refresh notice until
        // the pane shows.
        Refill();
        return true;
    }
    return CSizeDockBar::event(event);
}

// The flags are ignored: a refresh of values only rebuilds the grid too.
void CSizeDockGridBar::OnItemChanged(int)
{
    Refill();
}

// --- the user's actions ---------------------------------------------------------------------

bool CSizeDockGridBar::IsSieveRowEditable() const
{
    // Rows of sieves carry row data of 0 or more; having no current row gives -1. The two handlers
    // below use the editor and the item unchecked on the strength of this test: the base's
    // IsReadOnly is true without an editor, and an override has to keep that.
    return !IsReadOnly() && GetItem() && GetSelectedRowData() >= 0;
}

void CSizeDockGridBar::OnDblClickGrid()
{
    // A mix's sieves have nothing to edit.
    if (IsSieveRowEditable() && GetItem()->GetKind() != KindMix)
        GetEditItemFrame()->EditSelectedSieve();
}

void CSizeDockGridBar::OnKeyUpGrid(int keyCode, int)
{
    if (!IsSieveRowEditable())
        return;
    // Removal is open to a mix as well, while key 13 goes through OnDblClickGrid and its test for
    // a mix.
    if (keyCode == 8 || keyCode == 0x2E)
        GetEditItemFrame()->RemoveSieve();
    else if (keyCode == 13)
        OnDblClickGrid();
}

QMenu* CSizeDockGridBar::CreateContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("gridMenu"));
    IEditItemFrame* frame = GetEditItemFrame();
    CItem* item = GetItem();
    // The caller still gets a menu, with no entries.
    if (!frame || !item)
        return menu;
    CCommandTable& commands = frame->Commands();
    // Brings the commands' states up to date before their actions are put in the menu.
    commands.UpdateActions();
    const uint8_t kind = item->GetKind();
    const bool sieveRow = GetSelectedRowData() >= 0;
    QString name = Grid().GetTextMatrix(Grid().GetRow(), 0);
    // A menu takes a single ampersand as the mark of a shortcut letter, so a sieve named A&B is
    // written A&&B to read correctly.
    name.replace(u'&', QStringLiteral("&&"));
    // An entry naming the sieve, acting as the editor's command.
    const auto addNamed = [&](int id, const QString& text) { AddNamedEntry(*menu, commands, id, text); };
    // The part after the tab only displays the key; the key itself is handled in OnKeyUpGrid.
    if (sieveRow && kind == KindSample)
        addNamed(ID_EDIT_MASS_RETAINED,
                 tr("&Edit Mass Retained for '%1' sieve...\tReturn").arg(name));
    if (sieveRow && kind == KindSpec)
        addNamed(ID_EDIT_SIEVE_SPEC, tr("&Edit Specification for '%1' sieve...\tReturn").arg(name));
    // Adding an action to a menu does not hand over its ownership, so the editor's actions outlive
    // the menu.
    menu->addAction(commands.Action(ID_ADD_SIEVE));
    if (sieveRow)
        addNamed(ID_REMOVE_SIEVE, tr("&Remove '%1' sieve...\tDel").arg(name));
    menu->addSeparator();
    menu->addAction(commands.Action(ID_CHOOSE_SIEVES));
    menu->addSeparator();
    if (kind == KindMix) {
        menu->addAction(commands.Action(ID_SHOW_CONSTITUENTS));
        menu->addSeparator();
    }
    menu->addAction(commands.Action(ID_COPY_GRADING));
    return menu;
}

void CSizeDockGridBar::closeEvent(QCloseEvent* event)
{
    // Written on closing as well as on destruction; the widths wait for the destructor.
    CProfile::WriteInt(kGridView, kShowConstit, m_bShowConstit ? 1 : 0);
    CSizeDockBar::closeEvent(event);
}

// --- widths -------------------------------------------------------------------------------------

void CSizeDockGridBar::StoreWidths()
{
    CItem* item = GetItem();
    if (!item)
        return;
    const CFlexGrid& grid = Grid();
    const int cols = grid.GetCols();
    const auto store = [&](const QString& section, const char* key, int col) {
        // Columns the grid does not have are skipped, so a grid that was never filled stores
        // nothing.
        if (cols >= col + 1)
            StoreColWidth(section, QString::fromLatin1(key), col);
    };
    switch (item->GetKind()) {
    case KindSample: {
        const QString section = QStringLiteral("SampleGridBar");
        // n is the column of "ColRet". With the mass column the last three stand at 2, 3 and 4,
        // without it at 1, 2 and 3; these positions must match those the fill uses.
        int n = 1;
        store(section, "ColName", 0);
        if (!static_cast<CSample*>(item)->IsPresieved()) {
            n = 2;
            store(section, "ColMass", 1);
        }
        store(section, "ColRet", n);
        store(section, "ColPass", n + 1);
        if (HasSpec())
            store(section, "ColSpec", n + 2);
        break;
    }
    case KindMix:
        if (cols >= 2) {
            // "% Passing" follows the constituent columns when they show.
            int pass = 1;
            // Stops at the last column even if no heading matches. With five columns, of which 1
            // to 3 are constituents, pass ends at 4; the constituents' own widths are not stored.
            while (pass < cols - 1 && grid.GetTextMatrix(0, pass) != kPassingHeading)
                ++pass;
            store(QStringLiteral("MixGridBar"), "ColName", 0);
            store(QStringLiteral("MixGridBar"), "ColPass", pass);
        }
        break;
    // Each kind has a section of its own, so the same key holds a separate width for each.
    case KindSpec:
        if (cols >= 2) {
            store(QStringLiteral("SpecGridBar"), "ColName", 0);
            store(QStringLiteral("SpecGridBar"), "ColSpec", 1);
        }
        break;
    default:
        break;
    }
}
