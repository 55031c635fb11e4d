#include "shell/CUpdatePoll.h"

#include "platform/CProfile.h"
#include "shell/dialogs/CUpdateAvailableDlg.h"
#include "shell/CUpdateCheck.h"
#include "shell/OpenURL.h"
#include "platform/ProgramVersion.h"
#include "platform/UserPreferences.h"

CUpdatePoll::CUpdatePoll(CUpdateCheck& check, QWidget* window, DialogRunner runDialog,
                         int intervalMs)
    : QObject(window)
    , m_check(check)
    , m_window(window)
    , m_runDialog(std::move(runDialog))
{
    connect(&m_timer, &QTimer::timeout, this, &CUpdatePoll::OnTimer);
    if (ShouldCheckForUpdates())
        m_timer.start(intervalMs);
}

void CUpdatePoll::OnTimer()
{
    if (!ShouldCheckForUpdates()) {
        m_timer.stop();
        return;
    }
    switch (m_check.GetUpdateCheckState()) {
    case CUpdateCheck::Failed:
        m_timer.stop();
        return;
    case CUpdateCheck::Answered:
        break;
    default:
        return;
    }
    // Stopped first: the dialog's own loop must not see another tick.
    m_timer.stop();
    if (m_check.GetAvailableVersion() <= GetProgramVersion()
        || CProfile::GetInt(QStringLiteral("Settings"), QStringLiteral("DontWarnAboutUpdates"), 0)
               != 0)
        return;
    CUpdateAvailableDlg dialog(m_check.GetAvailableVersion(), m_window);
    const int result = m_runDialog ? m_runDialog(dialog) : dialog.exec();
    if (result == QDialog::Accepted)
        OpenURL(m_check.GetUpdatesPageURL());
}
