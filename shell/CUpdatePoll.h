#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class CUpdateCheck;
class QDialog;
class QWidget;

// The main window's watch over a start-up update check: every 5000 ms it
// looks at the check's state; once answered with a newer version (and
// unless "Settings"\"DontWarnAboutUpdates" is set) it offers the updates
// page once, then stops for good. It also stops when the check failed or
// the update rule no longer holds. GUI thread only.
class CUpdatePoll : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPollMs = 5000;
    // Runs a dialog modally and gives its result (the program's dialog
    // runner; QDialog::exec when empty).
    using DialogRunner = std::function<int(QDialog&)>;

    // Polls only when the update rule holds.
    CUpdatePoll(CUpdateCheck& check, QWidget* window, DialogRunner runDialog = {},
                int intervalMs = kPollMs);

    bool IsPolling() const { return m_timer.isActive(); }

private:
    void OnTimer();

    CUpdateCheck& m_check;
    QPointer<QWidget> m_window;
    DialogRunner m_runDialog;
    QTimer m_timer;
};
