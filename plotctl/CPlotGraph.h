#pragma once

#include "plotctl/CPlotList.h"
#include "plotctl/CPlotPoint.h"
#include "plotctl/Tessaplot.h"

// One curve: up to kMaxPoints points, with its pen.
class CPlotGraph
{
public:
    static constexpr int kMaxPoints = 100;

    explicit CPlotGraph(COLORREF colour) : m_colour(colour) {}
    virtual ~CPlotGraph() = default;

    // Appends a point; a point beyond the hundredth is not stored.
    void AddPoint(double size, double fraction)
    {
        m_points.Add(std::make_unique<CPlotPoint>(size, fraction));
    }
    int GetPointCount() const { return m_points.GetCount(); }
    // Puts the points in ascending size order, when they are not already.
    void Sort() { m_points.Sort(); }
    // Sort first; null when the graph has no point.
    const CPlotPoint* GetLargestPoint() { return m_points.GetLargest(); }
    const CPlotPoint* GetSmallestPoint() { return m_points.GetSmallest(); }
    // The i-th point in the present order; null when i is out of range.
    const CPlotPoint* GetPoint(int i) const { return m_points.GetAt(i); }
    void RemoveAllPoints() { m_points.RemoveAll(); }

    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour) { m_colour = colour; }
    // A Windows pen style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
    int GetPenStyle() const { return m_nPenStyle; }
    void SetPenStyle(int style) { m_nPenStyle = style; }
    // In device pixels.
    int GetPenWidth() const { return m_nPenWidth; }
    void SetPenWidth(int width) { m_nPenWidth = width; }

private:
    int m_nPenWidth = 1;
    int m_nPenStyle = 0;
    COLORREF m_colour;
    CPlotList<CPlotPoint> m_points{kMaxPoints};
};
