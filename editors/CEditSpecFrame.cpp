/*
 * Lets the user edit a specification's upper and lower limits for sieves and fluids in one window,
 * with a fluids pane, a grading grid and a graph view. Menu, tool bar and selection commands pass
 * through the command table to methods that run a dialog, write its result into the spec and then
 * call Refresh, which tells the views to redraw. Dialogs work in percent while the spec stores
 * fractions, with a negative number for an absent limit, so values pass through StoredUpper and
 * StoredLower on the way in. Dropped items and deletions made elsewhere change the same spec
 * object and end in the same refresh.
 */
#include "editors/CEditSpecFrame.h"

#include "editors/EditorCommands.h"
#include "editors/dialogs/CAddOtherSpecDlg.h"
#include "editors/dialogs/CAddSieveSpecDlg.h"
#include "editors/dialogs/CEditOtherSpecDlg.h"
#include "editors/dialogs/CEditSieveSpecDlg.h"
#include "editors/dialogs/CManageFluidsDlg.h"
#include "editors/EditorFrameworkCommands.h"
#include "model/CItemDocument.h"
#include "model/CSpec.h"
#include "panes/CSizeDockGridSpec.h"
#include "panes/CSizeDockOthersSpec.h"
#include "panes/CGradingView.h"
#include "panes/PaneCommands.h"
#include "platform/CPrompter.h"
#include "platform/ui/CCommandTable.h"
#include "platform/ui/CDialogRunner.h"
#include "platform/ui/CKivNotice.h"

#include <QMenu>

#include <algorithm>

namespace {

constexpr unsigned kSpecResource = 135;
constexpr unsigned kNameTheSpec = 35549;
constexpr unsigned kNameNotUnique = 35550;
// A sieve limit of this value is taken from the neighbouring sieve.
constexpr double kUnsetLimit = -11.0;
// The side of a limit that has none.
constexpr double kNoLimit = -1.0;

} // namespace

// Builds the tool bar, menus and panes, then binds the command ids to handlers. A button and a
// menu entry with the same id share one handler, so behaviour is changed in the Handle calls and
// not where the entries are added.
CEditSpecFrame::CEditSpecFrame(std::unique_ptr<CItemDocument> document)
    : CEditItemFrame(std::move(document), QStringLiteral("SPEC"), QSize(600, 400),
                     kSpecResource),
      m_pGridBar(new CSizeDockGridSpec(this)), m_pOthersBar(new CSizeDockOthersSpec(this))
{
    setObjectName(QStringLiteral("CEditSpecFrame"));
    CreateToolBar({ ID_FILE_SAVE_ITEM, ID_FILE_DELETE_ITEM, ID_FILE_EXPORT, ID_FILE_SEND_MAIL,
                    kMenuSeparator, ID_FILE_CHOOSE_FIELDS, kMenuSeparator, ID_FILE_PRINT,
                    ID_FILE_PRINT_PREVIEW, kMenuSeparator, ID_ADD_SIEVE, ID_REMOVE_SIEVE,
                    ID_CHOOSE_SIEVES, kMenuSeparator, ID_ADD_FLUID, ID_REMOVE_FLUID,
                    ID_CHOOSE_FLUIDS, kMenuSeparator, ID_VIEW_SPEC_FLUIDS, ID_VIEW_SPEC_GRADING,
                    kMenuSeparator, ID_CONTEXT_HELP });
    QMenu* edit = AddMenu(QStringLiteral("&Edit"), "editMenu", {});
    AddMenuEntry(edit, ID_COPY_FLUIDS, QStringLiteral("Copy &Fluids"));
    AddMenuEntries(edit, { ID_COPY_GRADING, ID_COPY_GRAPH });
    QMenu* specification = AddMenu(QStringLiteral("&Specification"), "specificationMenu", {});
    AddMenuEntry(specification, ID_CHOOSE_FLUIDS, QStringLiteral("Choose &Fluids..."));
    AddMenuEntry(specification, ID_CHOOSE_SIEVES, QStringLiteral("Choose Sie&ves..."));
    specification->addSeparator();
    // The keys are shown as the menu has them; this editor binds neither.
    QMenu* add = AddSubMenu(specification, QStringLiteral("&Add"), "addMenu", {});
    AddMenuEntry(add, ID_ADD_FLUID, QStringLiteral("&Fluid...\tCtrl+Shift+F"));
    AddMenuEntry(add, ID_ADD_SIEVE, QStringLiteral("Sie&ve...\tCtrl+Shift+A"));
    CreateViewAndHelpMenus({ ID_VIEW_SPEC_FLUIDS, ID_VIEW_SPEC_GRADING });

    // Both in the left column, the fluids above the grading.
    AddGridBar(m_pGridBar, Qt::LeftDockWidgetArea);
    addDockWidget(Qt::LeftDockWidgetArea, m_pOthersBar);
    // The split needs the fluids pane to be docked already: it divides that pane's space and moves
    // the grid into the lower half.
    splitDockWidget(m_pOthersBar, m_pGridBar, Qt::Vertical);
    CCommandTable& c = Commands();
    c.Handle(ID_ADD_SIEVE, [this] { OnAddSieveSpec(); });
    c.Handle(ID_EDIT_SIEVE_SPEC, [this] { EditSelectedSieve(); });
    c.Handle(ID_ADD_FLUID, [this] { OnAddFluidSpec(); });
    // The dialog is given the spec itself, and no result is copied back here after OK; only the
    // redraw is left to do.
    c.Handle(ID_CHOOSE_FLUIDS, [this] {
        CSpec* spec = EditableSpec();
        if (!spec)
            return;
        CManageFluidsDlg dialog(this);
        dialog.SetItem(spec);
        if (CDialogRunner::Run(dialog) == QDialog::Accepted)
            Refresh();
    });
    c.Handle(ID_EDIT_FLUID_SPEC, [this] { EditSelectedFluidSpec(); });
    c.Handle(ID_REMOVE_FLUID, [this] { DeleteFluid(); });
    c.Handle(ID_VIEW_SPEC_FLUIDS, [this] { TogglePane(m_pOthersBar); });
    c.Handle(ID_VIEW_SPEC_GRADING, [this] { TogglePane(m_pGridBar); });
    c.Handle(ID_COPY_GRADING, [this] { CopyGridAsRtf(m_pGridBar->Grid()); });
}

// Null when there is no item or when it is not a CSpec, so callers test the result before using
// it.
CSpec* CEditSpecFrame::GetSpec() const
{
    return dynamic_cast<CSpec*>(GetItem());
}

// The base class sets its states first, so that the settings below have the last word for this
// editor's commands.
void CEditSpecFrame::UpdateActions()
{
    CEditItemFrame::UpdateActions();
    CCommandTable& c = Commands();
    // These do nothing on a read-only frame, as they say.
    c.Enable(ID_EDIT_SIEVE_SPEC, true);
    c.Enable(ID_ADD_FLUID, true);
    c.Enable(ID_CHOOSE_FLUIDS, true);
    c.Enable(ID_EDIT_FLUID_SPEC, true);
    // Unlike the add and edit commands, this one follows the selection, using the same two
    // conditions that DeleteFluid tests again before it acts.
    c.Enable(ID_REMOVE_FLUID, !IsReadOnly() && SelectedFluid() >= 0);
    c.Enable(ID_VIEW_SPEC_FLUIDS, true);
    c.Check(ID_VIEW_SPEC_FLUIDS, m_pOthersBar->IsVisible());
    c.Enable(ID_VIEW_SPEC_GRADING, true);
    c.Check(ID_VIEW_SPEC_GRADING, m_pGridBar->IsVisible());
    // The grading can be copied only while its pane is shown, so hiding the pane also turns this
    // command off.
    c.Enable(ID_COPY_GRADING, m_pGridBar->IsVisible());
}

void CEditSpecFrame::Refresh()
{
    SendToViews(WM_KIV_REFRESHVIEWS, 0, 0, nullptr);
}

QList<QObject*> CEditSpecFrame::Views() const
{
    return { GetGradingView(), m_pOthersBar, m_pGridBar };
}

void CEditSpecFrame::FillPanes()
{
    CEditItemFrame::FillPanes();
    m_pOthersBar->Refill();
}

void CEditSpecFrame::ArrangePanes()
{
    ArrangeColumn(ShownPanes({ m_pOthersBar, m_pGridBar }), m_pGridBar);
}

// Turns a dialog's maximum into the stored fraction: 85 with limit type 0 becomes 0.85. Type 1
// means a lower limit only, so the percentage is ignored and -1 is stored. Zero is a real limit;
// absence is shown by a negative value.
double CEditSpecFrame::StoredUpper(int limitType, double maxPercent)
{
    return limitType == 1 ? kNoLimit : maxPercent * 0.01;
}

// The counterpart for the minimum: type 2 means an upper limit only and stores -1. Type 0 keeps
// both sides, so 90 and 75 are stored as 0.9 and 0.75.
double CEditSpecFrame::StoredLower(int limitType, double minPercent)
{
    return limitType == 2 ? kNoLimit : minPercent * 0.01;
}

// The spec is touched only after OK, so a cancelled dialog leaves nothing to undo.
void CEditSpecFrame::OnAddSieveSpec()
{
    CSpec* spec = EditableSpec();
    if (!spec)
        return;
    CAddSieveSpecDlg dialog(CPrompter::Get(), this);
    dialog.SetSpec(spec);
    if (CDialogRunner::Run(dialog) != QDialog::Accepted)
        return;
    spec->AddSieve(dialog.m_nSieveId, StoredUpper(dialog.m_nLimitType, dialog.m_fMax),
                   StoredLower(dialog.m_nLimitType, dialog.m_fMin));
    Refresh();
}

void CEditSpecFrame::EditSelectedSieve()
{
    CSpec* spec = EditableSpec();
    if (!spec)
        return;
    // The row's data serves directly as the sieve index, so it is checked against the current
    // count before the dialog or the setters use it.
    const int row = m_pGridBar->GetSelectedRowData();
    if (row < 0 || row >= spec->GetSieveCount())
        return;
    CEditSieveSpecDlg dialog(CPrompter::Get(), this);
    dialog.SetLimits(*spec, row);
    if (CDialogRunner::Run(dialog) != QDialog::Accepted)
        return;
    // An inherited limit becomes the sieve's own once confirmed.
    spec->SetSieveMax(row, StoredUpper(dialog.m_nLimitType, dialog.m_fMax));
    // Both sides are written on every OK, so changing the limit type also clears the side that no
    // longer applies.
    spec->SetSieveMin(row, StoredLower(dialog.m_nLimitType, dialog.m_fMin));
    Refresh();
}

// Works like OnAddSieveSpec, with a basis as well: any nonzero choice is stored as percent of
// solids, zero as percent of total.
void CEditSpecFrame::OnAddFluidSpec()
{
    CSpec* spec = EditableSpec();
    if (!spec)
        return;
    CAddOtherSpecDlg dialog(CPrompter::Get(), this);
    dialog.SetSpec(spec);
    if (CDialogRunner::Run(dialog) != QDialog::Accepted)
        return;
    spec->AddFluid(dialog.m_nFluidId, StoredUpper(dialog.m_nLimitType, dialog.m_dMax),
                   StoredLower(dialog.m_nLimitType, dialog.m_dMin),
                   dialog.m_nBasis != 0 ? CSpec::PercentOfSolids : CSpec::PercentOfTotal);
    Refresh();
}

// Edits the limits and basis of fluid i, and returns false with the spec unchanged on cancel. It
// checks neither the spec, the index nor read-only state, so callers must do so first; they also
// do the refresh.
bool CEditSpecFrame::EditFluidLimit(int i, const QString& title)
{
    CSpec* spec = GetSpec();
    const double upper = spec->GetFluidMax(i);
    const double lower = spec->GetFluidMin(i);
    CEditOtherSpecDlg dialog(CPrompter::Get(), this);
    dialog.m_strTitle = title;
    // Back to percent for display: 0.05 becomes 5. An absent limit of -1 becomes -100, which is
    // harmless because the limit type set below makes StoredUpper or StoredLower ignore that side.
    dialog.m_fMax = float(upper * 100.0);
    dialog.m_fMin = float(lower * 100.0);
    dialog.m_nBasis = spec->GetFluidSpecType(i);
    // Derives the type from the signs: 0.05 and 0.02 give 0, -1 and 0.02 give 1, 0.05 and -1 give
    // 2. If both are negative, the upper test comes first and the result is 1.
    dialog.m_nLimitType = upper >= 0.0 && lower >= 0.0 ? 0 : upper < 0.0 ? 1 : 2;
    if (CDialogRunner::Run(dialog) != QDialog::Accepted)
        return false;
    spec->SetFluidMax(i, StoredUpper(dialog.m_nLimitType, dialog.m_fMax));
    spec->SetFluidMin(i, StoredLower(dialog.m_nLimitType, dialog.m_fMin));
    spec->SetFluidSpecType(i, dialog.m_nBasis != 0 ? CSpec::PercentOfSolids : CSpec::PercentOfTotal);
    return true;
}

// Returns -1 without a spec, without a selection or for a row past the end, so a result of 0 or
// more also tells callers that GetSpec is not null.
int CEditSpecFrame::SelectedFluid() const
{
    CSpec* spec = GetSpec();
    const int row = m_pOthersBar->GetSelectedRowData();
    return spec && row >= 0 && row < spec->GetFluidCount() ? row : -1;
}

void CEditSpecFrame::EditSelectedFluidSpec()
{
    // Read-only state has to be tested here, since EditFluidLimit fetches the spec through GetSpec
    // and would write to it regardless.
    const int row = SelectedFluid();
    if (!IsReadOnly() && row >= 0 && EditFluidLimit(row, QStringLiteral("Edit Fluid Specification")))
        Refresh();
}

// The spec is used only after the row test, which also rules out a null spec.
void CEditSpecFrame::DeleteFluid()
{
    CSpec* spec = GetSpec();
    const int row = SelectedFluid();
    if (IsReadOnly() || row < 0)
        return;
    const QString question =
        QStringLiteral("Remove '%1' from this specification?").arg(spec->GetFluid(row)->GetName());
    if (CPrompter::Get().MessageBox(question, CPrompter::YesNo, CPrompter::Question)
        != CPrompter::IDYES)
        return;
    if (spec->RemoveFluidAt(row))
        Refresh();
}

// The name is checked before the numbers, and the first failure ends the check, so the user gets
// one message at a time. A read-only frame or one without a spec fails silently.
bool CEditSpecFrame::Validate()
{
    // The editor sets no rule on the number of sieves or fluids.
    if (IsReadOnly() || !GetSpec() || !ValidateName(kNameTheSpec, kNameNotUnique))
        return false;
    if (!GetSpec()->HasFiniteValues()) {
        CPrompter::Get().MessageBox(CItem::NotFiniteMessage(), CPrompter::OK, CPrompter::Error);
        return false;
    }
    return true;
}

// Takes sieves and fluids only. DropItems relies on this, as it treats every kind other than a
// sieve as a fluid.
bool CEditSpecFrame::OnDrop(const QMimeData*, Qt::DropAction, QPoint)
{
    return QueueDrop({ KindSieve, KindFluid });
}

void CEditSpecFrame::DropItems(uint8_t kind, const QList<int32_t>& ids)
{
    CSpec* spec = GetSpec();
    if (!spec)
        return;
    for (int32_t id : ids) {
        if (kind == KindSieve) {
            // Unset limits: the new sieve takes its neighbours'.
            spec->AddSieve(id, kUnsetLimit, kUnsetLimit);
            continue;
        }
        // A fluid starts at 0 to 100 % of the solids and stays only when
        // its limits are confirmed.
        const int n = spec->GetFluidCount();
        // The count taken beforehand shows whether a fluid was really added. If it grew from 3 to
        // 4, the new one is edited at index 3; if not, the id is skipped, so a cancel cannot
        // remove a fluid that was there before.
        spec->AddFluid(id, 1.0, 0.0, CSpec::PercentOfSolids);
        if (spec->GetFluidCount() == n)
            continue;
        if (!EditFluidLimit(n, QStringLiteral("Edit Specification: ") + spec->GetFluid(n)->GetName()))
            spec->RemoveFluid(id);
    }
    // One redraw serves the whole drop, after the last dialog has closed.
    Refresh();
}

// Reacts to a deletion made elsewhere. The data source is compared first, because an equal id from
// another source is not the same item.
void CEditSpecFrame::OnItemDeleted(uint8_t dataSource, uint8_t kind, int32_t id)
{
    CSpec* spec = GetSpec();
    if (!spec || dataSource != spec->GetDataSource())
        return;
    switch (kind) {
    case KindSpec:
        if (id == spec->GetId()) {
            ShowNotice("This specification has been deleted elsewhere in the application "
                              "and must now be closed.",
                              "Specification Deleted");
            PostEditorClosed();
        }
        break;
    case KindSieve:
        // Sieves the spec does not hold are passed over without a notice.
        if (spec->IndexOfSieve(id) >= 0) {
            ShowNotice("One of the sieves in this specification has been deleted and must "
                              "be removed.",
                              "Sieve Deleted");
            spec->RemoveSieve(id);
            Refresh();
        }
        break;
    case KindFluid: {
        const CItemArray fluids = spec->GetFluids();
        for (int i = 0; i < fluids.GetSize(); ++i) {
            if (fluids.GetAt(i)->GetId() != id)
                continue;
            ShowNotice("One of the fluids in this specification has been deleted and must "
                              "be removed.",
                              "Fluid Deleted");
            spec->RemoveFluid(id);
            Refresh();
            // Stops at the first match, so the user sees one notice and the search does not go on
            // after the removal.
            break;
        }
        break;
    }
    default:
        break;
    }
}
