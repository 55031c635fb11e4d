#include "platform/com/Bstr.h"

#include <cstdlib>
#include <cstring>

// Layout: a 32-bit byte count, the characters, a terminating zero; the BSTR
// points at the first character.

BSTR SysAllocStringLen(const OLECHAR* text, uint32_t length)
{
    if (length > (UINT32_MAX - sizeof(uint32_t)) / sizeof(OLECHAR) - 1)
        return nullptr;
    auto* block = static_cast<char*>(
        std::malloc(sizeof(uint32_t) + (size_t(length) + 1) * sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    const uint32_t bytes = length * sizeof(OLECHAR);
    std::memcpy(block, &bytes, sizeof bytes);
    auto* chars = reinterpret_cast<OLECHAR*>(block + sizeof(uint32_t));
    if (text)
        std::memcpy(chars, text, bytes);
    else
        std::memset(chars, 0, bytes);
    chars[length] = 0;
    return chars;
}

BSTR SysAllocString(const OLECHAR* text)
{
    if (!text)
        return nullptr;
    uint32_t length = 0;
    while (text[length])
        ++length;
    return SysAllocStringLen(text, length);
}

void SysFreeString(BSTR text)
{
    if (text)
        std::free(reinterpret_cast<char*>(text) - sizeof(uint32_t));
}

uint32_t SysStringLen(BSTR text)
{
    if (!text)
        return 0;
    uint32_t bytes;
    std::memcpy(&bytes, reinterpret_cast<char*>(text) - sizeof(uint32_t), sizeof bytes);
    return bytes / sizeof(OLECHAR);
}

BSTR SysAllocQString(const QString& text)
{
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()),
                             static_cast<uint32_t>(text.size()));
}

QString QStringFromBstr(BSTR text)
{
    return QString::fromUtf16(text, SysStringLen(text));
}
