#pragma once

#include <QString>
#include <sqltypes.h>
#include <string>

// Texts cross the ODBC boundary as UTF-16 (the wide API; SQLWCHAR is two
// bytes under unixODBC).
class CODBCText
{
public:
    static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the wide ODBC API must be UTF-16");

    // A null-terminated copy the driver may read (or, for out buffers, fill).
    static std::u16string Wide(const QString& text)
    {
        return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    }
    static SQLWCHAR* Pointer(std::u16string& text)
    {
        return reinterpret_cast<SQLWCHAR*>(text.data());
    }
    // length in characters; -1 reads to the terminating null.
    static QString FromWide(const SQLWCHAR* text, qsizetype length = -1)
    {
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
    }
};
