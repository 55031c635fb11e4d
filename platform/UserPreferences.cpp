#include "platform/UserPreferences.h"

#include "platform/CProfile.h"

#include <QLocale>
#include <optional>

namespace {

const QString kSection = QStringLiteral("Settings");
const QString kCurrency = QStringLiteral("sCurrency");
const QString kMetric = QStringLiteral("Metric");
const QString kCheckForUpdates = QStringLiteral("CheckForUpdates");
const QString kRunCount = QStringLiteral("RunCount");

std::optional<bool>& MetricCache()
{
    static std::optional<bool> metric;
    return metric;
}

} // namespace

QString GetCurrencySymbol()
{
    const QString chosen = CProfile::GetString(kSection, kCurrency);
    if (!chosen.isEmpty())
        return chosen;
    const QString local = QLocale().currencySymbol();
    return local.isEmpty() ? QStringLiteral("€") : local;
}

int HasCustomCurrencySymbol()
{
    return int(CProfile::GetString(kSection, kCurrency).size());
}

void SetCurrencySymbol(const QString& symbol)
{
    CProfile::WriteString(kSection, kCurrency, symbol);
}

bool UseMetricSieveNames()
{
    if (!MetricCache())
        MetricCache() = CProfile::GetInt(kSection, kMetric, 1) != 0;
    return *MetricCache();
}

void SetUseMetricSieveNames(bool metric)
{
    CProfile::WriteInt(kSection, kMetric, metric ? 1 : 0);
    MetricCache() = metric;
}

int GetCheckForUpdates()
{
    return CProfile::GetInt(kSection, kCheckForUpdates, 1);
}

void SetCheckForUpdates(int value)
{
    CProfile::WriteInt(kSection, kCheckForUpdates, value);
}

bool ShouldCheckForUpdates()
{
    switch (GetCheckForUpdates()) {
    case 0:
        return false;
    case 1:
        return CProfile::GetInt(kSection, kRunCount, 0) % 10 == 0;
    default:
        return true;
    }
}
