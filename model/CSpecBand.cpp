#include "model/CSpecBand.h"

#include <cmath>

CSpecBand::CSpecBand(double max, double min)
    : m_hasLower(min >= 0.0)
    , m_hasUpper(max >= 0.0)
{
    if (m_hasLower && m_hasUpper) {
        const double margin = 0.3 * std::fabs(max - min);
        m_lower = min + margin;
        m_upper = max - margin;
    } else if (m_hasLower) {
        m_lower = min + 0.3 * (1.0 - min);
    } else if (m_hasUpper) {
        m_upper = 0.7 * max;
    }
}
