#pragma once

#include "plotctl/CPercPassingSpec.h"
#include "plotctl/CPlotList.h"

#include <climits>
#include <memory>

// The percent-passing envelope: its entries, sorted by size on demand.
class CPercPassingSpecArray
{
public:
    virtual ~CPercPassingSpecArray() = default;

    void Add(std::unique_ptr<CPercPassingSpec> entry) { m_entries.Add(std::move(entry)); }
    int GetSize() const { return m_entries.GetCount(); }
    void Sort() { m_entries.Sort(); }
    // Sorts first when needed; i must be below GetSize().
    const CPercPassingSpec* GetAt(int i)
    {
        m_entries.Sort();
        return m_entries.GetAt(i);
    }
    // Sort first when needed; null when empty.
    const CPercPassingSpec* GetLargest() { return m_entries.GetLargest(); }
    const CPercPassingSpec* GetSmallest() { return m_entries.GetSmallest(); }
    void RemoveAll() { m_entries.RemoveAll(); }

private:
    CPlotList<CPercPassingSpec> m_entries{INT_MAX};
};
