/*
 * Shows a specification's fluid limits as a three-column grid: the fluid, its range as text and
 * the basis of that range. The constructor hands the base class the bar id and the profile section
 * and sets the child id. FillGrid lays out the heading and the columns before it writes one row
 * per limit.
 */
#include "panes/CSizeDockOthersSpec.h"

#include "model/CSpec.h"
#include "panes/CFlexGrid.h"
#include "panes/CSizeDockGridBar.h"

#include <algorithm>

CSizeDockOthersSpec::CSizeDockOthersSpec(QWidget* parent)
    : CSizeDockOthersGridBar(kBarID, QStringLiteral("SpecOthersGridBar"), parent)
{
    SetChildID(kChildID);
}

void CSizeDockOthersSpec::FillGrid(CItem& item)
{
    // The cast below is unchecked, so an item of another kind has to leave here.
    if (item.GetKind() != KindSpec)
        return;
    auto& spec = static_cast<CSpec&>(item);
    CFlexGrid& grid = Grid();
    grid.SetCols(3);
    grid.SetTextMatrix(0, 0, QStringLiteral("Fluid Name"));
    grid.SetColAlignment(0, CFlexGrid::flexAlignLeftCenter);
    grid.SetTextMatrix(0, 1, QStringLiteral("Specification"));
    grid.SetColAlignment(1, CFlexGrid::flexAlignRightCenter);
    grid.SetTextMatrix(0, 2, QStringLiteral("Type"));
    grid.SetColAlignment(2, CFlexGrid::flexAlignLeftCenter);
    grid.SetRowData(0, -1);
    ReadWidth(0, 1000);
    ReadWidth(1, 1500);
    // Room for the longer basis.
    ReadWidth(2, FitsText(QStringLiteral("% of Solids"), 1000));

    const int count = spec.GetFluidCount();
    grid.SetRows(count + 1);
    for (int i = 0; i < count; ++i) {
        const int row = i + 1;
        // Both ends are fractions and are capped for display alone: a stored maximum of 1.5 shows
        // as 1.0, that is 100 %.
        const double lower = std::min(spec.GetFluidMin(i), 1.0);
        const double upper = std::min(spec.GetFluidMax(i), 1.0);
        grid.SetTextMatrix(row, 0, spec.GetFluid(i)->GetName());
        SetCell(row, 1, CSizeDockGridBar::LimitText(lower, upper), kBlack, kWhite);
        // Limit i sits in row i + 1 below the heading but carries i; the heading's -1 cannot be
        // mistaken for a limit.
        grid.SetRowData(row, i);
        switch (spec.GetFluidSpecType(i)) {
        case CSpec::PercentOfTotal:
            SetCell(row, 2, QStringLiteral("% of Total"), kBlack, kWhite);
            break;
        case CSpec::PercentOfSolids:
            SetCell(row, 2, QStringLiteral("% of Solids"), kBlack, kWhite);
            break;
        default:
            // Another basis leaves the cell's text as it was.
            SetCell(row, 2, grid.GetTextMatrix(row, 2), kBlack, kWhite);
            break;
        }
    }
}
