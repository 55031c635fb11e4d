#pragma once

#include "platform/CProfile.h"
#include "tests/support/TestEnvironment.h"


namespace kivtest {

// Forgets what earlier tests of the process stored, in every section of
// the profile. The update check stays local.
inline void ClearShellProfile()
{
    ClearProfile();
    KeepUpdateCheckLocal();
}

} // namespace kivtest
