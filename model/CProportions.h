#pragma once

class IProportionSet;

// The rescaling rules of a blend's proportions (fractions of the whole, so
// they should sum to 1).
class CProportions
{
public:
    // Every proportion times 1 / sum. When the sum is exactly 0 the first
    // constituent gets 1.0 and the others keep their values. Nothing happens
    // without constituents, nor when the sum already is 1 (IsWhole): scaling
    // by a factor that close to 1 only moves the last bits, and moves them
    // again at every load, so a stored mix would never read back as stored.
    static void Normalise(IProportionSet& set);
    // Every proportion 0.5, then Normalise: 1/n each.
    static void Equalise(IProportionSet& set);
    // Scales the unlocked proportions so that they share what the locked ones
    // leave to 1; the locked ones keep their values. Nothing happens when no
    // constituent is unlocked or the unlocked ones sum to exactly 0.
    static void ShareRemainderAmongUnlocked(IProportionSet& set);
    // The sum of all proportions.
    static double Sum(const IProportionSet& set);
    // Whether a sum of proportions is 1 but for the rounding of its terms:
    // within a few units in the last place (0.6 + 0.3 + 0.1 is one below).
    static bool IsWhole(double sum);
};
