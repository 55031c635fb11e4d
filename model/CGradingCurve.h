#pragma once

#include <optional>
#include <span>

// The arithmetic of one sieve analysis on plain numbers: the sieve sizes in
// millimetres in size order, largest first, the mass retained on each, and
// the dry mass that was sieved. A sample builds one over its sorted sieves
// and keeps the answers in its caches; the curve itself caches nothing.
//
// Fractions are fractions (1.0 = 100 %). They are computable only when the
// dry mass is above zero: otherwise (no mass yet, or fluids as heavy as the
// whole sample) the fraction readers answer nullopt, so that no division by
// zero or below ever yields a NaN or an infinity for a caller to pass on.
//
// The curve refers to the caller's arrays; they must outlive it and hold the
// same number of entries.
class CGradingCurve
{
public:
    // Two sizes closer than this are the same sieve.
    static constexpr double SizeTolerance = 1e-5;

    CGradingCurve(std::span<const double> sizes, std::span<const double> massRetained,
                  double dryMass);

    int GetSieveCount() const { return static_cast<int>(m_sizes.size()); }
    bool IsComputable() const { return IsComputable(m_dryMass); }
    // Fractions of that dry mass mean something: it is a number above zero.
    static bool IsComputable(double dryMass);

    // Mass retained on sieve i / dry mass.
    std::optional<double> FractionRetained(int i) const;
    // 1.0 minus the fractions retained on sieves 0 to i; 1.0 when i is
    // negative (everything passes above the largest sieve). Not clamped: masses
    // that add up to more than the dry mass give negative values.
    std::optional<double> FractionPassing(int i) const;
    // Dry mass minus the masses retained on sieves 0 to i.
    double MassPassing(int i) const;

    // The two sieves an interpolation at a size goes through (indexes): for a
    // size between two sieves, the smallest at or above it and the largest
    // below it; at or below the smallest sieve, the two smallest; above the
    // largest, the two largest. Only the sieves of known size (above zero,
    // which sort first) take part; it needs two of them or more.
    struct Bracket
    {
        int upper;
        int lower;
    };
    Bracket ChooseBracket(double size) const;

    // The straight line through (log10 lowerSize, lowerValue) and
    // (log10 upperSize, upperValue) at log10 size, clamped to 0.0 to 1.0.
    // Equal logarithms give the lower value; a size not above zero, or any
    // result that is not a number, gives 0.0.
    static double InterpolateOnLogSize(double size, double upperSize, double upperValue,
                                       double lowerSize, double lowerValue);
    // value limited to 0.0 to 1.0; not a number gives 0.0.
    static double Clamp(double value);

    // The fraction passing at any size, in 0.0 to 1.0: 0.0 without sieves, at a
    // size not above zero, or when the fractions are not computable; with one
    // sieve its own fraction passing within SizeTolerance of its size and 0.0
    // elsewhere; otherwise the interpolation through ChooseBracket's sieves,
    // which extrapolates beyond both ends before it clamps. A sieve whose size
    // could not be read (not above zero) counts as absent here.
    double FractionPassingAtSize(double size) const;

    // The sieves before the first one whose size is not above zero.
    int GetKnownSieveCount() const;

private:
    std::span<const double> m_sizes;
    std::span<const double> m_massRetained;
    double m_dryMass;
};
