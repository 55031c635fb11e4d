#include "plotctl/CPlotLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixel offsets stop here, far outside any picture, so no value ever
// converts to an integer it does not fit.
constexpr double kMaxOffset = 1 << 22;

int ToOffset(double pixels)
{
    if (std::isnan(pixels))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(pixels, -kMaxOffset, kMaxOffset)));
}

// (value - from) / (to - from), 0 when there is no span.
double Ratio(double value, double from, double to)
{
    return to == from ? 0.0 : (value - from) / (to - from);
}

} // namespace

CPlotLayout::CPlotLayout()
{
    SetSizeRange(kDefaultMinSize, kDefaultMaxSize, true, false);
}

void CPlotLayout::SetBounds(const QRect& bounds)
{
    m_nBoundsLeft = bounds.x();
    m_nBoundsTop = bounds.y();
    m_nBoundsRight = bounds.x() + bounds.width();
    m_nBoundsBottom = bounds.y() + bounds.height();
}

void CPlotLayout::SetPlotRect(int left, int top, int right, int bottom)
{
    m_nPlotLeft = left;
    m_nPlotTop = top;
    m_nPlotRight = right;
    m_nPlotBottom = bottom;
}

bool CPlotLayout::IsInPlot(int x, int y) const
{
    return x >= m_nPlotLeft && x <= m_nPlotRight && y >= m_nPlotTop && y <= m_nPlotBottom;
}

void CPlotLayout::SetSizeRange(double minSize, double maxSize, bool semiLog, bool largestFirst)
{
    m_bSemiLog = semiLog;
    m_bLargestFirst = largestFirst;
    const bool usable = std::isfinite(minSize) && std::isfinite(maxSize) && minSize <= maxSize
                        && (!semiLog || minSize > 0.0);
    if (!usable) {
        minSize = kDefaultMinSize;
        maxSize = kDefaultMaxSize;
    }
    if (semiLog) {
        m_dLogMin = std::log10(minSize);
        m_dLogMax = std::log10(maxSize);
        if (m_dLogMax == m_dLogMin) {
            // One size: half a decade either side of it.
            m_dLogMin -= 0.5;
            m_dLogMax += 0.5;
        }
        m_dMinSize = std::pow(10.0, m_dLogMin);
        m_dMaxSize = std::pow(10.0, m_dLogMax);
        return;
    }
    if (maxSize == minSize) {
        const double half = minSize == 0.0 ? 0.5 : std::fabs(minSize) / 2;
        minSize -= half;
        maxSize += half;
    }
    if (!std::isfinite(maxSize - minSize)) {
        minSize = kDefaultMinSize;
        maxSize = kDefaultMaxSize;
    }
    m_dMinSize = minSize;
    m_dMaxSize = maxSize;
    m_dLogMin = minSize > 0.0 ? std::log10(minSize) : 0.0;
    m_dLogMax = maxSize > 0.0 ? std::log10(maxSize) : 0.0;
}

double CPlotLayout::SizeToFraction(double size) const
{
    if (!(size > 0.0))
        return 0.0;
    const double f = m_bSemiLog ? Ratio(std::log10(size), m_dLogMin, m_dLogMax)
                                : Ratio(size, m_dMinSize, m_dMaxSize);
    return m_bLargestFirst ? 1.0 - f : f;
}

QPoint CPlotLayout::FractionToPoint(double fx, double fy) const
{
    return QPoint(m_nPlotLeft + ToOffset(double(m_nPlotRight - m_nPlotLeft) * fx),
                  m_nPlotBottom + ToOffset(double(m_nPlotTop - m_nPlotBottom) * fy));
}

double CPlotLayout::PointToSize(int x) const
{
    if (m_bLargestFirst)
        x = m_nPlotLeft + m_nPlotRight - x;
    const double d = Ratio(x, m_nPlotLeft, m_nPlotRight);
    if (m_bSemiLog)
        return std::pow(10.0, m_dLogMin + (m_dLogMax - m_dLogMin) * d);
    return m_dMinSize + (m_dMaxSize - m_dMinSize) * d;
}

double CPlotLayout::PointToFraction(int y) const
{
    return Ratio(y, m_nPlotBottom, m_nPlotTop);
}
