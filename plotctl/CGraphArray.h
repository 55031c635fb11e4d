#pragma once

#include "plotctl/CPlotGraph.h"

#include <memory>
#include <vector>

// The graphs of a control in index order, graph 0 first; owns them.
class CGraphArray
{
public:
    virtual ~CGraphArray() = default;

    void Add(std::unique_ptr<CPlotGraph> graph) { m_graphs.push_back(std::move(graph)); }
    int GetSize() const { return static_cast<int>(m_graphs.size()); }
    // i must be a graph index.
    CPlotGraph* GetAt(int i) const { return m_graphs[i].get(); }
    // Deletes graphs start to start + n - 1 and closes the gap.
    void RemoveRange(int start, int n);

private:
    std::vector<std::unique_ptr<CPlotGraph>> m_graphs;
};
