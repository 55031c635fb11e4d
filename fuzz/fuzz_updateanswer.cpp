// Reads arbitrary bytes as the update server's answer. An answer that is
// accepted carries an http or https address with a host.
#include "shell/core/CUpdateAnswer.h"

#include <QUrl>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<CUpdateAnswer> answer = CUpdateAnswer::Parse(body);
    if (answer) {
        const QUrl url(answer->pageUrl);
        if (url.host().isEmpty()
            || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            std::abort();
    }
    CUpdateAnswer::ParseVersion(body);
    return 0;
}
