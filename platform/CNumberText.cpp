#include "platform/CNumberText.h"

#include <cmath>

namespace {

// The smallest magnitude that Fixed writes in exponent form: eleven whole
// digits.
constexpr double kExponentFrom = 1e10;

} // namespace

QLocale CNumberText::Locale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QString CNumberText::Shortest(double value)
{
    return Locale().toString(value, 'g', QLocale::FloatingPointShortest);
}

QString CNumberText::Significant(double value)
{
    return Locale().toString(value, 'g', 6);
}

QString CNumberText::Fixed(double value, int decimals)
{
    // Written out, a value beyond any measure (1e307 has 308 digits) would
    // widen its column on screen and on paper past what the page holds.
    if (std::abs(value) >= kExponentFrom)
        return Locale().toString(value, 'e', decimals);
    // A sum of fractions leaving -2e-16 is shown as zero.
    const double scale = std::pow(10.0, decimals);
    if (std::round(value * scale) == 0.0)
        value = 0.0;
    return Locale().toString(value, 'f', decimals);
}

QString CNumberText::Percent(double fraction)
{
    return Fixed(fraction * 100.0, 1) + u'%';
}

QString CNumberText::Cost(const QString& symbol, double cost)
{
    return symbol + Fixed(cost, 2);
}
