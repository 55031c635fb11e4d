/*
 * Turns the body of an update reply into a version number and the address of a web page. Parse
 * gathers the lines that begin with the marker, then hands the first to ParseVersion and the
 * second to WebAddress. A bad address discards the whole answer, while version text without digits
 * merely reads as 0.
 */
#include "shell/core/CUpdateAnswer.h"

#include <QList>
#include <QStringDecoder>
#include <QUrl>

namespace {

const QByteArray kMarker = QByteArrayLiteral("KIVDATA:");

// Compares the bytes itself, so neither the locale nor a negative char value matters, as it would
// with isspace.
bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<QString> WebAddress(QByteArrayView text)
{
    // Stateless makes a sequence cut off at the end of the text an error instead of a state kept
    // for a later call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(text);
    if (utf8.hasError())
        return std::nullopt;
    const QUrl url(decoded, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return decoded;
}

} // namespace

uint32_t CUpdateAnswer::ParseVersion(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // "0x" counts only when a digit follows; otherwise the 0 is the number.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')
        && HexDigit(text[i + 2]) >= 0)
        i += 2;
    uint64_t value = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0)
            break;
        value = value * 16 + uint64_t(digit);
        // Clamping keeps the next value * 16 + 15 within 64 bits however many digits follow.
        // "100000000" ends as 0xFFFFFFFF, and so does "-100000000", since overflow is answered
        // before the sign.
        if (value > 0xFFFFFFFFu) {
            overflow = true;
            value = 0xFFFFFFFFu;
        }
    }
    if (overflow)
        return 0xFFFFFFFFu;
    const uint32_t result = uint32_t(value);
    // The negation wraps in 32 bits: "-1" gives 0xFFFFFFFF.
    return negative ? uint32_t(0u - result) : result;
}

std::optional<CUpdateAnswer> CUpdateAnswer::Parse(const QByteArray& body)
{
    if (body.size() > kMaxBodyBytes)
        return std::nullopt;
    QList<QByteArray> data;
    for (QByteArray& line : body.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith(kMarker))
            data << line.sliced(kMarker.size());
    }
    // Data lines after the second are ignored.
    if (data.size() < 2)
        return std::nullopt;
    const std::optional<QString> page = WebAddress(data[1]);
    if (!page)
        return std::nullopt;
    CUpdateAnswer answer;
    answer.version = ParseVersion(data[0]);
    answer.pageUrl = *page;
    return answer;
}
