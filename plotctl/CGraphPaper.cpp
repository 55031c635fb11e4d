#include "plotctl/CGraphPaper.h"

#include <algorithm>
#include <cmath>

namespace {

bool WithinPlot(const CPlotLayout& layout, double size)
{
    const double f = layout.SizeToFraction(size);
    return f >= 0.0 && f <= 1.0;
}

// A linear axis never has more lines than this; the step gives at most ~300.
constexpr int kMaxLinearLines = 1000;

} // namespace

std::vector<CGraphPaper::Line> CGraphPaper::Lines(const CPlotLayout& layout)
{
    return layout.IsSemiLog() ? LogLines(layout) : LinearLines(layout);
}

std::vector<CGraphPaper::Line> CGraphPaper::LogLines(const CPlotLayout& layout)
{
    std::vector<Line> lines;
    const double minSize = layout.MinSize(), maxSize = layout.MaxSize();
    // The range is finite and above 0, so the decades run from about -324
    // to 309: 10^p reaches infinity there, which ends the loop at the latest.
    for (int p = static_cast<int>(std::trunc(std::log10(minSize))) - 1;; ++p) {
        const double decade = std::pow(10.0, p);
        for (int i = 1; i <= 9; ++i) {
            const double v = i * decade;
            if (v > minSize && WithinPlot(layout, v))
                lines.push_back({v, i == 1 ? -0.01 : 0.0});
        }
        if (9 * decade >= 1.2 * maxSize || std::isinf(decade))
            break;
    }
    return lines;
}

std::vector<CGraphPaper::Line> CGraphPaper::LinearLines(const CPlotLayout& layout)
{
    std::vector<Line> lines;
    const double minSize = layout.MinSize(), maxSize = layout.MaxSize();
    const double step = std::pow(10.0, std::trunc(std::log10((maxSize - minSize) / 30)));
    if (!(step > 0.0) || !std::isfinite(step))
        return lines;
    // Lines stand at 0, step, 2 step, ...: start at the first one near the
    // range rather than at 0, so a range far from 0 does not count its way
    // there, and count lines so that steps too fine to add still end.
    const double first = std::max(0.0, std::floor(minSize / step));
    for (int k = 0; k < kMaxLinearLines; ++k) {
        const double v = (first + k) * step;
        if (!(v < maxSize))
            break;
        if (v > minSize && WithinPlot(layout, v))
            lines.push_back({v, 0.0});
    }
    return lines;
}
