#pragma once

#include <QString>

// The one way core code (db/, model/) reaches the user: message boxes,
// questions, file choices, the wait cursor, the status text and progress.
// The program installs a Qt implementation; tests install a scripted one.
// Everything runs on the GUI thread.
class CPrompter
{
public:
    // Answers, with the numbers of the platform's message box results.
    enum Answer { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };
    enum Buttons { OK, OKCancel, YesNo, YesNoCancel };
    // NoIcon: a plain notice (the boxes about items deleted elsewhere).
    enum Icon { Information, Warning, Error, Question, NoIcon };

    virtual ~CPrompter() = default;

    // A message box captioned with the application's name unless a caption
    // is given. Returns one of Answer.
    virtual int MessageBox(const QString& text, Buttons buttons = OK,
                           Icon icon = Information, const QString& caption = {}) = 0;

    // File choices; an empty result means the user cancelled. A default
    // suffix ("bak") is added by the save dialog itself to a name typed
    // without one, so that its question before replacing a file covers the
    // name that will be written.
    virtual QString GetOpenFileName(const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
    virtual QString GetSaveFileName(const QString& caption, const QString& path,
                                    const QString& filter, const QString& defaultSuffix = {}) = 0;

    // Asks for a password, never showing what is typed. Returns false when
    // the user cancelled; *password is then left as it was.
    virtual bool GetPassword(const QString& text, QString* password) = 0;

    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;

    // The first pane of the status bar; an empty text restores the idle text.
    virtual void SetStatusText(const QString& text) = 0;

    // Progress of a long operation: value of maximum done; maximum 0 ends it.
    // Returns false when the user asked to stop.
    virtual bool SetProgress(int value, int maximum) = 0;

    // The installed prompter. Never null: until one is installed, a quiet
    // one answers IDCANCEL/IDNO and shows nothing.
    static CPrompter& Get();
    // Installs a prompter (not owned); nullptr restores the quiet one.
    static void Install(CPrompter* prompter);
};

// Shows the wait cursor for the lifetime of the object.
class CWaitCursor
{
public:
    CWaitCursor() { CPrompter::Get().BeginWaitCursor(); }
    ~CWaitCursor() { CPrompter::Get().EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
