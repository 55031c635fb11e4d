#pragma once

#include "platform/CPrompter.h"

#include <QPointer>
#include <functional>

class QProgressDialog;

// The program's prompter: Qt message boxes and file dialogs over the active
// window, the application's override cursor, and a progress dialog that
// appears when a run lasts. Installs itself for its lifetime. The widgets
// carry object names ("kivMessageBox", "kivOpenFileDialog",
// "kivSaveFileDialog", "kivProgressDialog"). GUI thread only.
class CQtPrompter final : public CPrompter
{
public:
    using StatusHandler = std::function<void(const QString&)>;

    CQtPrompter();
    ~CQtPrompter() override;
    CQtPrompter(const CQtPrompter&) = delete;
    CQtPrompter& operator=(const CQtPrompter&) = delete;

    // Receives every status text: the splash window's during start-up, then
    // the main window's status bar. An empty handler drops them.
    void SetStatusHandler(StatusHandler handler);

    int MessageBox(const QString& text, Buttons buttons, Icon icon,
                   const QString& caption) override;
    // Filters in Qt's form: "Samples (*.smp);;All files (*)".
    QString GetOpenFileName(const QString& caption, const QString& dir,
                            const QString& filter) override;
    QString GetSaveFileName(const QString& caption, const QString& path, const QString& filter,
                            const QString& defaultSuffix = {}) override;
    bool GetPassword(const QString& text, QString* password) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void SetStatusText(const QString& text) override;
    bool SetProgress(int value, int maximum) override;

private:
    QString ChooseFile(bool save, const QString& caption, const QString& path,
                       const QString& filter, const QString& defaultSuffix = {});
    void EndProgress();

    int m_waitDepth = 0;
    QString m_statusText;
    StatusHandler m_statusHandler;
    QPointer<QProgressDialog> m_progress;
};
