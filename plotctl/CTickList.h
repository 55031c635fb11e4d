#pragma once

#include "plotctl/CPlotList.h"
#include "plotctl/CTickPoint.h"

// The ticks of the size axis, up to kMaxTicks, in arrival order until
// sorted by size.
class CTickList
{
public:
    static constexpr int kMaxTicks = 100;

    virtual ~CTickList() = default;

    // Appends a copy; a tick beyond the hundredth is not stored.
    void Add(const CTickPoint& tick) { m_ticks.Add(std::make_unique<CTickPoint>(tick)); }
    int GetCount() const { return m_ticks.GetCount(); }
    // In the present order; "ERR" and 0.0 when i is out of range.
    QString GetName(int i) const;
    double GetSize(int i) const;
    void Sort() { m_ticks.Sort(); }
    // Sort first; null when there is no tick.
    const CTickPoint* GetLargest() { return m_ticks.GetLargest(); }
    const CTickPoint* GetSmallest() { return m_ticks.GetSmallest(); }
    void RemoveAll() { m_ticks.RemoveAll(); }

private:
    CPlotList<CTickPoint> m_ticks{kMaxTicks};
};
