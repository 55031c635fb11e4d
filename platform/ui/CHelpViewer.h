#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// The program's help: short HTML pages (res/help, installed with the
// program) opened in the user's browser at the page and anchor that the help
// map gives for a context id. Context ids follow the framework's bases: a
// command's is 0x10000 + its id, a window's or dialog's 0x20000 + its
// resource id, a control's 0x50000 + its id. GUI thread only.
class CHelpViewer
{
public:
    enum Command { HELP_CONTEXT = 1, HELP_FINDER = 11 };
    static constexpr unsigned kHelpResourceBase = 0x20000;
    static constexpr unsigned kHelpControlBase = 0x50000;

    // HELP_CONTEXT opens the topic of the context id (the index for an id
    // the map does not know); HELP_FINDER opens the index; every other
    // command does nothing.
    static void WinHelp(unsigned data, unsigned command);

    // The address that WinHelp would open for a context id.
    static QUrl TopicUrl(unsigned contextId);
    // The folder of the pages: beside the installed program, else the
    // source tree's.
    static QString HelpFolder();

    // Replaces the browser launch (tests); an empty one restores it.
    using Opener = std::function<void(const QUrl&)>;
    static Opener SetOpener(Opener opener);
};
