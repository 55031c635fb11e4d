#pragma once

#include <QString>

// The user's preferences in the profile section "Settings": currency
// symbol ("sCurrency"), metric or mesh sieve names ("Metric") and the
// update rule ("CheckForUpdates" with "RunCount"). GUI thread only.

// The chosen symbol; without one, the locale's; without that, the euro sign.
QString GetCurrencySymbol();
// The length of the chosen symbol (0: the locale's symbol is used).
int HasCustomCurrencySymbol();
// An empty symbol means the locale's.
void SetCurrencySymbol(const QString& symbol);

// Read from the profile once per process (default metric), then cached.
bool UseMetricSieveNames();
void SetUseMetricSieveNames(bool metric);

// 0 never, 1 at every tenth start, anything else at every start (default 1).
int GetCheckForUpdates();
void SetCheckForUpdates(int value);
// Whether this start checks for a newer version, by the rule above.
bool ShouldCheckForUpdates();
