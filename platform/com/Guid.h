#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// A class, interface or library id, laid out and written as the platform's
// COM writes it: "{D3322237-ACD6-49F8-8363-7FF092D35E53}".
struct GUID
{
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};

    friend constexpr bool operator==(const GUID&, const GUID&) = default;

    // The braced, upper-case form.
    QString ToString() const;
    // Parses the braced form (either case); nothing for any other text.
    static std::optional<GUID> FromString(QStringView text);
};

using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr IID IID_NULL{};
