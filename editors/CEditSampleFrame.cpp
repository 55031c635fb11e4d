#include "editors/CEditSampleFrame.h"

#include "db/CDataSources.h"
#include "editors/EditorCommands.h"
#include "editors/dialogs/CAddOtherDlg.h"
#include "editors/dialogs/CAddOtherDlgWithMass.h"
#include "editors/dialogs/CAddSieveDlg.h"
#include "editors/dialogs/CAddSieveWithMassDlg.h"
#include "editors/dialogs/CEditGrossMassDlg.h"
#include "editors/dialogs/CEditItemContentDlg.h"
#include "editors/dialogs/CEditMassRetDlg.h"
#include "editors/dialogs/CEditOtherPercDlg.h"
#include "editors/dialogs/CEditPresievedSieveDlg.h"
#include "editors/dialogs/CManageFluidsDlg.h"
#include "editors/EditorFrameworkCommands.h"
#include "model/CItemDocument.h"
#include "model/CSample.h"
#include "model/ItemContainers.h"
#include "panes/CAutoWidthCombo.h"
#include "panes/CFlexGrid.h"
#include "panes/CGradingView.h"
#include "panes/CSizeDockGridSample.h"
#include "panes/CSizeDockOthersSampleBar.h"
#include "panes/CSizeDockPie.h"
#include "panes/PaneCommands.h"
#include "platform/CNumberText.h"
#include "platform/CPrompter.h"
#include "platform/ui/CCommandTable.h"
#include "platform/ui/CDialogRunner.h"
#include "platform/ui/CKivNotice.h"
#include "res/StringTable.h"
#include "platform/UserPreferences.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned kSampleResource = 133;
constexpr unsigned kRemoveFromItem = 35477;
constexpr unsigned kSampleNoun = 34000;
constexpr unsigned kSieveNoun = 34006;
constexpr unsigned kAtLeastTwoSieves = 35523;
constexpr unsigned kNameTheSample = 35524;
constexpr unsigned kNameNotUnique = 35551;
constexpr unsigned kSievedMassNotPositive = 35553;
constexpr unsigned kInitialMassNotPositive = 35554;
// The framework's message for a field that holds no number.
constexpr unsigned kEnterNumber = 61715;
constexpr unsigned kSolidsLostBesideFluid = 61540;
constexpr unsigned kDeleteFluid = 35587;
constexpr unsigned kSubtractFluidMass = 35588;
// A fluid lighter than this has no mass to take off.
constexpr double kNoMass = 1e-5;

} // namespace

CEditSampleFrame::CEditSampleFrame(std::unique_ptr<CItemDocument> document)
    : CEditItemFrame(std::move(document), QStringLiteral("SAMPLE"), QSize(800, 600),
                     kSampleResource),
      m_pOthersBar(new CSizeDockOthersSampleBar(this)), m_pGridBar(new CSizeDockGridSample(this)),
      m_pPieBar(new CSizeDockPie(this)),
      m_costData(CPrompter::Get())
{
    setObjectName(QStringLiteral("CEditSampleFrame"));
    CreateToolBar({ ID_FILE_SAVE_ITEM, ID_FILE_DELETE_ITEM, ID_FILE_EXPORT, ID_FILE_SEND_MAIL,
                    kMenuSeparator, ID_FILE_CHOOSE_FIELDS, kMenuSeparator, ID_FILE_PRINT,
                    ID_FILE_PRINT_PREVIEW, kMenuSeparator, ID_ADD_SIEVE, ID_REMOVE_SIEVE,
                    ID_CHOOSE_SIEVES, kMenuSeparator, ID_ADD_FLUID, ID_REMOVE_FLUID,
                    ID_MOVE_FLUID_UP, ID_MOVE_FLUID_DOWN, ID_CHOOSE_FLUIDS, kMenuSeparator,
                    ID_VIEW_FLUIDS, ID_VIEW_GRADING, ID_VIEW_PIE_CHART, kMenuSeparator,
                    ID_CONTEXT_HELP });
    QMenu* edit = AddMenu(QStringLiteral("&Edit"), "editMenu", {});
    AddMenuEntry(edit, ID_COPY_FLUIDS, QStringLiteral("Copy &Fluids"));
    AddMenuEntries(edit, { ID_COPY_GRADING, ID_COPY_PIE_CHART, ID_COPY_GRAPH });
    QMenu* analysis = AddMenu(QStringLiteral("&Analysis"), "analysisMenu", {});
    AddMenuEntry(analysis, ID_CHOOSE_FLUIDS, QStringLiteral("Choose &Fluids..."));
    AddMenuEntry(analysis, ID_CHOOSE_SIEVES, QStringLiteral("Choose Sie&ves..."));
    AddMenuEntries(analysis, { ID_CHOOSE_SPECS, kMenuSeparator });
    QMenu* add = AddSubMenu(analysis, QStringLiteral("&Add"), "addMenu", {});
    AddMenuEntry(add, ID_ADD_FLUID, QStringLiteral("&Fluid...\tCtrl+Shift+F"));
    AddMenuEntry(add, ID_ADD_SIEVE, QStringLiteral("Sie&ve...\tCtrl+Shift+A"));
    AddMenuEntry(add, ID_ADD_SPEC, QStringLiteral("&Specification...\tCtrl+Shift+C"));
    CreateViewAndHelpMenus({ ID_VIEW_FLUIDS, ID_VIEW_GRADING, ID_VIEW_PIE_CHART });

    // These keys are the sample editor's alone.
    CCommandTable& c = Commands();
    c.Action(ID_ADD_SIEVE)->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+A")));
    c.Action(ID_ADD_SPEC)->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    c.Action(ID_ADD_FLUID)->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+F")));

    // One row along the bottom: fluids, grading, then the pie.
    addDockWidget(Qt::BottomDockWidgetArea, m_pOthersBar);
    AddGridBar(m_pGridBar, Qt::BottomDockWidgetArea);
    splitDockWidget(m_pOthersBar, m_pGridBar, Qt::Horizontal);
    addDockWidget(Qt::BottomDockWidgetArea, m_pPieBar);
    splitDockWidget(m_pGridBar, m_pPieBar, Qt::Horizontal);
    c.Handle(ID_ADD_SIEVE, [this] { OnAddSieve(); });
    c.Handle(ID_EDIT_MASS_RETAINED, [this] { EditSelectedSieve(); });
    c.Handle(ID_ADD_FLUID, [this] { AddFluid(); });
    c.Handle(ID_CHOOSE_FLUIDS, [this] { OnChooseFluids(); });
    c.Handle(ID_EDIT_FLUID_CONTENT, [this] { EditFluidContent(); });
    c.Handle(ID_EDIT_INITIAL_MASS, [this] { EditInitialMass(); });
    c.Handle(ID_REMOVE_FLUID, [this] { DeleteFluid(); });
    c.Handle(ID_MOVE_FLUID_UP, [this] { OnMoveFluid(-1); });
    c.Handle(ID_MOVE_FLUID_DOWN, [this] { OnMoveFluid(1); });
    c.Handle(ID_VIEW_FLUIDS, [this] { TogglePane(m_pOthersBar); });
    c.Handle(ID_VIEW_GRADING, [this] { TogglePane(m_pGridBar); });
    c.Handle(ID_VIEW_PIE_CHART, [this] { TogglePane(m_pPieBar); });
    c.Handle(ID_COPY_GRADING, [this] { CopyGridAsRtf(m_pGridBar->Grid()); });
}

CSample* CEditSampleFrame::GetSample() const
{
    return dynamic_cast<CSample*>(GetItem());
}

CItemArray* CEditSampleFrame::GetLinkedSpecs() const
{
    CSample* sample = GetSample();
    return sample ? sample->GetSpecList() : nullptr;
}

void CEditSampleFrame::UpdateActions()
{
    CEditItemFrame::UpdateActions();
    CCommandTable& c = Commands();
    const bool editable = !IsReadOnly();
    c.Enable(ID_ADD_FLUID, editable);
    c.Enable(ID_CHOOSE_FLUIDS, editable);
    c.Enable(ID_EDIT_MASS_RETAINED, editable);
    // These do nothing on a read-only frame, as they say.
    c.Enable(ID_EDIT_FLUID_CONTENT, true);
    c.Enable(ID_EDIT_INITIAL_MASS, true);
    c.Enable(ID_REMOVE_FLUID, editable && m_pOthersBar->IsVisible() && SelectedFluid() >= 0);
    c.Enable(ID_MOVE_FLUID_UP, CanMoveFluid(-1));
    c.Enable(ID_MOVE_FLUID_DOWN, CanMoveFluid(1));
    c.Enable(ID_VIEW_FLUIDS, true);
    c.Check(ID_VIEW_FLUIDS, m_pOthersBar->IsVisible());
    c.Enable(ID_VIEW_GRADING, true);
    c.Check(ID_VIEW_GRADING, m_pGridBar->IsVisible());
    c.Enable(ID_VIEW_PIE_CHART, true);
    c.Check(ID_VIEW_PIE_CHART, m_pPieBar->IsVisible());
    c.Enable(ID_COPY_GRADING, m_pGridBar->IsVisible());
}

QList<QObject*> CEditSampleFrame::Views() const
{
    return { GetGradingView(), m_pOthersBar, m_pPieBar, m_pGridBar };
}

void CEditSampleFrame::FillPanes()
{
    CEditItemFrame::FillPanes();
    m_pOthersBar->Refill();
    CKivNotice refresh(WM_KIV_REFRESHVIEWS, 0, 0);
    QCoreApplication::sendEvent(m_pPieBar, &refresh);
}

void CEditSampleFrame::ArrangePanes()
{
    // The row's height while its grids need less: the pie's room.
    constexpr int kRowHeight = 200;
    const QList<CSizeDockBar*> grids = ShownPanes({ m_pOthersBar, m_pGridBar });
    const QList<CSizeDockBar*> row = ShownPanes({ m_pOthersBar, m_pGridBar, m_pPieBar });
    // What the row may take of the height it shares with the graph.
    const int most = RoomDown(row) - BorderExtent() - LeastGraphHeight();
    // The grids side by side while the row holds them beside the pie; in a
    // narrower window the fluids stand above the grading, unless they would
    // hide rows there that side by side, beside a narrower pie, they show.
    int across = BorderExtent() * int(row.size() - 1);
    int leastAcross = across;
    for (const CSizeDockBar* pane : row) {
        across += pane->NeededSize().width();
        leastAcross += pane == m_pPieBar ? Room(*pane, Qt::Horizontal).least : pane->NeededSize().width();
    }
    const bool stacked =
        grids.size() == 2 && across > width() && (StackedNeed(grids) <= most || leastAcross > width());
    // As the grids lie now: a restored layout may have either.
    const bool wasStacked =
        grids.size() == 2 && m_pOthersBar->geometry().bottom() < m_pGridBar->geometry().top();
    if (stacked != wasStacked)
        splitDockWidget(m_pOthersBar, m_pGridBar, stacked ? Qt::Vertical : Qt::Horizontal);
    if (!stacked) {
        ArrangeRow(row, std::min(std::max(TallestNeed(row), kRowHeight), most), m_pPieBar, m_pPieBar);
        return;
    }
    // The row as high as both grids, the pie beside them.
    const QList<CSizeDockBar*> beside = ShownPanes({ m_pOthersBar, m_pPieBar });
    ResizePanes({ beside.last() }, { std::min(std::max(StackedNeed(grids), kRowHeight), most) }, Qt::Vertical);
    PaneRoom both = Room(*m_pOthersBar, Qt::Horizontal);
    const PaneRoom grading = Room(*m_pGridBar, Qt::Horizontal);
    both.needed = std::max(both.needed, grading.needed);
    both.least = std::max(both.least, grading.least);
    QList<PaneRoom> rooms{ both };
    if (beside.size() > 1)
        rooms << Room(*m_pPieBar, Qt::Horizontal, true);
    ResizePanes(beside, ShareRoom(width() - BorderExtent() * int(beside.size() - 1), rooms, int(beside.size()) - 1),
                Qt::Horizontal);
    ShareDown(grids, m_pGridBar);
}

void CEditSampleFrame::Refresh()
{
    SendToViews(WM_KIV_REFRESHVIEWS, 0, 0, nullptr);
}

// --- the cost field ------------------------------------------------------------------

QLineEdit* CEditSampleFrame::CostField() const
{
    return findChild<QLineEdit*>(QStringLiteral("costField"));
}

void CEditSampleFrame::CreateFieldControls()
{
    CEditItemFrame::CreateFieldControls();
    if (QLineEdit* cost = CostField()) {
        connect(cost, &QLineEdit::textEdited, this, [this] { OnCostChange(); });
        cost->installEventFilter(this);
    }
}

bool CEditSampleFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == CostField())
        OnCostKillFocus();
    return CEditItemFrame::eventFilter(watched, event);
}

void CEditSampleFrame::OnCostChange()
{
    CSample* sample = GetSample();
    QLineEdit* cost = CostField();
    if (IsReadOnly() || !sample || !cost)
        return;
    double value = 0.0;
    if (!m_costData.GetShownNumber(cost, value))
        value = CDialogData::ParseCost(cost->text(), GetCurrencySymbol());
    sample->SetCost(value);
}

void CEditSampleFrame::OnCostKillFocus()
{
    CSample* sample = GetSample();
    QLineEdit* cost = CostField();
    if (IsReadOnly() || !sample || !cost)
        return;
    OnCostChange();
    m_costData.SetNumber(cost, sample->GetCost(),
                         CNumberText::Cost(GetCurrencySymbol(), sample->GetCost()));
}

bool CEditSampleFrame::UpdateData(bool bSaveAndValidate)
{
    CSample* sample = GetSample();
    QLineEdit* cost = CostField();
    if (sample && cost) {
        if (bSaveAndValidate) {
            if (!IsReadOnly())
                OnCostChange();
        } else {
            m_costData.SetNumber(cost, sample->GetCost(),
                                 CNumberText::Cost(GetCurrencySymbol(), sample->GetCost()));
        }
    }
    return CEditItemFrame::UpdateData(bSaveAndValidate);
}

// --- checks -------------------------------------------------------------------------

bool CEditSampleFrame::Validate()
{
    CSample* sample = EditableSample();
    if (!sample)
        return false;
    const auto fail = [](unsigned message) {
        CPrompter::Get().MessageBox(CStringTable::Load(message), CPrompter::OK, CPrompter::Error);
        return false;
    };
    if (!ValidateName(kNameTheSample, kNameNotUnique))
        return false;
    if (sample->GetGrossMass() <= 0.0)
        return fail(kInitialMassNotPositive);
    if (sample->GetDryMass() <= 0.0)
        return fail(kSievedMassNotPositive);
    if (sample->GetSieveCount() < 2)
        return fail(kAtLeastTwoSieves);
    if (!sample->HasFiniteValues()) {
        CPrompter::Get().MessageBox(CItem::NotFiniteMessage(), CPrompter::OK, CPrompter::Error);
        return false;
    }
    return true;
}

// --- sieves ---------------------------------------------------------------------------

void CEditSampleFrame::RemoveSieve()
{
    CSample* sample = EditableSample();
    if (!sample)
        return;
    const int row = m_pGridBar->GetSelectedRowData();
    if (row < 0 || row >= sample->GetSieveCount())
        return;
    const QString question = CStringTable::Format(
        kRemoveFromItem, { CStringTable::Load(kSieveNoun).toLower(),
                           sample->GetSieve(row)->GetName(),
                           CStringTable::Load(kSampleNoun).toLower() });
    if (CPrompter::Get().MessageBox(question, CPrompter::YesNo, CPrompter::Question)
        != CPrompter::IDYES)
        return;
    // The next smaller sieve takes the mass, so what passes the others stays.
    if (row + 1 < sample->GetSieveCount())
        sample->SetMassRetained(row + 1,
                                sample->GetMassRetained(row + 1) + sample->GetMassRetained(row));
    if (sample->RemoveSieveAt(row))
        Refresh();
}

void CEditSampleFrame::OnAddSieve()
{
    CSample* sample = EditableSample();
    if (!sample)
        return;
    if (sample->IsPresieved()) {
        // Any number of sieves, with no mass yet.
        CAddSieveDlg dialog(this);
        if (RunAddDialog(dialog, [sample](int32_t id) { sample->AddSieve(id, 0.0); }))
            Refresh();
        return;
    }
    CAddSieveWithMassDlg dialog(CPrompter::Get(), this);
    dialog.SetSieves(sample->GetDataSource(), sample->GetSieves());
    // A sieve of a size the sample holds changes nothing.
    const auto sieveId = [&dialog] { return dialog.GetSelectedSieve() ? dialog.GetSelectedSieve()->GetId() : 0; };
    if (!RunValueDialog(
            dialog, [&] { if (sieveId()) sample->AddSieve(sieveId(), dialog.m_dMassRetained); },
            [&] { sample->RemoveSieve(sieveId()); }))
        return;
    Refresh();
}

void CEditSampleFrame::EditSelectedSieve()
{
    CSample* sample = EditableSample();
    if (!sample)
        return;
    const int row = m_pGridBar->GetSelectedRowData();
    if (row < 0 || row >= sample->GetSieveCount())
        return;
    if (!sample->IsPresieved()) {
        CEditMassRetDlg dialog(CPrompter::Get(), this);
        const double before = sample->GetMassRetained(row);
        dialog.m_dMass = before;
        if (!RunValueDialog(
                dialog, [&] { sample->SetMassRetained(row, dialog.m_dMass); },
                [&] { sample->SetMassRetained(row, before); }))
            return;
    } else {
        // Percentages of the sieved mass, which stays as it is.
        CEditPresievedSieveDlg dialog(CPrompter::Get(), this);
        dialog.m_fTotal = row == 0 ? 100.0f : float(sample->GetFractionPassing(row - 1) * 100.0);
        dialog.m_fPassing = float(sample->GetFractionPassing(row) * 100.0);
        dialog.m_fRetained = float(sample->GetFractionRetained(row) * 100.0);
        const double before = sample->GetMassRetained(row);
        if (!RunValueDialog(
                dialog,
                [&] { sample->SetMassRetained(row, sample->GetDryMass() * double(dialog.m_fRetained) * 0.01); },
                [&] { sample->SetMassRetained(row, before); }))
            return;
    }
    Refresh();
}

bool CEditSampleFrame::RunValueDialog(CValueDlg& dialog, const std::function<void()>& apply,
                                      const std::function<void()>& undo, const std::function<QString()>& refusal)
{
    CSample* sample = GetSample();
    // A sample read with numbers that are not finite is the save check's.
    const bool finiteBefore = sample->HasFiniteValues();
    dialog.SetOutcomeCheck([&]() -> QString {
        const bool wasModified = sample->IsModified();
        apply();
        QString refused;
        if (finiteBefore && !sample->HasFiniteValues())
            refused = CStringTable::Load(kEnterNumber);
        else if (refusal)
            refused = refusal();
        if (!refused.isEmpty()) {
            // Taken back whole: an unchanged sample is not marked changed.
            undo();
            if (!wasModified) {
                sample->SetModified(false);
                sample->SetDetailsModified(false);
            }
        }
        return refused;
    });
    return CDialogRunner::Run(dialog) == QDialog::Accepted;
}

void CEditSampleFrame::EditInitialMass()
{
    CSample* sample = EditableSample();
    if (!sample || sample->IsPresieved())
        return;
    CEditGrossMassDlg dialog(CPrompter::Get(), this);
    const double before = sample->GetGrossMass();
    dialog.m_dMass = before;
    if (!RunValueDialog(
            dialog, [&] { sample->SetGrossMass(dialog.m_dMass); }, [&] { sample->SetGrossMass(before); }))
        return;
    Refresh();
}

void CEditSampleFrame::AddFluid()
{
    CSample* sample = EditableSample();
    if (!sample)
        return;
    if (sample->IsPresieved()) {
        CAddOtherDlg dialog(this);
        if (RunAddDialog(dialog, [sample](int32_t id) { sample->AddFluid(id, 0.0, CSample::NoColour); }))
            Refresh();
        return;
    }
    CAddOtherDlgWithMass dialog(CPrompter::Get(), this);
    dialog.SetSample(sample);
    // The sample gives the new fluid its colour.
    if (!RunValueDialog(
            dialog, [&] { sample->AddFluid(dialog.GetSelectedFluidId(), dialog.m_dNetMass, CSample::NoColour); },
            [&] { sample->RemoveFluid(dialog.GetSelectedFluidId()); }))
        return;
    Refresh();
}

int CEditSampleFrame::SelectedFluid() const
{
    CSample* sample = GetSample();
    const int row = m_pOthersBar->GetSelectedRowData();
    return sample && row >= 0 && row < sample->GetFluidCount() ? row : -1;
}

void CEditSampleFrame::EditFluidContent()
{
    CSample* sample = GetSample();
    const int row = SelectedFluid();
    if (IsReadOnly() || row < 0)
        return;
    if (!sample->IsPresieved()) {
        // What remains once this fluid and those before it are taken off.
        double remaining = sample->GetGrossMass();
        for (int i = 0; i <= row; ++i)
            remaining -= sample->GetFluidMass(i);
        CEditItemContentDlg dialog(CPrompter::Get(), this);
        const double before = sample->GetFluidMass(row);
        dialog.SetMasses(sample->GetFluid(row), before, remaining);
        if (!RunValueDialog(
                dialog, [&] { sample->SetFluidMass(row, dialog.m_dNetMass); },
                [&] { sample->SetFluidMass(row, before); }))
            return;
    } else {
        // A share of the sieved solids, which stay as they are: the fluid
        // and the initial mass change together.
        const double share = sample->GetFluidFractionOfSolids(sample->GetFluid(row)->GetId());
        const float shown = float(share * 100.0);
        CEditOtherPercDlg dialog(CPrompter::Get(), this);
        dialog.m_fPercent = shown;
        const double grossBefore = sample->GetGrossMass();
        const double fluidBefore = sample->GetFluidMass(row);
        // The dialog holds a float: the share confirmed as shown changes no
        // mass.
        const auto apply = [&] {
            if (dialog.m_fPercent == shown)
                return;
            const double wanted = double(dialog.m_fPercent) * 0.01;
            const double change = sample->GetDryMass() * (share - wanted);
            sample->SetGrossMass(grossBefore - change);
            sample->SetFluidMass(row, fluidBefore - change);
        };
        const auto undo = [&] {
            sample->SetGrossMass(grossBefore);
            sample->SetFluidMass(row, fluidBefore);
        };
        // A share so large that the solids are lost in rounding beside the
        // fluid leaves nothing the percentages can be taken of.
        const double dry = sample->GetDryMass();
        const auto solidsLost = [&] {
            return std::abs(sample->GetDryMass() - dry) <= std::abs(dry) * 1e-5
                ? QString()
                : CStringTable::Load(kSolidsLostBesideFluid);
        };
        if (!RunValueDialog(dialog, apply, undo, solidsLost))
            return;
    }
    Refresh();
}

void CEditSampleFrame::DeleteFluid()
{
    CSample* sample = GetSample();
    const int row = SelectedFluid();
    if (IsReadOnly() || row < 0 || !m_pOthersBar->IsVisible())
        return;
    CPrompter& prompter = CPrompter::Get();
    if (prompter.MessageBox(CStringTable::Format(kDeleteFluid, { sample->GetFluid(row)->GetName() }),
                            CPrompter::YesNo, CPrompter::Question,
                            QStringLiteral("Confirm Deletion"))
        != CPrompter::IDYES)
        return;
    const double mass = sample->GetFluidMass(row);
    bool subtract = false;
    if (std::fabs(mass) >= kNoMass) {
        const int answer = prompter.MessageBox(CStringTable::Load(kSubtractFluidMass),
                                               CPrompter::YesNoCancel, CPrompter::Question);
        if (answer == CPrompter::IDCANCEL)
            return;
        subtract = answer == CPrompter::IDYES;
    }
    sample->RemoveFluidAt(row);
    if (subtract)
        sample->SetGrossMass(std::max(sample->GetGrossMass() - mass, 0.0));
    Refresh();
}

bool CEditSampleFrame::CanMoveFluid(int by) const
{
    CSample* sample = GetSample();
    const int row = SelectedFluid();
    const int to = row + by;
    return !IsReadOnly() && row >= 0 && to >= 0 && to < sample->GetFluidCount();
}

void CEditSampleFrame::OnMoveFluid(int by)
{
    if (!CanMoveFluid(by))
        return;
    // The order decides what remains after each fluid: the sample is
    // modified, and the moved fluid stays selected.
    const int row = SelectedFluid();
    GetSample()->SwapFluids(row, row + by);
    Refresh();
    CFlexGrid& grid = m_pOthersBar->Grid();
    for (int r = 0; r < grid.GetRows(); ++r)
        if (grid.GetRowData(r) == row + by)
            grid.SetRow(r);
}

void CEditSampleFrame::OnChooseFluids()
{
    CSample* sample = EditableSample();
    if (!sample)
        return;
    CManageFluidsDlg dialog(this);
    dialog.SetItem(sample);
    if (CDialogRunner::Run(dialog) == QDialog::Accepted)
        Refresh();
}

// --- drops ------------------------------------------------------------------------------

bool CEditSampleFrame::OnDrop(const QMimeData*, Qt::DropAction, QPoint)
{
    return QueueDrop({ KindSieve, KindSpec });
}

void CEditSampleFrame::DropItems(uint8_t kind, const QList<int32_t>& ids)
{
    CSample* sample = EditableSample();
    if (!sample)
        return;
    CDataSources* sources = GetDataSources();
    for (int32_t id : ids) {
        if (kind == KindSieve) {
            sample->AddSieve(id, 0.0);
        } else if (sample->AddSpec(id) && GetSpecCombo() && sources) {
            GetSpecCombo()->addItem(sources->GetItemName(sample->GetDataSource(), KindSpec, id),
                                    sample->GetSpecCount() - 1);
        }
    }
    Refresh();
}

// --- items changed elsewhere --------------------------------------------------------------

void CEditSampleFrame::OnItemDeleted(uint8_t dataSource, uint8_t kind, int32_t id)
{
    CSample* sample = GetSample();
    if (!sample || dataSource != sample->GetDataSource())
        return;
    const auto notice = [this](const char* text, const char* caption) { ShowNotice(text, caption); };
    switch (kind) {
    case KindSample:
        if (id == sample->GetId()) {
            notice("This sample has been deleted elsewhere in the application and must now be "
                   "closed.",
                   "Sample Deleted");
            PostEditorClosed();
        }
        break;
    case KindSieve:
        if (sample->HasSieve(id)) {
            notice("One of the sieves in this sample has been deleted and must be removed.",
                   "Sieve Deleted");
            sample->RemoveSieve(id);
            Refresh();
        }
        break;
    case KindSpec: {
        const CItemArray specs = sample->GetSpecs();
        for (int i = 0; i < specs.GetSize(); ++i) {
            if (specs.GetAt(i)->GetId() != id)
                continue;
            notice("One of the specifications applied to this sample has been deleted and must "
                   "be removed.",
                   "Specification Deleted");
            sample->RemoveSpec(id);
            // The view and the panes forget the index the selector gave them.
            SelectSpecEntry(0);
            break;
        }
        break;
    }
    case KindFluid: {
        const CItemArray fluids = sample->GetFluids();
        for (int i = 0; i < fluids.GetSize(); ++i) {
            if (fluids.GetAt(i)->GetId() != id)
                continue;
            notice("One of the fluids in this sample has been deleted and must be removed.",
                   "Fluid Deleted");
            sample->RemoveFluid(id);
            Refresh();
            break;
        }
        break;
    }
    default:
        break;
    }
}
