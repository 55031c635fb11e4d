/*
 * Turns a help context id into the file URL of an HTML page and opens it. TopicUrl joins
 * HelpFolder with the help map's entry, WinHelp chooses between that and the index, and Open hands
 * the URL to the installed opener or else to the desktop.
 */
#include "platform/ui/CHelpViewer.h"

#include "platform/CPrompter.h"
#include "res/CHelpMap.h"
#include "res/StringTable.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr unsigned kNoHelpProgram = 35904;

CHelpViewer::Opener& InstalledOpener()
{
    // Empty until SetOpener fills it; an empty std::function tests false, which sends Open to the
    // desktop.
    static CHelpViewer::Opener opener;
    return opener;
}

void Open(const QUrl& url)
{
    if (InstalledOpener())
        InstalledOpener()(url);
    else if (!QDesktopServices::openUrl(url))
        // Without a browser the page is at least found by hand.
        CPrompter::Get().MessageBox(CStringTable::Format(kNoHelpProgram, { url.toLocalFile() }),
                                    CPrompter::OK, CPrompter::Information);
}

} // namespace

QString CHelpViewer::HelpFolder()
{
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kiv/help");
    // The index page decides: an installed folder without it is passed over for the compiled-in
    // path.
    if (QFileInfo::exists(installed + QStringLiteral("/index.html")))
        return QDir::cleanPath(installed);
    return QStringLiteral(KIV_HELP_DIR);
}

QUrl CHelpViewer::TopicUrl(unsigned contextId)
{
    QString topic = CHelpMap::Topic(contextId);
    if (topic.isEmpty())
        topic = CHelpMap::IndexPage();
    // An entry such as page.html#part splits into page.html and part. The anchor is set as a
    // fragment because fromLocalFile would take the # as part of the file name.
    const QString page = topic.section(QLatin1Char('#'), 0, 0);
    const QString anchor = topic.section(QLatin1Char('#'), 1);
    QUrl url = QUrl::fromLocalFile(HelpFolder() + QLatin1Char('/') + page);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

void CHelpViewer::WinHelp(unsigned data, unsigned command)
{
    if (command == HELP_CONTEXT)
        Open(TopicUrl(data));
    else if (command == HELP_FINDER)
        Open(QUrl::fromLocalFile(HelpFolder() + QLatin1Char('/') + CHelpMap::IndexPage()));
}

CHelpViewer::Opener CHelpViewer::SetOpener(Opener opener)
{
    return std::exchange(InstalledOpener(), std::move(opener));
}
