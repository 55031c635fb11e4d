/*
 * Converts a GUID to and from its braced text. FromString first collects the 32 hex digits as
 * nibbles, checking the punctuation on the way, and then assembles the fields from them.
 */
#include "platform/com/Guid.h"

namespace {

// Hex digit groups of the braced form: 8-4-4-4-12.
constexpr int kGroupLengths[] = {8, 4, 4, 4, 12};

int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

QString GUID::ToString() const
{
    // Data4 is written as 16 digits in one run, then split into the last two groups of 4 and 12.
    QString hex4;
    for (uint8_t b : Data4)
        hex4 += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
    return QStringLiteral("{%1-%2-%3-%4-%5}")
        .arg(Data1, 8, 16, QLatin1Char('0'))
        .arg(Data2, 4, 16, QLatin1Char('0'))
        .arg(Data3, 4, 16, QLatin1Char('0'))
        .arg(hex4.left(4), hex4.mid(4))
        .toUpper();
}

std::optional<GUID> GUID::FromString(QStringView text)
{
    // 32 digits, 4 dashes and 2 braces make 38. This check also keeps each text[pos++] below
    // within the text.
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}')
        return std::nullopt;
    // The 32 hex digits in order, checking the dashes between the groups.
    uint8_t nibbles[32];
    int n = 0;
    qsizetype pos = 1;
    for (int g = 0; g < 5; ++g) {
        if (g > 0 && text[pos++] != u'-')
            return std::nullopt;
        for (int i = 0; i < kGroupLengths[g]; ++i) {
            const int v = HexValue(text[pos++]);
            if (v < 0)
                return std::nullopt;
            nibbles[n++] = static_cast<uint8_t>(v);
        }
    }
    auto field = [&](int from, int count) {
        // Most significant digit first: the nibbles 1 and 10 give 1 * 16 + 10 = 26, or 0x1A.
        uint32_t value = 0;
        for (int i = from; i < from + count; ++i)
            value = (value << 4) | nibbles[i];
        return value;
    };
    GUID guid;
    guid.Data1 = field(0, 8);
    guid.Data2 = static_cast<uint16_t>(field(8, 4));
    guid.Data3 = static_cast<uint16_t>(field(12, 4));
    // Byte i takes nibbles 16 + 2i and the one after; the last byte, i = 7, takes 30 and 31.
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<uint8_t>(field(16 + 2 * i, 2));
    return guid;
}
