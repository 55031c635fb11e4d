#pragma once

#include "db/CDataSources.h"
#include "db/CSchemaDefn.h"
#include "platform/ui/CQtPrompter.h"

#include <QApplication>
#include <QMainWindow>
#include <memory>

// The one application object: it owns the data-source list (and through it
// one connection per source), the schema definition and the prompter, and
// runs the start-up and shut-down steps. GUI thread only.
class CKivApp : public QApplication
{
public:
    CKivApp(int& argc, char** argv);
    // Saves the data-source list as the program exits.
    ~CKivApp() override;

    // The start-up steps, in order; false ends the program.
    bool InitInstance();

    // Fills the application's schema definition.
    void BuildSchemaDefinition();
    // Makes sure the list holds the local source "Local".
    bool VerifyLocalDataSource();

    CDataSources& GetDataSources() { return m_dataSources; }
    const CSchemaDefn& GetSchemaDefinition() const { return m_schema; }
    QMainWindow* GetMainWindow() const { return m_mainWindow.get(); }

private:
    CQtPrompter m_prompter;
    CDataSources m_dataSources;
    CSchemaDefn m_schema;
    std::unique_ptr<QMainWindow> m_mainWindow;
};
