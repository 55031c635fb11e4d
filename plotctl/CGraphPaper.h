#pragma once

#include "plotctl/CPlotLayout.h"

#include <vector>

// The vertical lines of graph paper for a layout's size range: on a log
// axis 1 to 9 times each power of ten, on a linear one every power-of-ten
// step that gives some 3 to 30 lines. Only lines within the plot are kept.
class CGraphPaper
{
public:
    struct Line
    {
        double size;
        // The fraction of the plot height where the line starts: a decade's
        // first line reaches 1 % below the size axis.
        double fromFraction;
    };

    static std::vector<Line> Lines(const CPlotLayout& layout);

private:
    static std::vector<Line> LogLines(const CPlotLayout& layout);
    static std::vector<Line> LinearLines(const CPlotLayout& layout);
};
