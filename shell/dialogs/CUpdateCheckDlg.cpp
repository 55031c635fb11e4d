/*
 * Follows a version check and offers to open a web page at its end. A timer polls the CUpdateCheck
 * object, and OnTimer turns its state into label texts, stopping the timer once the check has
 * failed or answered. The OK button starts disabled and is enabled by a failure or a newer
 * version; accept() then picks the page by the state.
 */
#include "shell/dialogs/CUpdateCheckDlg.h"

#include "shell/CUpdateCheck.h"
#include "shell/OpenURL.h"
#include "platform/ProgramVersion.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The check is held by reference and polled from the timer, so it must outlive the dialog. The
// timer is a member, so polling ends with the dialog at the latest.
CUpdateCheckDlg::CUpdateCheckDlg(CUpdateCheck& check, QWidget* parent)
    : QDialog(parent)
    , m_check(check)
    , m_message(new QLabel(QStringLiteral(
          "Kiv is checking for a newer version on the internet, please wait a moment...")))
    , m_available(new QLabel(QStringLiteral("Checking...")))
    , m_current(new QLabel)
{
    setObjectName(QStringLiteral("kivUpdateCheckDlg"));
    setWindowTitle(QStringLiteral("Update Kiv"));
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    // Room for three lines is kept from the start, since OnTimer replaces the text with messages
    // of other lengths.
    m_message->setMinimumHeight(m_message->fontMetrics().lineSpacing() * 3);
    m_available->setObjectName(QStringLiteral("available"));
    m_current->setObjectName(QStringLiteral("current"));
    QString current;
    FormatProgramVersion(current, 4);
    m_current->setText(current);

    auto* versions = new QFormLayout;
    versions->addRow(QStringLiteral("Version on website:"), m_available);
    versions->addRow(QStringLiteral("Your version:"), m_current);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("buttons"));
    m_ok = buttons->button(QDialogButtonBox::Ok);
    // OK means visiting a page, so it waits until OnTimer finds a reason to go there.
    m_ok->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addLayout(versions);
    layout->addWidget(buttons);
    setMinimumWidth(420);

    const uint32_t state = m_check.GetUpdateCheckState();
    // Failed is treated like NotStarted, so opening the dialog again is a way to retry.
    if (state == CUpdateCheck::NotStarted || state == CUpdateCheck::Failed)
        m_check.StartUpdateCheck();
    connect(&m_timer, &QTimer::timeout, this, &CUpdateCheckDlg::OnTimer);
    // The constructor does not show a result itself: even an answer that is already there appears
    // at the first tick, 200 ms later.
    m_timer.start(kPollMs);
}

void CUpdateCheckDlg::OnTimer()
{
    switch (m_check.GetUpdateCheckState()) {
    case CUpdateCheck::Failed:
        m_available->setText(QStringLiteral("Unknown"));
        m_message->setText(QStringLiteral("Failed to retrieve the available version from the "
                                          "website.  Click OK to visit the %1 site now, or click "
                                          "Cancel to close.")
                               .arg(CUpdateCheck::GetSiteName()));
        // A failure still enables OK, because accept() has the home page to open in that case.
        m_ok->setEnabled(true);
        m_timer.stop();
        break;
    case CUpdateCheck::Answered: {
        const uint32_t available = m_check.GetAvailableVersion();
        m_available->setText(FormatVersion(available));
        // The versions compare as plain unsigned numbers, and only a strictly greater one counts.
        // If both are equal, or the running program is ahead of the site, OK stays disabled and
        // the user leaves with Cancel.
        if (available > GetProgramVersion()) {
            m_message->setText(QStringLiteral("There is a newer version of this program available "
                                              "at the %1 website.  Click the OK button below to go "
                                              "to the updates page.")
                                   .arg(CUpdateCheck::GetSiteName()));
            m_ok->setEnabled(true);
        } else {
            m_message->setText(QStringLiteral("No newer version available."));
        }
        m_timer.stop();
        break;
    }
    // In the other states the texts stay as they are and the next tick asks again.
    default:
        break;
    }
}

void CUpdateCheckDlg::accept()
{
    // The state is read afresh, not remembered from the last tick, and the page is opened before
    // the base call closes the dialog.
    OpenURL(m_check.GetUpdateCheckState() == CUpdateCheck::Answered ? m_check.GetUpdatesPageURL()
                                                                     : CUpdateCheck::GetHomePage());
    QDialog::accept();
}
