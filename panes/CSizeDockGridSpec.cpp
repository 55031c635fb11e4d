#include "panes/CSizeDockGridSpec.h"

#include "model/CSpec.h"
#include "panes/CFlexGrid.h"

#include <algorithm>

namespace {
const QString kSection = QStringLiteral("SpecGridBar");
constexpr int kDefaultWidth = 1500;
} // namespace

CSizeDockGridSpec::CSizeDockGridSpec(QWidget* parent)
    : CSizeDockGridBar(QStringLiteral("Grading"), kBarID, parent)
{
    SetChildID(kChildID);
}

void CSizeDockGridSpec::FillGrid(CItem& item, bool firstFill)
{
    auto& spec = static_cast<CSpec&>(item);
    CFlexGrid& grid = Grid();
    grid.SetFixedCols(1);
    grid.SetCols(2);
    SetHeading(0, QStringLiteral("Sieve Name"), CFlexGrid::flexAlignLeftCenter);
    SetHeading(1, QStringLiteral("Specification"), CFlexGrid::flexAlignRightCenter);
    grid.SetRowData(0, -1);
    if (firstFill) {
        ReadWidth(kSection, "ColName", 0, kDefaultWidth);
        ReadWidth(kSection, "ColSpec", 1, kDefaultWidth);
    }
    grid.SetRows(spec.GetSieveCount() + 1);
    for (int i = 0; i < spec.GetSieveCount(); ++i) {
        const int row = i + 1;
        grid.SetRowData(row, i);
        grid.SetTextMatrix(row, 0, spec.GetSieve(i)->GetName());
        // The grid shows a limit above 100 % as 100 %.
        const double lower = std::min(spec.GetSieveMin(i), 1.0);
        const double upper = std::min(spec.GetSieveMax(i), 1.0);
        SetCell(row, 1, LimitText(lower, upper), kBlack, kWhite);
    }
}
