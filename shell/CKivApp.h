#pragma once

#include "db/CDataSources.h"
#include "db/CSchemaDefn.h"
#include "editors/CKivDocTemplate.h"
#include "platform/ui/CQtPrompter.h"
#include "shell/core/CCommandLineInfoEx.h"
#include "shell/CRecentFileList.h"
#include "shell/CSingleInstance.h"
#include "shell/CUpdateCheck.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <memory>

class CItemDocument;
class CMainFrame;
class CSplash;
class QPrinter;

// The one application object, made right after the QApplication: it runs
// the start-up and shut-down steps, opens item files handed to the
// program, routes help requests, and owns what the whole program shares:
// the data-source list (and through it one connection per source), the
// schema definition, the document template of each editable kind, the
// recent files, the printer and the explorer window. GUI thread only.
class CKivApp : public QObject
{
    Q_OBJECT
public:
    // The arguments after the program's name.
    explicit CKivApp(const QStringList& arguments);
    ~CKivApp() override;

    // The application object (null before it is made and after it is gone).
    static CKivApp* Get();

    // The start-up steps, in order; false ends the program.
    bool InitInstance();
    // Saves the data-source list (when it was ever loaded); the exit code.
    int ExitInstance();

    // Start-up steps of their own.
    bool CheckSingleInstance();
    void BuildSchemaDefinition();
    bool VerifyLocalDataSource();
    void StartUpdateCheck();

    // Opens an item file in its editor: File > Open File, the recent files,
    // the command line and a second start. Null when it did not open (the
    // user has been told) or until the item list can open it.
    CItemDocument* OpenDocumentFile(const QString& path);
    // The path as the program opens it: enclosing double quotes removed,
    // made absolute, a symbolic link replaced by its target.
    static QString NormaliseDocumentPath(const QString& path);

    // HELP_CONTEXT opens the topic of a context id, HELP_FINDER the index.
    void WinHelp(unsigned data, unsigned command);

    // The application's commands.
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppAbout();
    void OnAppExit();
    void OnOpenRecentFile(int index);

    CDataSources& GetDataSources() { return m_dataSources; }
    const CSchemaDefn& GetSchemaDefinition() const { return m_schemaDefn; }
    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
    CRecentFileList& GetRecentFiles() { return m_recentFiles; }
    CUpdateCheck& GetUpdateCheck() { return m_updateCheck; }
    // The template of a kind (1 sample, 2 mix, 3 specification), else null.
    CKivDocTemplate* GetDocTemplate(uint8_t kind) const;
    // The one printer of the program, which it installs for the editors
    // too (CPrinterProvider); made on first use.
    QPrinter& GetPrinter();

    // The window the splash brings to the front when it closes: the
    // explorer once shown, or the editor of an item file opened at start.
    // Guarded: an editor handed over during the splash may close before it.
    QPointer<QWidget> m_pStartupFrame;
    // The splash window while it shows (it closes by itself).
    QPointer<CSplash> m_pSplash;

private:
    void CreateMainFrame();
    void ConnectCommands();

    CQtPrompter m_prompter;
    CCommandLineInfoEx m_cmdInfo;
    CSingleInstance m_singleInstance;
    CUpdateCheck m_updateCheck;
    std::array<std::unique_ptr<CKivDocTemplate>, 6> m_pDocTemplates;
    CSchemaDefn m_schemaDefn;
    CDataSources m_dataSources;
    bool m_bDataSourcesLoaded = false;
    CRecentFileList m_recentFiles;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<CMainFrame> m_mainFrame;
};
