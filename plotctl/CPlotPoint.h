#pragma once

// One point of a graph: a sieve size (mm) and the fraction passing it.
class CPlotPoint
{
public:
    CPlotPoint() = default;
    CPlotPoint(double size, double fraction) : m_dFraction(fraction), m_dSize(size) {}
    virtual ~CPlotPoint() = default;

    double GetSize() const { return m_dSize; }
    double GetPercPassing() const { return m_dFraction; }

protected:
    double m_dFraction = 0.0;
    double m_dSize = 0.0;
};
