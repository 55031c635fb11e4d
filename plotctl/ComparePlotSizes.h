#pragma once

#include <algorithm>

// The order of every plot list: by size, ascending. A NaN size counts as
// larger than any number and equal to another NaN, so the order stays a
// strict weak order and sorting never runs off the list.
int ComparePlotSizes(double first, double second);

// Sorts a range of pointers to entries that have GetSize().
template <typename Iterator>
void SortBySize(Iterator first, Iterator last)
{
    std::sort(first, last, [](const auto& a, const auto& b) {
        return ComparePlotSizes(a->GetSize(), b->GetSize()) < 0;
    });
}
