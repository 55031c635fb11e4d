#pragma once

// One percent-retained range: stored for the host, never drawn.
class CPercRetSpec
{
public:
    CPercRetSpec(double dSizeFrom, double dSizeTo, double dMin, double dMax);
    virtual ~CPercRetSpec() = default;

    double GetSizeFrom() const { return m_dSizeFrom; }
    double GetSizeTo() const { return m_dSizeTo; }
    double GetMin() const { return m_dMin; }
    double GetMax() const { return m_dMax; }

private:
    double m_dSizeFrom;
    double m_dSizeTo;
    double m_dMin;
    double m_dMax;
};
