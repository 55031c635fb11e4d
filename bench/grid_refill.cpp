// One refill of a mix's grading grid as a real-time fit asks for it after
// each pass: 20 sieves, the sieve names, 10 constituents, "% Passing" and a
// specification column, every cell's text, colours and alignment written
// with the grid's drawing off; with paint:1 the grid is drawn after each.

#include "panes/CFlexGrid.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSieves = 20, kCols = 13;

void Refill(CFlexGrid& grid, int pass)
{
    const int remembered = grid.GetRow();
    grid.SetRedraw(false);
    grid.SetFixedCols(1);
    grid.SetCols(kCols);
    for (int c = 0; c < kCols; ++c)
        grid.SetTextMatrix(0, c, QStringLiteral("Column %1").arg(c));
    grid.SetRowData(0, -1);
    grid.SetRows(kSieves + 1);
    for (int r = 1; r <= kSieves; ++r) {
        grid.SetRow(r);
        grid.SetRowData(r, r - 1);
        grid.SetTextMatrix(r, 0, QStringLiteral("%1 mm").arg(75.0 / r, 0, 'g', 3));
        for (int c = 1; c < kCols; ++c) {
            grid.SetCol(c);
            grid.SetTextMatrix(r, c, QStringLiteral("%1%").arg(100.0 * (kSieves - r + pass % 3) / kSieves, 0, 'f', 1));
            grid.SetCellForeColor(c % 4 == 0 ? 0x9C9C9C : 0);
            grid.SetCellBackColor(c == kCols - 1 ? (r % 2 ? 0x91FF91 : 0x9191FF) : 0xFFFFFF);
            grid.SetCellAlignment(CFlexGrid::flexAlignRightCenter);
        }
    }
    grid.SetRedraw(true);
    if (remembered >= 0 && remembered < grid.GetRows())
        grid.SetRow(remembered);
}

void BM_GridRefill(benchmark::State& state)
{
    CFlexGrid grid;
    grid.SetSelectionMode(CFlexGrid::flexSelectionByRow);
    grid.resize(900, 500);
    grid.show();
    Refill(grid, 0);
    int pass = 0;
    for (auto _ : state) {
        Refill(grid, ++pass);
        if (state.range(0))
            grid.repaint();
    }
}
BENCHMARK(BM_GridRefill)->Arg(0)->Arg(1)->ArgName("paint")->Unit(benchmark::kMicrosecond);

} // namespace
