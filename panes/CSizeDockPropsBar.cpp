/*
 * Lists a mix's constituents with a slider, a percentage and check boxes, and writes the user's
 * changes back to the mix. Row number and constituent index are the same number throughout, which
 * holds as long as Refill runs after constituents are added, removed or reordered. A pulled or
 * clicked slider goes through SetProportionFromSlider, which spreads the new proportion over the
 * mix, notifies the other views and updates the rows in place. FitColumns shares out the width,
 * and m_bFitting tells its own resizing from a border the user dragged.
 */
#include "panes/CSizeDockPropsBar.h"

#include "model/CMix.h"
#include "panes/CColourSliderCtrl.h"
#include "panes/ColorRef.h"
#include "panes/IEditItemFrame.h"
#include "panes/PaneCommands.h"
#include "panes/SpreadProportion.h"
#include "panes/TextPixels.h"
#include "panes/Twips.h"
#include "platform/CNumberText.h"
#include "platform/ui/CCommandTable.h"
#include "platform/ui/CContextHelp.h"
#include "platform/ui/CDialogRunner.h"
#include "platform/ui/CKivIcons.h"
#include "platform/ui/CKivNotice.h"
#include "platform/ui/EditorKey.h"

#include <QColorDialog>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace {

// The slider column's least width, so a narrow pane still shows a slider.
constexpr int kMinSlider = 100;
// How near a slider's mark the pulling cursor shows, and how far in from
// the cell's ends the mark can lie.
constexpr int kCursorMargin = 5;

int ImageOf(uint8_t kind)
{
    // A sample, and any kind not named here, gets the sample picture.
    switch (kind) {
    case KindMix:
        return CKivIcons::Mixes;
    case KindFluid:
        return CKivIcons::Fluids;
    default:
        return CKivIcons::Samples;
    }
}

// A name as a menu shows it, its ampersands kept.
QString MenuName(const QString& name)
{
    // A single ampersand in a menu text marks the shortcut letter, so "Sand & Clay" becomes "Sand
    // && Clay". The copy is there because replace changes the string it is called on.
    return QString(name).replace(u'&', QStringLiteral("&&"));
}

} // namespace

CSizeDockPropsBar::CSizeDockPropsBar(QWidget* parent)
    : CSizeDockBar(QStringLiteral("Proportions"), kBarID, parent), m_list(new CMegaListCtrl(this))
{
    m_list->setObjectName(QStringLiteral("proportionsList"));
    m_list->setProperty("controlId", kListID);
    CContextHelp::SetHelpId(m_list, kHelpIdBase + unsigned(kListID));
    m_list->resize(10, 10);
    setWidget(m_list);
    // The viewport is watched rather than the list because its width is what the columns can use;
    // it also shrinks when a vertical scroll bar appears.
    m_list->viewport()->installEventFilter(this);
    connect(m_list->header(), &QHeaderView::sectionResized, this,
            [this](int col) { OnSectionResized(col); });
    connect(m_list, &CMegaListCtrl::SliderMoved, this, &CSizeDockPropsBar::OnSliderMoved);
    connect(m_list, &CMegaListCtrl::CheckBoxClicked, this, &CSizeDockPropsBar::OnCheckBoxClicked);
    connect(m_list, &CMegaListCtrl::LeftButtonDown, this, &CSizeDockPropsBar::OnListClicked);
    connect(m_list, &CMegaListCtrl::CellDoubleClicked, this,
            &CSizeDockPropsBar::OnCellDoubleClicked);
}

CMix* CSizeDockPropsBar::GetMix() const
{
    // Null without an item and also for an item that is not a mix, so callers test the result
    // before they use it.
    return dynamic_cast<CMix*>(GetItem());
}

// --- columns ---------------------------------------------------------------------

void CSizeDockPropsBar::SetupColumns()
{
    // Inserting columns can report section sizes; without the flag OnSectionResized would take
    // them for the user's choice. The widths of 0 are placeholders that FitColumns replaces at the
    // end.
    const QScopedValueRollback fitting(m_bFitting, true);
    m_list->InsertColumn(ColName, QStringLiteral("Name"), Qt::AlignLeft, 0);
    m_list->InsertColumn(ColProportion, QStringLiteral("Proportion"), Qt::AlignLeft, 0);
    m_list->InsertColumn(ColPercent, QStringLiteral("%"), Qt::AlignHCenter, 0);
    m_list->InsertColumn(ColExcludeFluids, QStringLiteral("Exclude Fluids"), Qt::AlignRight, 0);
    m_list->InsertColumn(ColLocked, QStringLiteral("Locked"), Qt::AlignLeft, 0);
    FitColumns();
}

int CSizeDockPropsBar::NeededWidth(int col) const
{
    // The heading is the least width for a column. The check-box columns need no more, and the
    // slider column is not asked about here: both callers give it kMinSlider as its minimum.
    int needed = HeadingPixels(*m_list->header(), m_list->headerItem()->text(col));
    if (col == ColName) // the pictures and the names as the list lays them out
        needed = std::max(needed, m_list->GetCellsWidth(col));
    else if (col == ColPercent) // the widest the proportion shows
        needed = std::max(needed, CellTextPixels(*m_list, m_list->font(), CNumberText::Percent(1.0)));
    return needed;
}

void CSizeDockPropsBar::FitColumns()
{
    // A resize of the viewport can arrive before SetupColumns has put in all the columns.
    if (m_list->GetColumnCount() != ColCount)
        return;
    const QScopedValueRollback fitting(m_bFitting, true);
    int others = 0;
    for (int col = 0; col < ColCount; ++col) {
        if (col == ColProportion)
            continue;
        // A width the user chose is left alone but still counts in the sum below.
        if (!m_chosen[size_t(col)])
            m_list->setColumnWidth(col, NeededWidth(col));
        others += m_list->columnWidth(col);
    }
    // The slider column takes what is left: with a viewport of 500 and 320 for the others it gets
    // 180. With 450 for the others only 50 would remain, so it gets kMinSlider, 100, and the
    // columns together are wider than the viewport.
    if (!m_chosen[ColProportion])
        m_list->setColumnWidth(ColProportion,
                               std::max(kMinSlider, m_list->viewport()->width() - others));
}

QAbstractItemView* CSizeDockPropsBar::RowsView() const
{
    return m_list;
}

QSize CSizeDockPropsBar::ContentNeeds() const
{
    // Room for the vertical scroll bar is counted whether or not it shows, so its coming and going
    // does not change the width asked for.
    QSize needs(2 * m_list->frameWidth() + m_list->verticalScrollBar()->sizeHint().width(),
                2 * m_list->frameWidth() + m_list->header()->sizeHint().height());
    // The slider column counts with its minimum, not with its present width. Since it grows to
    // fill the viewport, its present width would make the pane ask to keep whatever size it has.
    if (m_list->GetColumnCount() == ColCount)
        for (int col = 0; col < ColCount; ++col)
            needs.rwidth() += m_chosen[size_t(col)] ? m_list->columnWidth(col)
                            : col == ColProportion ? kMinSlider
                                                   : NeededWidth(col);
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        needs.rheight() += m_list->sizeHintForRow(row);
    // Narrower than its columns, the list shows its rows above a scroll bar.
    if (m_list->width() < needs.width())
        needs.rheight() += m_list->horizontalScrollBar()->sizeHint().height();
    return needs;
}

void CSizeDockPropsBar::OnSectionResized(int col)
{
    // FitColumns sets widths too and ends up here through the same signal. Without the flag each
    // fitted column would count as chosen and stop adapting.
    if (m_bFitting || col < 0 || col >= ColCount)
        return;
    // A border the user dragged: that width stays, and the slider column
    // takes up the difference.
    m_chosen[size_t(col)] = true;
    // Dragging the slider column's own border fixes that column as well, and from then on it no
    // longer absorbs the difference.
    FitColumns();
}

bool CSizeDockPropsBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        FitColumns();
    // The filter sits on the viewport and on the row sliders; the cast is null for the viewport.
    // During a drag the cursor is left as it is. Neither branch swallows the event, so it goes on
    // to the base class.
    if (event->type() == QEvent::MouseMove)
        if (auto* slider = qobject_cast<CColourSliderCtrl*>(watched); slider && !slider->isSliderDown())
            UpdateSliderCursor(*slider, static_cast<QMouseEvent*>(event)->position().toPoint());
    return CSizeDockBar::eventFilter(watched, event);
}

void CSizeDockPropsBar::UpdateSliderCursor(CColourSliderCtrl& slider, QPoint point)
{
    // Near the mark of an unlocked constituent the slider shows that it can
    // be pulled.
    CMix* mix = GetMix();
    // The row is found by comparing slider pointers. It stays -1 for a slider that belongs to no
    // row, which then gets the ordinary cursor.
    int row = -1;
    for (int i = 0; i < m_list->GetItemCount() && row == -1; ++i)
        if (m_list->GetSliderCtrl(i, ColProportion) == &slider)
            row = i;
    bool near = false;
    if (mix && !IsReadOnly() && row >= 0 && row < mix->GetConstituentCount() && !mix->GetLock(row)) {
        // For a slider 210 pixels wide the strip starts at 5 and is 200 wide. A proportion of 0.25
        // puts the mark at 5 + 50 = 55, so the pulling cursor shows from 50 to 60.
        const QRect strip = slider.rect().adjusted(kCursorMargin, 0, -kCursorMargin, 0);
        const int x = strip.left() + int(strip.width() * mix->GetProportion(row));
        near = strip.contains(point) && std::abs(point.x() - x) <= kCursorMargin;
    }
    if (near)
        slider.setCursor(Qt::SizeHorCursor);
    else
        slider.unsetCursor();
}

// --- rows ---------------------------------------------------------------------------

void CSizeDockPropsBar::Refill()
{
    m_bStale = false;
    CMix* mix = GetMix();
    if (!GetEditItemFrame() || !mix)
        return;
    // Taken while the old rows are still in the list, for AskForRoom at the end.
    const QSize needsBefore = ContentNeeds();
    const bool editable = !IsReadOnly();
    // Keeps the list from repainting while rows are removed and added; it is drawn once when
    // updates are turned on again.
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllItems();
    for (int i = 0; i < mix->GetConstituentCount(); ++i) {
        const double p = mix->GetProportion(i);
        const bool dry = mix->GetIsDry(i);
        const bool locked = mix->GetLock(i);
        const uint32_t colour = mix->GetColour(i);
        CItem* constituent = mix->GetConstituent(i);
        const QString name = constituent->GetName();
        const uint8_t kind = constituent->GetKind();
        const int row = m_list->InsertItem(i, name, CKivIcons::ItemIcon(ImageOf(kind)));
        m_list->SetCellText(row, ColName, tr("Double-click to open '%1'").arg(name));
        m_list->SetSlider(row, ColProportion);
        if (CColourSliderCtrl* slider = m_list->GetSliderCtrl(row, ColProportion)) {
            // Without tracking, a widget reports mouse moves only while a button is down, and the
            // cursor could not change as the pointer passes the mark.
            slider->setMouseTracking(true);
            slider->installEventFilter(this);
        }
        m_list->SetCellColour(row, ColProportion, colour);
        // The mix holds fractions and the slider runs from 0 to 100, so 0.25 becomes 25.
        // CNumberText::Percent below takes the fraction itself.
        m_list->SetSliderValue(row, ColProportion, float(p * 100.0));
        m_list->SetCellText(row, ColProportion,
                            tr("Click here to set the proportion of '%1'").arg(name));
        m_list->SetItemText(row, ColPercent, CNumberText::Percent(p));
        // A constituent that is itself a fluid gets no box for excluding fluids.
        if (kind != KindFluid)
            m_list->SetCheck(row, ColExcludeFluids, dry ? 1 : 0);
        m_list->SetCheck(row, ColLocked, locked ? 1 : 0);
        m_list->SetRowEnabled(row, editable);
    }
    // After the rows are in, because the name column is measured from the names it holds.
    FitColumns();
    m_list->setUpdatesEnabled(true);
    AskForRoom(needsBefore);
}

void CSizeDockPropsBar::UpdateRow(int row, double proportion)
{
    // Limits what is shown, not what the mix holds: a proportion of 1.0000001 appears as 100 %.
    const double p = std::clamp(proportion, 0.0, 1.0);
    m_list->SetSliderValue(row, ColProportion, float(p * 100.0));
    m_list->SetItemText(row, ColPercent, CNumberText::Percent(p));
}

void CSizeDockPropsBar::UpdateAllRows()
{
    // Writes into existing rows by constituent index, so the list must already have a row for
    // each. A change in their number or order needs Refill instead.
    CMix* mix = GetMix();
    if (!mix)
        return;
    // Each slider and percentage that changed repaints itself; the drawing
    // is left on, as turning it back on would repaint the whole list.
    for (int i = 0; i < mix->GetConstituentCount(); ++i)
        UpdateRow(i, mix->GetProportion(i));
}

int CSizeDockPropsBar::GetSelectedRow() const
{
    // Callers take a negative result as no selection.
    return m_list->GetFirstSelected();
}

void CSizeDockPropsBar::SetLock(int row, bool lock)
{
    // The box and the mix are set together so that they agree. The row is not checked here; the
    // caller must pass a valid one.
    m_list->SetCheck(row, ColLocked, lock ? 1 : 0);
    if (CMix* mix = GetMix())
        mix->SetLock(row, lock);
}

void CSizeDockPropsBar::OpenConstituent(uint8_t kind, int32_t id)
{
    IEditItemFrame* frame = GetEditItemFrame();
    CMix* mix = GetMix();
    if (IsReadOnly() || !frame || !mix)
        return;
    // The key combines the constituent's kind with the mix's data source, so the request names the
    // source the mix itself belongs to. The pane opens no window of its own.
    frame->SendToNotifyWnd(WM_KIV_OPENITEM, EditorKey(kind, mix->GetDataSource()).Value(), id);
}

double CSizeDockPropsBar::SetProportionFromSlider(int row, double target)
{
    CMix* mix = GetMix();
    IEditItemFrame* frame = GetEditItemFrame();
    // When nothing can be set the target comes back unchanged; otherwise the caller gets the
    // proportion SpreadProportion gave, which need not equal the target.
    if (!mix || !frame || row < 0 || row >= mix->GetConstituentCount())
        return target;
    const double given = SpreadProportion(*mix, row, target);
    // The values-only flag spares the receiving views a full rebuild: where this pane gets such a
    // notice it rewrites sliders and percentages and keeps its rows.
    frame->PostToViews(WM_KIV_REFRESHVIEWS, 0, CKivNotice::RefreshValuesOnly, this);
    // Every row is read back from the mix, since giving one constituent more can take from the
    // others.
    UpdateAllRows();
    return given;
}

// --- notices and the list's events ------------------------------------------------------

bool CSizeDockPropsBar::event(QEvent* event)
{
    if (event->type() != WM_KIV_REFRESHVIEWS)
        return CSizeDockBar::event(event);
    const int flags = static_cast<CKivNotice*>(event)->Second();
    // A hidden pane just notes that it is out of date, unless the notice insists on hidden panes.
    // The kind of notice is not kept, so OnVisibleAgain does a full Refill, which covers both
    // kinds.
    if (!IsVisible() && !(flags & CKivNotice::RefreshHiddenPanes)) {
        m_bStale = true;
    } else if (flags & CKivNotice::RefreshValuesOnly) {
        UpdateAllRows();
    } else {
        Refill();
    }
    return true;
}

void CSizeDockPropsBar::OnVisibleAgain()
{
    if (m_bStale)
        Refill();
}

void CSizeDockPropsBar::OnSliderMoved(int row, CMegaListCtrl::CellInfo* cell)
{
    CMix* mix = GetMix();
    if (IsReadOnly() || !mix || row >= mix->GetConstituentCount())
        return;
    // A cell comes with a movement in progress; a null cell marks its end.
    if (cell) {
        // The thumb runs from 0 to 100, so 25 gives 0.25; the clamp catches rounding at the ends.
        const double target = std::clamp(double(cell->m_fThumb) * 0.01, 0.0, 1.0);
        if (!mix->GetLock(row))
            SetProportionFromSlider(row, target);
        else
            UpdateRow(row, mix->GetProportion(row)); // a locked thumb stays put while dragged
    } else if (mix->GetLock(row)) {
        // The drag (or step) is over: a locked slider goes back.
        SetProportionFromSlider(row, mix->GetProportion(row));
    }
}

void CSizeDockPropsBar::OnCheckBoxClicked(int row, int col)
{
    CMix* mix = GetMix();
    IEditItemFrame* frame = GetEditItemFrame();
    if (IsReadOnly() || !mix || !frame || row >= mix->GetConstituentCount())
        return;
    // The box already shows the new state when this runs, so refusing the change means setting it
    // back from the mix.
    const int state = m_list->GetCheck(row, col);
    if (col == ColExcludeFluids) {
        // A running fit counts on the mix's fluids as they are.
        if (mix->IsFitRunning()) {
            m_list->SetCheck(row, col, mix->GetIsDry(row) ? 1 : 0);
            return;
        }
        mix->SetIsDry(row, state == 1);
        // Flags of 0 ask for a full refresh, because leaving fluids out changes more than the
        // proportions. A lock changes no figure, so that branch sends no notice.
        frame->PostToViews(WM_KIV_REFRESHVIEWS, 0, 0, this);
    } else if (col == ColLocked) {
        mix->SetLock(row, state == 1);
    }
}

void CSizeDockPropsBar::OnListClicked(QPoint point)
{
    CMix* mix = GetMix();
    IEditItemFrame* frame = GetEditItemFrame();
    if (!mix || !frame)
        return;
    const bool editable = !IsReadOnly();
    const int hit = m_list->RowAt(point);
    // Both counts bound the loop because the list can lag behind the mix until its next Refill.
    for (int i = 0; i < mix->GetConstituentCount() && i < m_list->GetItemCount(); ++i) {
        const uint8_t kind = mix->GetConstituent(i)->GetKind();
        // Tested before the editable check, so a click flashes the sample or mix in a read-only
        // editor too.
        if (i == hit && (kind == KindSample || kind == KindMix))
            frame->FlashConstituent(i);
        QRect cell;
        if (!editable || !m_list->GetCellRect(i, ColProportion, cell) || !cell.contains(point))
            continue;
        // A click on a locked slider changes nothing.
        if (mix->GetLock(i))
            break;
        // A click sets the proportion by its place in the cell: at x = 300 in a cell that starts
        // at 200 and is 400 wide it gives 100 / 400 = 0.25. As the cell contains the point, its
        // width is not zero and the result stays below 1.
        SetProportionFromSlider(i, double(point.x() - cell.left()) / double(cell.width()));
    }
}

void CSizeDockPropsBar::OnCellDoubleClicked(int row, int col)
{
    CMix* mix = GetMix();
    // A double-click counts in the name column alone, so quick clicks on a slider or a box do not
    // open the constituent.
    if (IsReadOnly() || !mix || col != ColName || row < 0 || row >= mix->GetConstituentCount())
        return;
    CItem* constituent = mix->GetConstituent(row);
    OpenConstituent(constituent->GetKind(), constituent->GetId());
}

// --- commands and the menu ------------------------------------------------------------------

void CSizeDockPropsBar::EditColour()
{
    CMix* mix = GetMix();
    IEditItemFrame* frame = GetEditItemFrame();
    const int row = GetSelectedRow();
    if (IsReadOnly() || !mix || !frame || row < 0 || row >= mix->GetConstituentCount())
        return;
    QColorDialog dialog(FromColorRef(mix->GetColour(row)), this);
    dialog.setObjectName(QStringLiteral("colourDialog"));
    // Leaving the dialog without accepting keeps the colour and sends no notice.
    if (CDialogRunner::Run(dialog) != QDialog::Accepted)
        return;
    mix->SetColour(row, ToColorRef(dialog.currentColor()));
    // This pane rebuilds its own rows first; the notice then tells the other views about the new
    // colour.
    Refill();
    frame->SendToViews(WM_KIV_REFRESHVIEWS, 0, 0, this);
}

void CSizeDockPropsBar::InstallCommands(CCommandTable& commands)
{
    commands.Handle(ID_EDIT_COLOUR, [this] { EditColour(); });
    commands.Handle(ID_OPEN_CONSTITUENT, [this] {
        CMix* mix = GetMix();
        const int row = GetSelectedRow();
        // The handler checks the row itself because UpdateActions leaves this command enabled even
        // without a selection.
        if (mix && row >= 0 && row < mix->GetConstituentCount())
            OpenConstituent(mix->GetConstituent(row)->GetKind(), mix->GetConstituent(row)->GetId());
    });
}

void CSizeDockPropsBar::UpdateActions(CCommandTable& commands) const
{
    const bool row = GetSelectedRow() >= 0;
    // Changing or removing needs both a selected row and an editor that is not read-only.
    const bool editable = row && !IsReadOnly();
    commands.Enable(ID_OPEN_CONSTITUENT, true);
    commands.Enable(ID_EDIT_COLOUR, editable);
    commands.Enable(ID_REMOVE_SAMPLE, editable);
    commands.Enable(ID_REMOVE_MIX, editable);
    commands.Enable(ID_REMOVE_CONSTITUENT, editable);
}

QMenu* CSizeDockPropsBar::CreateContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("proportionsMenu"));
    IEditItemFrame* frame = GetEditItemFrame();
    CMix* mix = GetMix();
    // The caller gets an empty menu rather than null, so it can show and delete the result without
    // a test.
    if (!frame || !mix)
        return menu;
    CCommandTable& commands = frame->Commands();
    // Sets the enabled states for the present selection before the entries are added.
    commands.UpdateActions();
    const int row = GetSelectedRow();
    if (row >= 0 && row < mix->GetConstituentCount()) {
        CItem* constituent = mix->GetConstituent(row);
        const QString name = MenuName(constituent->GetName());
        const uint8_t kind = constituent->GetKind();
        AddNamedEntry(*menu, commands, ID_OPEN_CONSTITUENT, tr("Open '%1'").arg(name));
        AddNamedEntry(*menu, commands, ID_EDIT_COLOUR, tr("Edit Colour for '%1'").arg(name));
        // The command depends on the kind; a fluid goes to the general ID_REMOVE_CONSTITUENT.
        const int remove = kind == KindSample ? ID_REMOVE_SAMPLE
            : kind == KindMix                 ? ID_REMOVE_MIX
                                              : ID_REMOVE_CONSTITUENT;
        AddNamedEntry(*menu, commands, remove, tr("Remove '%1'").arg(name));
        menu->addSeparator();
    }
    // These entries are the command table's own actions, so their state and handlers are those
    // used elsewhere in the editor.
    const auto add = [&](QMenu* to, int id) { to->addAction(commands.Action(id)); };
    add(menu, ID_CHOOSE_MIXES);
    add(menu, ID_CHOOSE_SAMPLES);
    add(menu, ID_CHOOSE_FLUIDS);
    menu->addSeparator();
    QMenu* adds = menu->addMenu(tr("&Add"));
    for (int id : { ID_ADD_MIX, ID_ADD_SAMPLE, ID_ADD_FLUID })
        add(adds, id);
    QMenu* removes = menu->addMenu(tr("&Remove"));
    for (int id : { ID_REMOVE_ALL_UNUSED, ID_REMOVE_NEARLY_UNUSED, ID_REMOVE_ALL_MIXES,
                    ID_REMOVE_ALL_SAMPLES, ID_REMOVE_ALL_FLUIDS, ID_REMOVE_ALL })
        add(removes, id);
    menu->addSeparator();
    add(menu, ID_UNLOCK_ALL);
    add(menu, ID_LOCK_ALL);
    QMenu* unlocks = menu->addMenu(tr("U&nlock"));
    for (int id : { ID_UNLOCK_ALL_MIXES, ID_UNLOCK_ALL_SAMPLES, ID_UNLOCK_ALL_FLUIDS })
        add(unlocks, id);
    QMenu* locks = menu->addMenu(tr("L&ock"));
    for (int id : { ID_LOCK_ALL_MIXES, ID_LOCK_ALL_SAMPLES, ID_LOCK_ALL_FLUIDS })
        add(locks, id);
    menu->addSeparator();
    add(menu, ID_FIT_TO_SPEC);
    return menu;
}

void CSizeDockPropsBar::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted before the read-only test, so that a read-only pane shows no menu and the event
    // does not travel on to the parent either.
    event->accept();
    if (IsReadOnly())
        return;
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard
        ? mapToGlobal(QPoint(5, 5))
        : event->globalPos();
    QMenu* menu = CreateContextMenu(this);
    // popup does not wait for a choice, so the menu is left to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
}
