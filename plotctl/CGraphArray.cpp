#include "plotctl/CGraphArray.h"

#include <algorithm>

void CGraphArray::RemoveRange(int start, int n)
{
    const int from = std::clamp(start, 0, GetSize());
    const int to = std::clamp(from + std::max(n, 0), from, GetSize());
    m_graphs.erase(m_graphs.begin() + from, m_graphs.begin() + to);
}
