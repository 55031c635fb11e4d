#include "shell/CKivApp.h"

#include "db/CKivSchema.h"
#include "db/CLocalDataSource.h"
#include "platform/StatusText.h"

#include <QStatusBar>

CKivApp::CKivApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral(KIV_ORGANIZATION));
    setApplicationName(QStringLiteral("KIV"));
    SetDataSources(&m_dataSources);
    SetSchemaDefn(&m_schema);
}

CKivApp::~CKivApp()
{
    m_dataSources.SaveToRegistry();
    m_prompter.SetStatusHandler({});
    m_mainWindow.reset();
    SetSchemaDefn(nullptr);
    SetDataSources(nullptr);
}

bool CKivApp::InitInstance()
{
    BuildSchemaDefinition();
    VerifyLocalDataSource();

    m_mainWindow = std::make_unique<QMainWindow>();
    m_mainWindow->setObjectName(QStringLiteral("mainWindow"));
    m_mainWindow->setWindowTitle(QStringLiteral("KIV"));
    QStatusBar* status = m_mainWindow->statusBar();
    m_prompter.SetStatusHandler([status](const QString& text) { status->showMessage(text); });
    m_mainWindow->show();
    return true;
}

void CKivApp::BuildSchemaDefinition()
{
    SetSplashStatusText(QStringLiteral("Creating schema definition"));
    CKivSchema::Build(m_schema);
}

bool CKivApp::VerifyLocalDataSource()
{
    return CLocalDataSource::Verify(m_dataSources);
}
