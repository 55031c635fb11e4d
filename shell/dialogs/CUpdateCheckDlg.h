#pragma once

#include <QDialog>
#include <QTimer>

class CUpdateCheck;
class QLabel;
class QPushButton;

// "Update Kiv" (Help > Update Kiv...): starts a check unless one runs or
// has been answered, shows its result as it comes, and on OK opens the
// updates page (or, when the check failed, the maker's home page).
class CUpdateCheckDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kPollMs = 200;

    explicit CUpdateCheckDlg(CUpdateCheck& check, QWidget* parent = nullptr);

    void accept() override;

private:
    void OnTimer();

    CUpdateCheck& m_check;
    QTimer m_timer;
    QLabel* m_message;
    QLabel* m_available;
    QLabel* m_current;
    QPushButton* m_ok;
};
