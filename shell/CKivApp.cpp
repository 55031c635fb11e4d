/*
 * Runs the program from its first check to its shutdown and opens item files on behalf of every
 * caller. The constructor publishes the shared data sources, schema and printer, InitInstance then
 * goes through the start-up steps in order, and the destructor withdraws everything again. Files
 * from the command line, the Open dialog and the recent list meet in OpenDocumentFile, which picks
 * a template and lets the explorer's item list open the editor. A second start of the program is
 * passed on as a signal to the running one, which hands the file to the main frame or brings the
 * explorer forward.
 */
#include "shell/CKivApp.h"

#include "db/CKivSchema.h"
#include "db/CLocalDataSource.h"
#include "editors/print/CPrinterProvider.h"
#include "model/CItemDocument.h"
#include "platform/CProfile.h"
#include "platform/StatusText.h"
#include "platform/ui/CCommandTable.h"
#include "platform/ui/CDialogRunner.h"
#include "platform/ui/CHelpKey.h"
#include "platform/ui/CMenuKeys.h"
#include "platform/ui/CHelpViewer.h"
#include "res/StringTable.h"
#include "platform/ui/BringWindowForward.h"
#include "shell/dialogs/CAboutDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CSplash.h"
#include "shell/RegisterInstalledControls.h"
#include "shell/CRightList.h"
#include "shell/ExplorerCommands.h"
#include "platform/UserPreferences.h"
#include "platform/ui/CKivIcons.h"
#include "wizards/CWizardFactory.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QStatusBar>

namespace {

CKivApp* TheApp = nullptr;

const QString kSettings = QStringLiteral("Settings");

// The document string of the explorer window.
QString ExplorerDocString(int index)
{
    // One message holds several strings separated by line breaks, counted from 0; index 3 is the
    // fourth.
    return CStringTable::Load(128).section(QLatin1Char('\n'), index, index);
}

} // namespace

CKivApp::CKivApp(const QStringList& arguments)
{
    TheApp = this;
    QCoreApplication::setOrganizationName(QStringLiteral(KIV_ORGANIZATION));
    QCoreApplication::setApplicationName(CStringTable::Load(57344));
    // Every window of the program, the About box's picture included.
    QApplication::setWindowIcon(CKivIcons::ProgramIcon());
    // These hand out pointers to members of this object, so the destructor has to take them back.
    SetDataSources(&m_dataSources);
    SetSchemaDefn(&m_schemaDefn);
    // The editors print on the same printer; made on first use.
    CPrinterProvider::SetProvider([this]() -> QPrinter& {
        // The printer is made at the first request and then reused, so all callers share its
        // settings.
        if (!m_printer)
            m_printer = CPrinterProvider::MakePrinter();
        return *m_printer;
    });
    // The single-instance check and the splash read it before its step.
    m_cmdInfo.ParseCommandLine(arguments);
}

CKivApp::~CKivApp()
{
    // The splash closes by itself; the guarded pointer is then null and deleting it does nothing.
    delete m_pSplash;
    // The handler holds a plain pointer to the main frame's status bar, so it must go before the
    // frame does.
    m_prompter.SetStatusHandler({});
    // The window is destroyed while the printer provider, schema and data sources can still be
    // reached.
    m_mainFrame.reset();
    CPrinterProvider::SetProvider({});
    SetSchemaDefn(nullptr);
    SetDataSources(nullptr);
    TheApp = nullptr;
}

CKivApp* CKivApp::Get()
{
    return TheApp;
}

bool CKivApp::InitInstance()
{
    // 1. Another instance running takes the file or comes to the front.
    if (!CheckSingleInstance())
        return false;
    // 2. The settings root is the organisation and application name (set
    // with the object). 3. The splash window receives the status texts of
    // the steps below (SetSplashStatusText).
    m_pSplash = CSplash::Start(m_cmdInfo, CSplash::kStartupDurationMs, 0,
                               [this] { return m_pStartupFrame.data(); });
    BuildSchemaDefinition();
    RegisterInstalledControls();

    SetSplashStatusText(QStringLiteral("Loading registry settings"));
    m_recentFiles.ReadList();
    // A missing value reads as -1, so the first run stores 0 and the second 1.
    CProfile::WriteInt(kSettings, QStringLiteral("RunCount"),
                       CProfile::GetInt(kSettings, QStringLiteral("RunCount"), -1) + 1);

    // The position in the array is the kind. Positions 0, 4 and 5 stay empty, which GetDocTemplate
    // and OpenDocumentFile allow for.
    m_pDocTemplates[1] = std::make_unique<CKivDocTemplate>(133, 1);
    m_pDocTemplates[2] = std::make_unique<CKivDocTemplate>(134, 2);
    m_pDocTemplates[3] = std::make_unique<CKivDocTemplate>(135, 3);

    // Nothing here could serve a start as an embedded or automated object.
    if (m_cmdInfo.m_bRunEmbedded || m_cmdInfo.m_bRunAutomated)
        return false;

    SetSplashStatusText(QStringLiteral("Verifying local datasource"));
    // Start-up goes on whatever this returns.
    VerifyLocalDataSource();

    SetSplashStatusText(QStringLiteral("Creating main window"));
    CreateMainFrame();

    SetSplashStatusText(QStringLiteral("Processing command line"));
    // The file is opened only after the main frame exists, because the frame's item list does the
    // opening.
    const bool fileOpened = m_cmdInfo.m_nShellCommand == CCommandLineInfoEx::FileOpen
                            && OpenDocumentFile(m_cmdInfo.m_strFileName);
    // Without a file, or when it did not open, the explorer is shown and becomes the window the
    // splash brings forward.
    if (!fileOpened) {
        SetSplashStatusText(QStringLiteral("Activating main window"));
        m_mainFrame->ActivateFrame();
        m_pStartupFrame = m_mainFrame.get();
    }

    if (ShouldCheckForUpdates())
        StartUpdateCheck();
    SetSplashStatusText(QString());
    // Second starts that came meanwhile are served now.
    m_singleInstance.SetStartupFinished();
    return true;
}

int CKivApp::ExitInstance()
{
    // A list that was never loaded would overwrite the stored one.
    if (m_bDataSourcesLoaded)
        m_dataSources.SaveToRegistry();
    return 0;
}

bool CKivApp::CheckSingleInstance()
{
    // A relative name is made absolute here, against the folder it was
    // given in: the running program's folder is another one.
    const bool open = m_cmdInfo.m_nShellCommand == CCommandLineInfoEx::FileOpen
                      && !m_cmdInfo.m_strFileName.isEmpty();
    const CInstanceRequest request
        = open ? CInstanceRequest::MakeOpen(NormaliseDocumentPath(m_cmdInfo.m_strFileName))
               : CInstanceRequest::MakeActivate();
    // False ends this start before the splash appears. The signals are connected only in the
    // instance that goes on.
    if (!m_singleInstance.Check(request))
        return false;
    connect(&m_singleInstance, &CSingleInstance::OpenRequested, this, [this](const QString& path) {
        // A request can arrive before the main frame has been made, hence the test.
        if (m_mainFrame)
            m_mainFrame->OnOpenSharedFile(path);
    });
    connect(&m_singleInstance, &CSingleInstance::ActivateRequested, this, [this] {
        // An explorer never shown yet (a start with a file) comes at its
        // stored placement, not at the screen's corner.
        if (m_mainFrame && !m_mainFrame->isVisible())
            m_mainFrame->ActivateFrame();
        // The frame may still be null here; BringWindowForward then does nothing.
        BringWindowForward(m_mainFrame.get());
    });
    return true;
}

void CKivApp::BuildSchemaDefinition()
{
    SetSplashStatusText(QStringLiteral("Creating schema definition"));
    CKivSchema::Build(m_schemaDefn);
}

bool CKivApp::VerifyLocalDataSource()
{
    // Set before the check and whatever its result, since ExitInstance saves the list only when
    // this is true.
    m_bDataSourcesLoaded = true;
    return CLocalDataSource::Verify(m_dataSources);
}

void CKivApp::StartUpdateCheck()
{
    m_updateCheck.StartUpdateCheck();
}

void CKivApp::CreateMainFrame()
{
    // By default Qt quits when the last visible window closes, which could end the program when an
    // editor closes while the explorer is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    CHelpKey::Install();
    CMenuKeys::Install();
    CWizardFactory::Install();
    m_mainFrame = std::make_unique<CMainFrame>();
    QStatusBar* status = m_mainFrame->statusBar();
    // The status bar is captured as a plain pointer; the destructor removes this handler before
    // the frame goes.
    m_prompter.SetStatusHandler([status](const QString& text) { status->showMessage(text); });
    ConnectCommands();
    // Comes after ConnectCommands, so the actions are updated with their handlers in place.
    m_mainFrame->UpdateActions();
}

void CKivApp::ConnectCommands()
{
    CCommandTable& commands = m_mainFrame->Commands();
    commands.Handle(ID_FILE_OPEN, [this] { OnFileOpen(); });
    commands.Handle(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    commands.Handle(ID_APP_EXIT, [this] { OnAppExit(); });
    commands.Handle(ID_APP_ABOUT, [this] { OnAppAbout(); });
    const int mru[] = { ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE2, ID_FILE_MRU_FILE3, ID_FILE_MRU_FILE4 };
    // Each handler keeps its own copy of i, so the first menu entry opens recent file 0 and the
    // fourth opens file 3.
    for (int i = 0; i < int(std::size(mru)); ++i)
        commands.Handle(mru[i], [this, i] { OnOpenRecentFile(i); });
}

CKivDocTemplate* CKivApp::GetDocTemplate(uint8_t kind) const
{
    // Null comes back both for a kind beyond the array, such as 6, and for an empty position, such
    // as 4.
    return kind < m_pDocTemplates.size() ? m_pDocTemplates[kind].get() : nullptr;
}

QPrinter& CKivApp::GetPrinter()
{
    // Goes through the provider set in the constructor, so this is the same printer the editors
    // use.
    return *CPrinterProvider::GetPrinter();
}

QString CKivApp::NormaliseDocumentPath(const QString& path)
{
    QString name = path;
    // At least two characters are needed, or a lone quote would count as both the opening and the
    // closing one.
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    const QFileInfo info(name);
    const QString target = info.canonicalFilePath();
    // The canonical path is empty when the file does not exist; the absolute path then still gives
    // a full name for messages.
    return target.isEmpty() ? info.absoluteFilePath() : target;
}

CItemDocument* CKivApp::OpenDocumentFile(const QString& path)
{
    const QString name = NormaliseDocumentPath(path);
    CKivDocTemplate* chosen = nullptr;
    // The starting value is the mark to beat: if no template rates the file higher, none is chosen
    // and the user gets the message below.
    int best = CKivDocTemplate::noAttempt;
    for (const auto& docTemplate : m_pDocTemplates) {
        if (!docTemplate)
            continue;
        CItemDocument* match = nullptr;
        const int confidence = docTemplate->MatchDocType(name, match);
        // On a tie the earlier template stays, which is the one with the lower kind.
        if (confidence > best) {
            best = confidence;
            chosen = docTemplate.get();
        }
    }
    if (!chosen) {
        CPrompter::Get().MessageBox(CStringTable::Format(61697, { QDir::toNativeSeparators(name) }),
                                    CPrompter::OK, CPrompter::Error);
        return nullptr;
    }
    // The item list opens the editor and keeps it.
    CRightList* list = m_mainFrame ? m_mainFrame->GetRightList() : nullptr;
    CItemDocument* document = list ? list->OpenItemFile(chosen, name) : nullptr;
    // Only a file that really opened enters the recent list, which is stored at once and not at
    // exit.
    if (document) {
        m_recentFiles.Add(name);
        m_recentFiles.WriteList();
    }
    return document;
}

void CKivApp::WinHelp(unsigned data, unsigned command)
{
    CHelpViewer::WinHelp(data, command);
}

void CKivApp::OnFileOpen()
{
    const QString filter = QStringLiteral("%1;;All files (*)").arg(ExplorerDocString(3));
    const QString path = CPrompter::Get().GetOpenFileName(QString(), QString(), filter);
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

void CKivApp::OnFilePrintSetup()
{
    CPrinterProvider::PrintSetup(m_mainFrame.get());
}

void CKivApp::OnAppAbout()
{
    CAboutDlg dialog;
    CDialogRunner::Run(dialog);
}

void CKivApp::OnAppExit()
{
    if (m_mainFrame)
        m_mainFrame->SaveStateAndClose();
}

void CKivApp::OnOpenRecentFile(int index)
{
    // Working on a copy matters: a successful open adds the file to the recent list and may change
    // it, while files[index] must still name the same file afterwards.
    const QStringList files = m_recentFiles.Files();
    if (index < 0 || index >= files.size())
        return;
    // A file that no longer opens leaves the list.
    if (!OpenDocumentFile(files[index]) && !QFileInfo(files[index]).isFile()) {
        // The index still fits, because a failed open adds nothing to the list. A file that exists
        // but does not open keeps its entry.
        m_recentFiles.Remove(index);
        m_recentFiles.WriteList();
    }
}
