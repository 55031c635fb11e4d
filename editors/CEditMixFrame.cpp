#include "editors/CEditMixFrame.h"

#include "editors/CMixFitDlg.h"
#include "editors/EditorCommands.h"
#include "editors/EditorFrameworkCommands.h"
#include "model/CItemDocument.h"
#include "model/CMix.h"
#include "panes/CAutoWidthCombo.h"
#include "panes/CGradingView.h"
#include "panes/CSizeDockCosts.h"
#include "panes/CSizeDockGridMix.h"
#include "panes/CSizeDockOthersMix.h"
#include "panes/CSizeDockPie.h"
#include "panes/CSizeDockPropsBar.h"
#include "panes/PaneCommands.h"
#include "platform/CPrompter.h"
#include "platform/ui/CCommandTable.h"
#include "platform/ui/CKivNotice.h"
#include "res/StringTable.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

constexpr unsigned kMixResource = 134;
constexpr unsigned kClosingAfterFit = 35920;

} // namespace

CEditMixFrame::CEditMixFrame(std::unique_ptr<CItemDocument> document)
    : CEditItemFrame(std::move(document), QStringLiteral("MIX"), QSize(800, 600), kMixResource),
      m_pGridBar(new CSizeDockGridMix(this)), m_pCostsBar(new CSizeDockCosts(this)),
      m_pOthersBar(new CSizeDockOthersMix(this)), m_pPropsBar(new CSizeDockPropsBar(this)),
      m_pPieBar(new CSizeDockPie(this))
{
    setObjectName(QStringLiteral("CEditMixFrame"));
    CreateToolBar({ ID_FILE_SAVE_ITEM, ID_FILE_DELETE_ITEM, ID_FILE_EXPORT, ID_FILE_SEND_MAIL,
                    kMenuSeparator, ID_FILE_CHOOSE_FIELDS, kMenuSeparator, ID_FILE_PRINT,
                    ID_FILE_PRINT_PREVIEW, kMenuSeparator, ID_ADD_SIEVE, ID_REMOVE_SIEVE,
                    ID_CHOOSE_SIEVES, kMenuSeparator, ID_ADD_SAMPLE, ID_ADD_MIX, ID_ADD_FLUID,
                    kMenuSeparator, ID_REMOVE_CONSTITUENT, kMenuSeparator, ID_CHOOSE_SAMPLES,
                    ID_CHOOSE_MIXES, ID_CHOOSE_FLUIDS, kMenuSeparator, ID_VIEW_MIX_FLUIDS,
                    ID_VIEW_MIX_GRADING, ID_VIEW_PROPORTIONS, ID_VIEW_PIE_CHART, ID_VIEW_COSTS,
                    kMenuSeparator, ID_FIT_TO_SPEC, ID_SHOW_CONSTITUENTS, kMenuSeparator,
                    ID_CONTEXT_HELP });
    CreateMixMenus();

    // The left column beside the graph: grading, fluids, costs.
    AddGridBar(m_pGridBar, Qt::LeftDockWidgetArea);
    splitDockWidget(m_pGridBar, m_pOthersBar, Qt::Vertical);
    splitDockWidget(m_pOthersBar, m_pCostsBar, Qt::Vertical);
    // Along the bottom, the window's width: proportions, the pie beside
    // them.
    addDockWidget(Qt::BottomDockWidgetArea, m_pPropsBar);
    splitDockWidget(m_pPropsBar, m_pPieBar, Qt::Horizontal);
    InstallMixCommands();
    // A prompt that comes and goes while the fit stops (the pointer over a
    // tool button, off the menu bar the close was picked from) leaves the
    // close's notice standing.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& message) {
        if (m_bStopping && message.isEmpty())
            statusBar()->showMessage(CStringTable::Load(kClosingAfterFit));
    });
}

CEditMixFrame::~CEditMixFrame()
{
    qDeleteAll(findChildren<CMixFitDlg*>(Qt::FindDirectChildrenOnly));
}

CMix* CEditMixFrame::GetMix() const
{
    return dynamic_cast<CMix*>(GetItem());
}

CItemArray* CEditMixFrame::GetLinkedSpecs() const
{
    CMix* mix = GetMix();
    return mix ? mix->GetSpecList() : nullptr;
}

void CEditMixFrame::CreateMixMenus()
{
    QMenu* edit = AddMenu(QStringLiteral("&Edit"), "editMenu", {});
    AddMenuEntry(edit, ID_COPY_FLUIDS, QStringLiteral("Copy &Fluids"));
    AddMenuEntries(edit, { ID_COPY_GRADING, ID_COPY_PIE_CHART });
    AddMenuEntry(edit, ID_COPY_COSTS, QStringLiteral("Copy Cost &Analysis"));
    AddMenuEntries(edit, { ID_COPY_GRAPH });

    QMenu* mix = AddMenu(QStringLiteral("&Mix"), "mixMenu", {});
    AddMenuEntry(mix, ID_CHOOSE_SIEVES, QStringLiteral("Choose Sie&ves..."));
    AddMenuEntries(mix, { ID_CHOOSE_SPECS, kMenuSeparator, ID_LOCK_ALL, ID_UNLOCK_ALL });
    AddSubMenu(mix, QStringLiteral("U&nlock"), "unlockMenu",
               { ID_UNLOCK_ALL_MIXES, ID_UNLOCK_ALL_SAMPLES, ID_UNLOCK_ALL_FLUIDS });
    AddSubMenu(mix, QStringLiteral("L&ock"), "lockMenu",
               { ID_LOCK_ALL_MIXES, ID_LOCK_ALL_SAMPLES, ID_LOCK_ALL_FLUIDS });
    AddMenuEntries(mix, { kMenuSeparator, ID_FIT_TO_SPEC });

    QMenu* constituents = AddMenu(QStringLiteral("&Constituents"), "constituentsMenu",
                                  { ID_CHOOSE_MIXES, ID_CHOOSE_SAMPLES });
    AddMenuEntry(constituents, ID_CHOOSE_FLUIDS, QStringLiteral("Choose &Fluids..."));
    constituents->addSeparator();
    QMenu* add = AddSubMenu(constituents, QStringLiteral("&Add"), "addMenu",
                            { ID_ADD_MIX, ID_ADD_SAMPLE });
    AddMenuEntry(add, ID_ADD_FLUID, QStringLiteral("Add &Fluid..."));
    AddSubMenu(constituents, QStringLiteral("&Remove"), "removeMenu",
               { ID_REMOVE_ALL_UNUSED, ID_REMOVE_ALL_MIXES, ID_REMOVE_ALL_SAMPLES,
                 ID_REMOVE_ALL_FLUIDS, ID_REMOVE_ALL });

    CreateViewAndHelpMenus({ ID_VIEW_MIX_FLUIDS, ID_VIEW_MIX_GRADING, ID_VIEW_PROPORTIONS,
                             ID_VIEW_PIE_CHART, ID_VIEW_COSTS });
}

void CEditMixFrame::InstallMixCommands()
{
    CCommandTable& c = Commands();
    // The fit command shows whether its dialog is up.
    c.Action(ID_FIT_TO_SPEC)->setCheckable(true);
    c.Handle(ID_FIT_TO_SPEC, [this] { OnFitToSpec(); });
    c.Handle(ID_SHOW_CONSTITUENTS, [this] { OnShowConstituents(); });
    const struct
    {
        int id;
        uint8_t kind;
        bool lock;
    } locks[] = { { ID_LOCK_ALL, 0, true },
                  { ID_LOCK_ALL_MIXES, KindMix, true },
                  { ID_LOCK_ALL_SAMPLES, KindSample, true },
                  { ID_LOCK_ALL_FLUIDS, KindFluid, true },
                  { ID_UNLOCK_ALL, 0, false },
                  { ID_UNLOCK_ALL_MIXES, KindMix, false },
                  { ID_UNLOCK_ALL_SAMPLES, KindSample, false },
                  { ID_UNLOCK_ALL_FLUIDS, KindFluid, false } };
    for (const auto& entry : locks)
        c.Handle(entry.id, [this, entry] { SetLocks(entry.kind, entry.lock); });

    // What changes the constituent lists is refused while a fit runs (the
    // fit holds pointers into them); UpdateActions disables it then too.
    const std::pair<int, std::function<void()>> changes[] = {
        { ID_REMOVE_ALL, [this] { RemoveAll(); } },
        { ID_REMOVE_ALL_UNUSED, [this] { RemoveAllUnused(); } },
        { ID_REMOVE_CONSTITUENT, [this] { RemoveSelectedConstituent(); } },
        { ID_REMOVE_SAMPLE, [this] { RemoveSelectedConstituent(); } },
        { ID_REMOVE_MIX, [this] { RemoveSelectedConstituent(); } },
        { ID_ADD_SIEVE, [this] { OnAddSieve(); } },
        { ID_ADD_SAMPLE, [this] { OnAddConstituents(KindSample); } },
        { ID_ADD_MIX, [this] { OnAddConstituents(KindMix); } },
        { ID_ADD_FLUID, [this] { OnAddConstituents(KindFluid); } },
        { ID_CHOOSE_SAMPLES, [this] { OnChooseConstituents(KindSample); } },
        { ID_CHOOSE_MIXES, [this] { OnChooseConstituents(KindMix); } },
        { ID_CHOOSE_FLUIDS, [this] { OnChooseConstituents(KindFluid); } },
        // The frame's own commands that change the item.
        { ID_FILE_REVERT, [this] { OnRevert(); } },
        { ID_FILE_DELETE_ITEM, [this] { OnDelete(); } },
        { ID_CHOOSE_SIEVES, [this] { OnChooseSieves(); } },
        { ID_CHOOSE_SPECS, [this] { OnChooseSpecs(); } },
        { ID_ADD_SPEC, [this] { OnAddSpec(); } },
        { ID_REMOVE_SPEC, [this] { OnRemoveSpec(); } },
        { ID_REMOVE_SIEVE, [this] { RemoveSieve(); } },
        { ID_REMOVE_FLUID, [this] { DeleteFluid(); } },
    };
    for (const auto& [id, action] : changes) {
        c.Handle(id, [this, action] {
            if (!IsBusy())
                action();
        });
        m_listChanges.append(id);
    }

    c.Handle(ID_VIEW_MIX_FLUIDS, [this] { TogglePane(m_pOthersBar); });
    c.Handle(ID_VIEW_MIX_GRADING, [this] { TogglePane(m_pGridBar); });
    c.Handle(ID_VIEW_PROPORTIONS, [this] { TogglePane(m_pPropsBar); });
    c.Handle(ID_VIEW_PIE_CHART, [this] { TogglePane(m_pPieBar); });
    c.Handle(ID_VIEW_COSTS, [this] { TogglePane(m_pCostsBar); });
    c.Handle(ID_COPY_GRADING, [this] { CopyGridAsRtf(m_pGridBar->Grid()); });
}

void CEditMixFrame::UpdateActions()
{
    CEditItemFrame::UpdateActions();
    CCommandTable& c = Commands();
    const bool editable = !IsReadOnly();
    for (int id : { ID_ADD_SAMPLE, ID_ADD_MIX, ID_ADD_FLUID, ID_CHOOSE_SAMPLES, ID_CHOOSE_MIXES,
                    ID_CHOOSE_FLUIDS })
        c.Enable(id, editable);
    for (int id : { ID_LOCK_ALL, ID_LOCK_ALL_MIXES, ID_LOCK_ALL_SAMPLES, ID_LOCK_ALL_FLUIDS,
                    ID_UNLOCK_ALL, ID_UNLOCK_ALL_MIXES, ID_UNLOCK_ALL_SAMPLES,
                    ID_UNLOCK_ALL_FLUIDS, ID_REMOVE_ALL, ID_REMOVE_ALL_UNUSED,
                    ID_SHOW_CONSTITUENTS })
        c.Enable(id, true);
    c.Check(ID_SHOW_CONSTITUENTS, m_pGridBar->GetShowConstit());
    c.Enable(ID_REMOVE_FLUID, editable && m_pOthersBar->GetSelectedRowData() >= 0);
    const std::pair<int, CSizeDockBar*> panes[] = { { ID_VIEW_MIX_FLUIDS, m_pOthersBar },
                                                    { ID_VIEW_MIX_GRADING, m_pGridBar },
                                                    { ID_VIEW_PROPORTIONS, m_pPropsBar },
                                                    { ID_VIEW_PIE_CHART, m_pPieBar },
                                                    { ID_VIEW_COSTS, m_pCostsBar } };
    for (const auto& [id, pane] : panes) {
        c.Enable(id, true);
        c.Check(id, pane->IsVisible());
    }
    c.Enable(ID_COPY_GRADING, m_pGridBar->IsVisible());

    const bool shown = m_pFitDlg && m_pFitDlg->isVisible();
    const CAutoWidthCombo* combo = GetSpecCombo();
    const bool specChosen = combo && (combo->IsListOpen() || combo->currentIndex() > 0);
    c.Enable(ID_FIT_TO_SPEC, editable && (shown || specChosen));
    c.Check(ID_FIT_TO_SPEC, editable && shown);
    if (IsBusy())
        for (int id : std::as_const(m_listChanges))
            c.Enable(id, false);
}

QList<QObject*> CEditMixFrame::Views() const
{
    QList<QObject*> views{ GetGradingView() };
    if (m_pFitDlg)
        views.append(m_pFitDlg);
    views << m_pOthersBar << m_pPropsBar << m_pPieBar << m_pCostsBar << m_pGridBar;
    return views;
}

void CEditMixFrame::InitialUpdate()
{
    CEditItemFrame::InitialUpdate();
    m_pOthersBar->Refill();
    m_pPropsBar->SetupColumns();
    m_pPropsBar->Refill();
    for (QObject* pane : { static_cast<QObject*>(m_pPieBar), static_cast<QObject*>(m_pCostsBar) }) {
        CKivNotice refresh(WM_KIV_REFRESHVIEWS, 0, 0);
        QCoreApplication::sendEvent(pane, &refresh);
    }
}

void CEditMixFrame::ArrangePanes()
{
    // The row's height while the column beside the graph needs less.
    constexpr int kBottomHeight = 170;
    const QList<CSizeDockBar*> row = ShownPanes({ m_pPropsBar, m_pPieBar });
    const QList<CSizeDockBar*> column = ShownPanes({ m_pGridBar, m_pOthersBar, m_pCostsBar });
    // The column is as high as the graph beside it: the two share the
    // height with the row below them by what each needs.
    int columnLeast = BorderExtent() * int(std::max<qsizetype>(column.size() - 1, 0));
    for (const CSizeDockBar* pane : column)
        columnLeast += Room(*pane, Qt::Vertical).least;
    columnLeast = std::max(columnLeast, LeastGraphHeight());
    int rowLeast = 0;
    for (const CSizeDockBar* pane : row)
        rowLeast = std::max(rowLeast, Room(*pane, Qt::Vertical).least);
    const int columnNeed = std::max(StackedNeed(column), columnLeast);
    const QList<int> heights = ShareRoom(RoomDown(row) - BorderExtent(),
                                         { { columnNeed, columnLeast }, { TallestNeed(row), rowLeast } }, 0);
    const int spare = std::max(0, heights[0] - columnNeed);
    ArrangeRow(row, heights[1] + std::clamp(kBottomHeight - heights[1], 0, spare), m_pPropsBar, m_pPieBar);
    ArrangeColumn(column, m_pGridBar, m_pCostsBar);
}

void CEditMixFrame::Refresh()
{
    SendToViews(WM_KIV_REFRESHVIEWS, 0, 0, nullptr);
}

// --- the fit and its guard ---------------------------------------------------------------

bool CEditMixFrame::IsBusy() const
{
    const CMix* mix = GetMix();
    return (mix && mix->IsFitRunning()) || (m_pFitDlg && m_pFitDlg->IsFitting());
}

void CEditMixFrame::WhenIdle(std::function<void()> action)
{
    if (IsBusy())
        m_held.append(std::move(action));
    else
        action();
}

void CEditMixFrame::OnFitEnded()
{
    if (IsBusy())
        return;
    if (std::exchange(m_bStopping, false))
        statusBar()->clearMessage();
    const QList<std::function<void()>> held = std::exchange(m_held, {});
    for (const auto& action : held)
        action();
    Commands().UpdateActions();
    emit WorkEnded();
    // Queued, so a road closing several editors, told of the end first,
    // can take this one along without a second question.
    if (std::exchange(m_bCloseAfterFit, false))
        QTimer::singleShot(0, this, [this] { CloseFrame(); });
}

void CEditMixFrame::OnFitToSpec()
{
    if (IsReadOnly())
        return;
    const CAutoWidthCombo* combo = GetSpecCombo();
    if (!combo || combo->currentIndex() < 0 || combo->currentData().toInt() < 0)
        return;
    if (m_pFitDlg) {
        m_pFitDlg->setVisible(!m_pFitDlg->isVisible());
        return;
    }
    // It places itself where it was last left.
    m_pFitDlg = new CMixFitDlg(*this, this);
    connect(m_pFitDlg, &CMixFitDlg::FitStarted, &Commands(), &CCommandTable::UpdateActions);
    connect(m_pFitDlg, &CMixFitDlg::FitEnded, this, &CEditMixFrame::OnFitEnded,
            Qt::QueuedConnection);
    m_pFitDlg->show();
}

bool CEditMixFrame::CloseFrame()
{
    if (IsBusy()) {
        StopWork();
        m_bCloseAfterFit = true;
        return false;
    }
    return CEditItemFrame::CloseFrame();
}

CEditItemFrame::CloseAnswer CEditMixFrame::AskToClose()
{
    if (m_pFitDlg)
        m_pFitDlg->SaveSettings();
    return CEditItemFrame::AskToClose();
}

void CEditMixFrame::StopWork()
{
    if (CMix* mix = GetMix())
        mix->CancelFit();
    m_bCloseAfterFit = false;
    m_bStopping = true;
    statusBar()->showMessage(CStringTable::Load(kClosingAfterFit));
}

bool CEditMixFrame::event(QEvent* event)
{
    switch (int(event->type())) {
    case WM_KIV_FITDLGCANCEL:
        if (m_pFitDlg)
            m_pFitDlg->hide();
        return true;
    default:
        return CEditItemFrame::event(event);
    }
}

// --- items changed elsewhere ---------------------------------------------------------------

int CEditMixFrame::FindConstituent(CMix& mix, uint8_t kind, int32_t id)
{
    for (int i = 0; i < mix.GetConstituentCount(); ++i) {
        const CItem* constituent = mix.GetConstituent(i);
        if (constituent->GetKind() == kind && constituent->GetId() == id)
            return i;
    }
    return -1;
}

void CEditMixFrame::OnItemSaved(uint8_t dataSource, uint8_t kind, int32_t id)
{
    WhenIdle([this, dataSource, kind, id] {
        ReloadLinkedSpec(dataSource, kind, id);
        OnConstituentSaved(dataSource, kind, id);
    });
}

void CEditMixFrame::OnConstituentSaved(uint8_t dataSource, uint8_t kind, int32_t id)
{
    CMix* mix = GetMix();
    if (!mix || dataSource != mix->GetDataSource())
        return;
    const int index = FindConstituent(*mix, kind, id);
    if (index < 0)
        return;
    ShowNotice("One of the constituents of this mix has been modified and must be reloaded.",
               "Constituent Modified");
    mix->ReloadConstituent(index);
    Refresh();
}

void CEditMixFrame::OnItemDeleted(uint8_t dataSource, uint8_t kind, int32_t id)
{
    // This very mix, while a fit runs: the fit is asked to stop, and the
    // editor closes once it has.
    if (CMix* mix = GetMix();
        mix && IsBusy() && kind == KindMix && id == mix->GetId() && dataSource == mix->GetDataSource())
        mix->CancelFit();
    WhenIdle([this, dataSource, kind, id] { RemoveDeleted(dataSource, kind, id); });
}

void CEditMixFrame::RemoveDeleted(uint8_t dataSource, uint8_t kind, int32_t id)
{
    CMix* mix = GetMix();
    if (!mix || dataSource != mix->GetDataSource())
        return;
    const auto notice = [this](const char* text, const char* caption) { ShowNotice(text, caption); };
    if (kind == KindMix && id == mix->GetId()) {
        notice("This mix has been deleted elsewhere in the application and must now be closed.",
               "Mix Deleted");
        PostEditorClosed();
    } else if (kind == KindSieve) {
        if (mix->GetSieves().FindById(id) < 0)
            return;
        notice("One of the sieves in this mix has been deleted and must be removed.",
               "Sieve Deleted");
        mix->RemoveSieve(id);
        Refresh();
    } else if (kind == KindSpec) {
        if (mix->GetSpecList()->FindById(id) < 0)
            return;
        notice("One of the specifications applied to this mix has been deleted and must be "
               "removed.",
               "Specification Deleted");
        mix->RemoveSpec(id);
        // The view and the panes forget the index the selector gave them.
        SelectSpecEntry(0);
    } else {
        const int index = FindConstituent(*mix, kind, id);
        if (index < 0)
            return;
        notice("One of the constituents of this mix has been deleted and must be removed from "
               "this mix.",
               "Constituent Deleted");
        mix->RemoveConstituentAt(index);
        mix->NormaliseProportions();
        Refresh();
    }
}
