#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

// The update server's answer: text lines, of which those beginning with
// "KIVDATA:" carry data: the first the newest version (packed, in
// hexadecimal), the second the address of the updates page. Everything
// here comes from the network, so it is read strictly.
class CUpdateAnswer
{
public:
    // Larger answers are refused unread.
    static constexpr qsizetype kMaxBodyBytes = 64 * 1024;

    uint32_t version = 0;
    QString pageUrl;

    // The answer, or nothing when the body is too large, holds fewer than
    // two data lines, or its second data line is no absolute http or https
    // address with a host. Lines end at LF; a CR before it is dropped.
    static std::optional<CUpdateAnswer> Parse(const QByteArray& body);

    // A hexadecimal number read as the C library's strtoul reads it with
    // base 16 on a 32-bit system: leading blanks skipped, an optional sign
    // and "0x" taken, reading stops at the first other character; no
    // digits give 0, a minus negates, more than 32 bits give 0xFFFFFFFF.
    static uint32_t ParseVersion(QByteArrayView text);
};
