#include "model/CSpec.h"

#include <cmath>
#include <utility>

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

// The steps of reading each sieve's limits in row order (its upper limit,
// then its lower one), on scratch arrays. Reading a limit first exchanges a
// crossed pair, then an unset limit takes the effective limit of the next
// larger sieve (upper) or smaller one (lower), or 1.0 and 0.0 at the ends.
class SieveLimitSweep
{
public:
    SieveLimitSweep(QList<double>& max, QList<double>& min)
        : m_max(max), m_min(min)
    {
    }

    void Run()
    {
        for (int i = 0; i < m_max.size(); ++i) {
            Upper(i);
            Lower(i);
        }
        // A pair can be left crossed by what it inherited: no band is ever
        // handed out with its ends the wrong way round.
        for (int i = 0; i < m_max.size(); ++i)
            ExchangeIfCrossed(i);
    }

private:
    void ExchangeIfCrossed(int i)
    {
        if (IsCrossed(m_max[i], m_min[i]))
            std::swap(m_max[i], m_min[i]);
    }
    // Iterative, as a file may hold very many sieves: the sieves passed on
    // the way are resolved as well.
    void Upper(int i)
    {
        int j = i;
        for (;; --j) {
            ExchangeIfCrossed(j);
            if (!IsUnset(m_max[j]))
                break;
            if (j == 0) {
                m_max[0] = 1.0;
                break;
            }
        }
        for (int k = j + 1; k <= i; ++k)
            m_max[k] = m_max[j];
    }
    void Lower(int i)
    {
        const int last = int(m_min.size()) - 1;
        int j = i;
        for (;; ++j) {
            ExchangeIfCrossed(j);
            if (!IsUnset(m_min[j]))
                break;
            if (j == last) {
                m_min[last] = 0.0;
                break;
            }
        }
        for (int k = j - 1; k >= i; --k)
            m_min[k] = m_min[j];
    }

    QList<double>& m_max;
    QList<double>& m_min;
};

} // namespace

void CSpec::ResolveSieveLimits(const QList<double>& max, const QList<double>& min,
                               QList<double>& effectiveMax, QList<double>& effectiveMin)
{
    effectiveMax = max;
    effectiveMin = min;
    SieveLimitSweep(effectiveMax, effectiveMin).Run();
}
