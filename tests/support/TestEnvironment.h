#pragma once

namespace kivtest {

// Points HOME and the XDG folders at a fresh temporary folder, so no test
// reads or writes the real user's settings or data. Call before Qt starts.
void IsolateUserFolders();

} // namespace kivtest
