#include "shell/OpenURL.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

constexpr int kOpened = 33;
constexpr int kRefused = 5;
constexpr int kNoProgram = 31;

} // namespace

int OpenURL(const QString& url)
{
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
                     && !address.host().isEmpty();
    const bool mail = scheme == QLatin1String("mailto") && !address.path().isEmpty();
    if (!address.isValid() || !(web || mail))
        return kRefused;
    return QDesktopServices::openUrl(address) ? kOpened : kNoProgram;
}
