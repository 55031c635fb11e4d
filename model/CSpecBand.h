#pragma once

// The target band of one row of a specification (a sieve's fraction passing
// or a fluid's content): drawn inside the row's limits so that a fitted mix
// lies well within them, not on their edge. A limit counts as set when it is
// not negative.
//
// - both limits: the middle 40 % of the envelope;
// - only the lower limit m: at least m + 0.3 x (1 - m);
// - only the upper limit M: at most 0.7 x M;
// - neither: no target.
class CSpecBand
{
public:
    CSpecBand(double max, double min);

    // The squared distance of the value from the band; 0 inside it (the
    // edges count as inside). A value that is not a number lies nowhere and
    // adds nothing.
    double Excess(double value) const
    {
        if (m_hasUpper && value > m_upper)
            return (value - m_upper) * (value - m_upper);
        if (m_hasLower && value < m_lower)
            return (m_lower - value) * (m_lower - value);
        return 0.0;
    }

    bool HasLower() const { return m_hasLower; }
    bool HasUpper() const { return m_hasUpper; }
    double Lower() const { return m_lower; }
    double Upper() const { return m_upper; }

private:
    bool m_hasLower;
    bool m_hasUpper;
    double m_lower = 0.0;
    double m_upper = 0.0;
};
