#pragma once

#include <algorithm>
#include <cmath>

// Sets constituent r of a blend to target (clamped to 0..1) and spreads
// the difference over the other unlocked constituents, so that the
// proportions keep their sum: in equal shares, each limited so that no
// proportion leaves 0..1, round after round while 0.001 or more is left
// to place; what cannot be placed stays with r. When r shrinks one round
// is made. Returns the value r was given.
//
// Set is anything with GetConstituentCount, GetProportion(i),
// SetProportion(i, p) and GetLock(i) (a mix, or a test's table); every
// value it is given is stored, so the proportions do not drift. rounds,
// when given, receives the rounds made.
template <class Set>
double SpreadProportion(Set& set, int r, double target, int* rounds = nullptr)
{
    constexpr double kPlaced = 0.001;
    target = std::clamp(target, 0.0, 1.0);
    double remaining = target - set.GetProportion(r);
    const int n = set.GetConstituentCount();
    // Whether constituent i can take its part of what is left.
    const auto movable = [&](int i) {
        if (i == r || set.GetLock(i))
            return false;
        const double p = set.GetProportion(i);
        return remaining <= 0.0 ? p < 1.0 : p > 0.0;
    };
    int passes = 0;
    do {
        int count = 0;
        for (int i = 0; i < n; ++i)
            count += movable(i) ? 1 : 0;
        if (count == 0)
            break;
        ++passes;
        double share = -remaining / count;
        for (int i = 0; i < n; ++i) {
            if (!movable(i))
                continue;
            const double p = set.GetProportion(i);
            // A share cut for one constituent stays cut for the rest of
            // the round.
            if (share > 0.0 && share > 1.0 - p)
                share = 1.0 - p;
            else if (share <= 0.0 && -share > p)
                share = -p;
            set.SetProportion(i, p + share);
            remaining += share;
        }
    } while (remaining >= kPlaced);
    if (remaining != 0.0)
        target -= remaining;
    set.SetProportion(r, target);
    if (rounds)
        *rounds = passes;
    return target;
}
