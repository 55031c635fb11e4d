#pragma once

#include "platform/CProfile.h"
#include "tests/support/TestEnvironment.h"

#include <QStringList>

namespace kivtest {

// Forgets what earlier tests of the process stored: the start-up and
// explorer values and the recent files. The update check stays local.
inline void ClearShellProfile()
{
    for (const QString& section : { QStringLiteral("Settings"), QStringLiteral("Recent File List") }) {
        for (const QString& key : CProfile::Keys(section))
            CProfile::RemoveValue(section, key);
    }
    KeepUpdateCheckLocal();
}

} // namespace kivtest
