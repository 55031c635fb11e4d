#pragma once

#include <QString>
#include <cstdint>

// The program's version, 2.0.1.0, packed as
// major << 24 | minor << 16 | release << 8 | build.
uint32_t GetProgramVersion();

// Writes the first `parts` numbers of the version joined by dots ("2" for
// 1 ... "2.0.1.0" for 4); any other count leaves `out` as it is.
void FormatProgramVersion(QString& out, int parts);

// All four numbers of a version packed as above: "2.0.2.0" for 0x02000200.
QString FormatVersion(uint32_t packed);
