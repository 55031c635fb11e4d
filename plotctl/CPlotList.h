#pragma once

#include "plotctl/ComparePlotSizes.h"

#include <memory>
#include <vector>

// The entries of one plot list (points, ticks, envelope), owned, in
// arrival order until sorted by size; at most a given number of them.
template <typename T>
class CPlotList
{
public:
    explicit CPlotList(int maxCount) : m_nMaxCount(maxCount) {}

    // False (and nothing stored) when the list is full.
    bool Add(std::unique_ptr<T> entry)
    {
        if (GetCount() >= m_nMaxCount)
            return false;
        m_entries.push_back(std::move(entry));
        m_bSorted = false;
        return true;
    }
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // In the present order; null when i is out of range.
    const T* GetAt(int i) const { return i >= 0 && i < GetCount() ? m_entries[i].get() : nullptr; }
    // Sorts when not sorted since the last append.
    void Sort()
    {
        if (m_bSorted)
            return;
        SortBySize(m_entries.begin(), m_entries.end());
        m_bSorted = true;
    }
    bool IsSorted() const { return m_bSorted; }
    // Sort first; null when the list is empty.
    const T* GetLargest()
    {
        Sort();
        return m_entries.empty() ? nullptr : m_entries.back().get();
    }
    const T* GetSmallest()
    {
        Sort();
        return m_entries.empty() ? nullptr : m_entries.front().get();
    }
    void RemoveAll()
    {
        // Last to first, as they were added.
        while (!m_entries.empty())
            m_entries.pop_back();
        m_bSorted = false;
    }

private:
    int m_nMaxCount;
    bool m_bSorted = false;
    std::vector<std::unique_ptr<T>> m_entries;
};
