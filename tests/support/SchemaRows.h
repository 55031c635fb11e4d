#pragma once

#include "tests/support/TempDatabase.h"

#include <QString>
#include <map>
#include <string>

namespace kivtest {

// Every row of every table of the system's schema, sorted, table by table
// (as text, so that a difference reads plainly); each cell passed through
// cell when it is given. Each row ends with its real columns again, every
// bit of them, in one spelling whichever driver stored them.
std::map<std::string, std::string> SchemaRows(const TempDatabase& database,
                                              QString (*cell)(const QString&) = nullptr);

} // namespace kivtest
