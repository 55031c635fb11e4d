/*
 * Rescales a blend's proportions in place so that they sum to 1, either all together or only the
 * unlocked ones. Equalise builds on Normalise, and both rescaling methods take their total from
 * Sum.
 */
#include "model/CProportions.h"

#include "model/IProportionSet.h"

#include <cmath>
#include <limits>

void CProportions::Normalise(IProportionSet& set)
{
    const int n = set.GetConstituentCount();
    if (n == 0)
        return;
    const double sum = Sum(set);
    if (sum == 0.0) {
        set.SetProportion(0, 1.0);
        return;
    }
    if (IsWhole(sum))
        return;
    const double factor = 1.0 / sum;
    for (int i = 0; i < n; ++i)
        set.SetProportion(i, set.GetProportion(i) * factor);
}

void CProportions::Equalise(IProportionSet& set)
{
    const int n = set.GetConstituentCount();
    for (int i = 0; i < n; ++i)
        set.SetProportion(i, 0.5);
    // Four constituents sum to 2, so the factor 0.5 makes each 0.25; with two the sum is already 1
    // and 0.5 stays.
    Normalise(set);
}

void CProportions::ShareRemainderAmongUnlocked(IProportionSet& set)
{
    const int n = set.GetConstituentCount();
    const double total = Sum(set);
    double unlockedSum = 0.0;
    int unlocked = 0;
    for (int i = 0; i < n; ++i) {
        if (!set.GetLock(i)) {
            unlockedSum += set.GetProportion(i);
            ++unlocked;
        }
    }
    if (unlocked == 0 || unlockedSum == 0.0)
        return;
    // Total less unlockedSum is the locked share. With 0.4 locked and 0.2 twice unlocked, the
    // factor is (1 - 0.8 + 0.4) / 0.4 = 1.5, giving 0.3 each.
    const double factor = (1.0 - total + unlockedSum) / unlockedSum;
    for (int i = 0; i < n; ++i)
        if (!set.GetLock(i))
            set.SetProportion(i, set.GetProportion(i) * factor);
}

double CProportions::Sum(const IProportionSet& set)
{
    double sum = 0.0;
    for (int i = 0; i < set.GetConstituentCount(); ++i)
        sum += set.GetProportion(i);
    return sum;
}

bool CProportions::IsWhole(double sum)
{
    return std::fabs(sum - 1.0) <= 4.0 * std::numeric_limits<double>::epsilon();
}
