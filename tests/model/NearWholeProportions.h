#pragma once

#include <limits>
#include <ostream>
#include <vector>

namespace kivtest {

// Proportions as a lab types them, whose doubles summed in index order miss
// 1 by a few units in the last place, and some that miss it by more.
struct NearWholeCase
{
    const char* name;
    std::vector<double> proportions;
    bool kept; // read back as they are; otherwise scaled by 1 / their sum
};

// Names the case in a test's failure, not its bytes.
inline void PrintTo(const NearWholeCase& c, std::ostream* os)
{
    *os << c.name;
}

inline constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

inline const NearWholeCase kNearWholeCases[] = {
    { "SixThreeOne", { 0.6, 0.3, 0.1 }, true },                              // 1 - eps / 2
    { "OneUlpAbove", { 0.33, 0.56, 0.11 }, true },                           // 1 + eps
    { "TwoUlpsBelow", { 0.06, 0.57, 0.08, 0.29 }, true },                    // 1 - eps
    { "FourEpsilonAbove", { 0.5, 0.25, 0.25 + 4 * kEpsilon }, true },
    { "FourEpsilonBelow", { 0.5, 0.25, 0.25 - 4 * kEpsilon }, true },
    { "FiveEpsilonAbove", { 0.5, 0.25, 0.25 + 5 * kEpsilon }, false },
    { "ATenthTooMuch", { 0.6, 0.3, 0.2 }, false },
};

// The proportions a normalisation gives for the case.
inline std::vector<double> NormalisedProportions(const NearWholeCase& c)
{
    if (c.kept)
        return c.proportions;
    double sum = 0.0;
    for (const double p : c.proportions)
        sum += p;
    std::vector<double> scaled;
    for (const double p : c.proportions)
        scaled.push_back(p * (1.0 / sum));
    return scaled;
}

} // namespace kivtest
