#include "panes/CSizeDockOthersSampleBar.h"

#include "model/CItemArray.h"
#include "model/CSample.h"
#include "model/CSpec.h"
#include "panes/CFlexGrid.h"
#include "panes/CSizeDockGridBar.h"
#include "panes/IEditItemFrame.h"
#include "panes/ItemGrading.h"
#include "panes/PaneCommands.h"
#include "platform/CNumberText.h"
#include "platform/ui/CCommandTable.h"
#include "platform/ui/CDialogData.h"
#include "platform/ui/CKivNotice.h"

#include <QMenu>

namespace {

const QString kSection = QStringLiteral("OthersSampleBar");
constexpr int32_t kHeadingRow = -3;
constexpr int32_t kInitialMassRow = -1;
constexpr int32_t kSievedMassRow = -2;
const QString kInitialMassLine = QStringLiteral("Initial Mass:");

// A share of the row's format, "?" when it cannot be computed.
QString FormatShare(double share, int decimals)
{
    return share < 0.0 ? QStringLiteral("?")
                       : CNumberText::Fixed(share * 100.0, decimals) + u'%';
}

} // namespace

CSizeDockOthersSampleBar::CSizeDockOthersSampleBar(QWidget* parent)
    : CSizeDockFlexBar(QStringLiteral("Fluids"), kBarID, QStringLiteral("fluidsGrid"),
                       ID_COPY_FLUIDS, parent)
{
    connect(&Grid(), &CFlexGrid::DblClick, this, &CSizeDockOthersSampleBar::OnDblClickGrid);
    connect(&Grid(), &CFlexGrid::KeyUp, this, &CSizeDockOthersSampleBar::OnKeyUpGrid);
}

// --- filling ----------------------------------------------------------------------------

void CSizeDockOthersSampleBar::Refill()
{
    CItem* item = GetItem();
    if (!item || item->GetKind() != KindSample)
        return;
    CFlexGrid& grid = Grid();
    const int row = grid.GetRow();
    const int cols = grid.GetCols();
    const QSize needsBefore = ContentNeeds();
    grid.SetRedraw(false);
    FillGrid(static_cast<CSample&>(*item));
    grid.FitColWidthsToText();
    grid.SetRedraw(true);
    if (cols > 1)
        ShowNeeds(needsBefore);
    if (row >= 0 && row < grid.GetRows())
        grid.SetRow(row);
    grid.SetCol(0);
}

int CSizeDockOthersSampleBar::AppendColumn(const QString& heading, int alignment, const char* key,
                                           int defaultTwips)
{
    CFlexGrid& grid = Grid();
    const int col = grid.GetCols();
    grid.SetCols(col + 1);
    grid.SetTextMatrix(0, col, heading);
    ReadColWidth(kSection, QString::fromLatin1(key), col, defaultTwips);
    grid.SetColAlignment(col, alignment);
    return col;
}

void CSizeDockOthersSampleBar::FillFixedRow(int row, const QString& name, int massCol,
                                            double mass, int32_t rowData)
{
    CFlexGrid& grid = Grid();
    for (int col = 0; col < grid.GetCols(); ++col) {
        grid.SetTextMatrix(row, col, QString());
        SetFixedColours(row, col);
    }
    grid.SetTextMatrix(row, 0, name);
    grid.SetTextMatrix(row, massCol, CNumberText::Significant(mass));
    grid.SetRowData(row, rowData);
}

void CSizeDockOthersSampleBar::FillGrid(CSample& sample)
{
    CFlexGrid& grid = Grid();
    grid.SetRows(1);
    grid.SetRowData(0, kHeadingRow);
    grid.SetCols(1);
    // The fit after the fill makes it wide enough for the lines of the masses.
    ReadColWidth(kSection, QStringLiteral("nColName"), 0, 1100);
    grid.SetTextMatrix(0, 0, QString());
    grid.SetColAlignment(0, CFlexGrid::flexAlignLeftTop);

    const bool masses = !sample.IsPresieved();
    int massCol = -1;
    int remainderCol = -1;
    if (masses) {
        massCol = AppendColumn(QStringLiteral("Mass"), CFlexGrid::flexAlignRightTop, "nColMass", 700);
        remainderCol =
            AppendColumn(QStringLiteral("Remainder"), CFlexGrid::flexAlignRightTop, "nColRem", 900);
    }
    const int totalCol =
        AppendColumn(QStringLiteral("% of Total"), CFlexGrid::flexAlignRightTop, "nColPerc", 900);
    const int solidsCol =
        AppendColumn(QStringLiteral("% of Solids"), CFlexGrid::flexAlignRightTop, "nColPerc2", 900);
    CSpec* spec = GetChosenSpec(&sample, m_nSpecIndex);
    int specCol = -1;
    if (spec) {
        // Room for the longest limit.
        int specTwips = 1500;
        for (int k = 0; k < spec->GetFluidCount(); ++k)
            specTwips = FitsText(CSizeDockGridBar::FluidLimitText(spec->GetFluidMin(k), spec->GetFluidMax(k),
                                                                  spec->GetFluidSpecType(k)),
                                 specTwips);
        specCol = AppendColumn(QStringLiteral("Specification"), CFlexGrid::flexAlignLeftTop,
                               "nColSpec", specTwips);
    }

    const CItemArray own = sample.GetFluids();
    CItemArray fluids = own;
    CItemArray specFluids;
    if (spec) {
        specFluids = spec->GetFluids();
        fluids += specFluids;
    }

    const double gross = sample.GetGrossMass();
    const double dry = sample.GetDryMass();
    if (masses) {
        grid.SetRows(2);
        FillFixedRow(1, kInitialMassLine, massCol, gross, kInitialMassRow);
    }
    double remainder = gross;
    for (int i = 0; i < fluids.GetSize(); ++i) {
        CItem* fluid = fluids.GetAt(i);
        const int row = grid.GetRows();
        grid.SetRows(row + 1);
        const int idx = own.Find(fluid);
        const bool own = idx != -1;
        double mass = 0.0;
        double total = 0.0;
        double solids = 0.0;
        if (own) {
            mass = sample.GetFluidMass(idx);
            total = gross > 0.0 ? mass / gross : -1.0;
            solids = dry > 0.0 ? mass / dry : -1.0;
        }
        grid.SetRowData(row, own ? idx : kHeadingRow);
        remainder -= mass;

        const uint32_t fore = own ? kBlack : kGrey;
        const int decimals = total < 0.1 ? 2 : 1;
        for (int col = 0; col < grid.GetCols(); ++col)
            SetCell(row, col, QString(), fore, kWhite);
        grid.SetTextMatrix(row, 0, fluid->GetName());
        if (masses) {
            grid.SetTextMatrix(row, massCol, CNumberText::Significant(mass));
            grid.SetTextMatrix(row, remainderCol, CNumberText::Significant(remainder));
        }
        grid.SetTextMatrix(row, totalCol, FormatShare(total, decimals));
        grid.SetTextMatrix(row, solidsCol, FormatShare(solids, decimals));
        if (spec) {
            const int k = specFluids.Find(fluid);
            if (k != -1)
                SetLimitCell(row, specCol, *spec, k, total, solids);
        }
    }
    if (masses) {
        const int row = grid.GetRows();
        grid.SetRows(row + 1);
        FillFixedRow(row, QStringLiteral("Sieved Mass:"), massCol, remainder, kSievedMassRow);
    }
}

void CSizeDockOthersSampleBar::SetLimitCell(int row, int col, CSpec& spec, int k, double total,
                                            double solids)
{
    const double upper = spec.GetFluidMax(k);
    const double lower = spec.GetFluidMin(k);
    const int basis = spec.GetFluidSpecType(k);
    // A share that cannot be computed is compared as it stands (-1).
    const double share = basis == CSpec::PercentOfTotal ? total : solids;
    SetCell(row, col, CSizeDockGridBar::FluidLimitText(lower, upper, basis), kBlack,
            CSizeDockGridBar::IsFluidWithin(share, lower, upper) ? CSizeDockGridBar::kWithin
                                                                 : CSizeDockGridBar::kOutside);
}

// --- notices ----------------------------------------------------------------------------------

void CSizeDockOthersSampleBar::OnItemChanged(int)
{
    Refill();
}

bool CSizeDockOthersSampleBar::event(QEvent* event)
{
    if (event->type() == WM_KIV_SELECTSPEC) {
        m_nSpecIndex = static_cast<CKivNotice*>(event)->Second();
        Refill();
        return true;
    }
    return CSizeDockFlexBar::event(event);
}

// --- the user's actions -------------------------------------------------------------------------

void CSizeDockOthersSampleBar::OnDblClickGrid()
{
    IEditItemFrame* frame = GetEditItemFrame();
    if (IsReadOnly() || !frame || !GetItem())
        return;
    const int32_t r = GetSelectedRowData();
    if (r >= 0)
        frame->EditFluidContent();
    else if (r == kInitialMassRow)
        frame->EditInitialMass();
}

void CSizeDockOthersSampleBar::OnKeyUpGrid(int keyCode, int)
{
    IEditItemFrame* frame = GetEditItemFrame();
    if (IsReadOnly() || !frame || !GetItem())
        return;
    if (keyCode == 13)
        OnDblClickGrid();
    else if ((keyCode == 8 || keyCode == 0x2E) && GetSelectedRowData() >= 0)
        frame->DeleteFluid();
}

QMenu* CSizeDockOthersSampleBar::CreateContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("fluidsMenu"));
    IEditItemFrame* frame = GetEditItemFrame();
    CItem* item = GetItem();
    if (!frame || !item || item->GetKind() != KindSample)
        return menu;
    auto& sample = static_cast<CSample&>(*item);
    CCommandTable& commands = frame->Commands();
    commands.UpdateActions();
    const int32_t r = GetSelectedRowData();
    const bool fluidRow = r >= 0 && r < sample.GetFluidCount();
    QString name = fluidRow ? sample.GetFluid(r)->GetName() : QString();
    name.replace(u'&', QStringLiteral("&&"));
    if (fluidRow)
        AddNamedEntry(*menu, commands, ID_EDIT_FLUID_CONTENT,
                      tr("Edit details for '%1'...\tReturn").arg(name));
    else if (r == kInitialMassRow && !sample.IsPresieved())
        menu->addAction(commands.Action(ID_EDIT_INITIAL_MASS));
    menu->addAction(commands.Action(ID_ADD_FLUID));
    if (fluidRow)
        AddNamedEntry(*menu, commands, ID_REMOVE_FLUID, tr("Remove '%1'...\tDel").arg(name));
    menu->addSeparator();
    menu->addAction(commands.Action(ID_MOVE_FLUID_UP));
    menu->addAction(commands.Action(ID_MOVE_FLUID_DOWN));
    menu->addSeparator();
    menu->addAction(commands.Action(ID_CHOOSE_FLUIDS));
    menu->addSeparator();
    menu->addAction(commands.Action(ID_COPY_FLUIDS));
    return menu;
}
