#include "model/CSpec.h"

#include <cmath>

namespace {

bool IsUnset(double limit)
{
    return std::fabs(limit - CSpec::UnsetLimit) < 1e-5;
}

// Crossed limits (both set, upper below lower) count the other way round.
bool IsCrossed(double max, double min)
{
    return max >= 0.0 && min >= 0.0 && max < min;
}

} // namespace

// The unset markers stay as they are: the effective value is worked out on
// every call, so reading a specification never changes what it stores.
double CSpec::ResolveSieveMax(const QList<double>& max, const QList<double>& min, int i)
{
    for (int j = i; j >= 0; --j) {
        const double upper = IsCrossed(max[j], min[j]) ? min[j] : max[j];
        if (!IsUnset(upper))
            return upper;
    }
    return 1.0;
}

double CSpec::ResolveSieveMin(const QList<double>& max, const QList<double>& min, int i)
{
    for (int j = i; j < min.size(); ++j) {
        const double lower = IsCrossed(max[j], min[j]) ? max[j] : min[j];
        if (!IsUnset(lower))
            return lower;
    }
    return 0.0;
}
