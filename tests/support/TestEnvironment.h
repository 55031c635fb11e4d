#pragma once

#include <QString>

namespace kivtest {

// Points HOME and the XDG folders at a fresh temporary folder, so no test
// reads or writes the real user's settings or data; or at the folder the
// variable SharedHomeVariable() names, when set, for a run that carries on
// where an earlier run of the same test left its settings. Call before Qt
// starts.
void IsolateUserFolders();
// The variable's name, for a run that starts such runs.
QString SharedHomeVariable();

// Points the update check at a closed port of this machine, so that no
// test (nor a program a test starts) ever asks a real server. Call once
// the application's names are set, and again after clearing "Settings".
void KeepUpdateCheckLocal();

// Forgets every value of the settings profile, so nothing an earlier test
// of the process stored (a pane's choice, a column's width) reaches the next;
// nothing in a run given a shared home.
void ClearProfile();

} // namespace kivtest
