#include "model/CGradingCurve.h"

#include <cmath>

CGradingCurve::CGradingCurve(std::span<const double> sizes, std::span<const double> massRetained,
                             double dryMass)
    : m_sizes(sizes), m_massRetained(massRetained), m_dryMass(dryMass)
{
}

bool CGradingCurve::IsComputable(double dryMass)
{
    return dryMass > 0.0 && std::isfinite(dryMass);
}

std::optional<double> CGradingCurve::FractionRetained(int i) const
{
    if (!IsComputable())
        return std::nullopt;
    return m_massRetained[i] / m_dryMass;
}

std::optional<double> CGradingCurve::FractionPassing(int i) const
{
    if (i < 0)
        return 1.0;
    if (!IsComputable())
        return std::nullopt;
    // A sum of fractions rather than a fraction of the summed masses, so that
    // the values agree to the last digit with the per-sieve fractions shown.
    double retained = 0.0;
    for (int k = 0; k <= i; ++k)
        retained += m_massRetained[k] / m_dryMass;
    return 1.0 - retained;
}

double CGradingCurve::MassPassing(int i) const
{
    double passing = m_dryMass;
    for (int k = 0; k <= i; ++k)
        passing -= m_massRetained[k];
    return passing;
}

int CGradingCurve::GetKnownSieveCount() const
{
    int known = 0;
    while (known < GetSieveCount() && m_sizes[known] > 0.0)
        ++known;
    return known;
}

CGradingCurve::Bracket CGradingCurve::ChooseBracket(double size) const
{
    const int known = GetKnownSieveCount();
    Bracket b{ 0, known - 1 };
    for (int s = 0; s < known; ++s) {
        const double sieve = m_sizes[s];
        if (sieve < m_sizes[b.upper] && sieve >= size && sieve > m_sizes[b.lower])
            b.upper = s;
        if (sieve > m_sizes[b.lower] && sieve < size && sieve < m_sizes[b.upper])
            b.lower = s;
    }
    return b;
}

double CGradingCurve::Clamp(double value)
{
    if (std::isnan(value))
        return 0.0;
    if (value > 1.0)
        return 1.0;
    if (value < 0.0)
        return 0.0;
    return value;
}

double CGradingCurve::InterpolateOnLogSize(double size, double upperSize, double upperValue,
                                           double lowerSize, double lowerValue)
{
    // log10 of zero is -infinity, which would turn a falling curve into 1.0.
    if (!(size > 0.0))
        return 0.0;
    const double lu = std::log10(upperSize);
    const double ll = std::log10(lowerSize);
    if (lu == ll)
        return Clamp(lowerValue);
    return Clamp(lowerValue + (upperValue - lowerValue) * (std::log10(size) - ll) / (lu - ll));
}

double CGradingCurve::FractionPassingAtSize(double size) const
{
    const int known = GetKnownSieveCount();
    if (known == 0 || !(size > 0.0) || !IsComputable())
        return 0.0;
    if (known == 1) {
        if (std::fabs(m_sizes[0] - size) < SizeTolerance)
            return Clamp(*FractionPassing(0));
        return 0.0;
    }
    const Bracket b = ChooseBracket(size);
    return InterpolateOnLogSize(size, m_sizes[b.upper], *FractionPassing(b.upper),
                                m_sizes[b.lower], *FractionPassing(b.lower));
}
