/*
 * Shows the version on the web site beside the running one and asks whether to visit the site. The
 * buttons only set the dialog's result, so acting on a Yes is left to the caller. The single thing
 * written here is the update preference, in done().
 */
#include "shell/dialogs/CUpdateAvailableDlg.h"

#include "shell/CUpdateCheck.h"
#include "platform/ProgramVersion.h"
#include "platform/UserPreferences.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

CUpdateAvailableDlg::CUpdateAvailableDlg(uint32_t availableVersion, QWidget* parent)
    : QDialog(parent)
    , m_dontTell(new QCheckBox(QStringLiteral("Don't tell me about a&vailable updates.")))
    , m_available(new QLabel(FormatVersion(availableVersion)))
    , m_current(new QLabel(FormatVersion(GetProgramVersion())))
{
    setObjectName(QStringLiteral("kivUpdateAvailableDlg"));
    setWindowTitle(QStringLiteral("Update Available"));
    m_dontTell->setObjectName(QStringLiteral("dontTell"));
    m_available->setObjectName(QStringLiteral("available"));
    m_current->setObjectName(QStringLiteral("current"));

    auto* text = new QLabel(QStringLiteral("A newer version of this program is available at the "
                                           "%1 web site.\n\nDo you want to visit the web site now?")
                                .arg(CUpdateCheck::GetSiteName()));
    text->setObjectName(QStringLiteral("text"));
    text->setWordWrap(true);
    auto* versions = new QFormLayout;
    versions->addRow(QStringLiteral("Version on website:"), m_available);
    versions->addRow(QStringLiteral("Your version:"), m_current);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No);
    buttons->setObjectName(QStringLiteral("buttons"));
    // Yes carries the accept role and No the reject role, so the button box's two signals cover
    // both answers.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(versions);
    layout->addWidget(m_dontTell);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

// QDialog's accept() and reject() both end in done(), and so do Escape and the window's close
// button; the tick is therefore honoured however the dialog ends.
void CUpdateAvailableDlg::done(int result)
{
    // 0 is the rule the Updates page shows as "Never". Without the tick the stored rule is left
    // alone, whether it is 1 or 2.
    if (m_dontTell->isChecked())
        SetCheckForUpdates(0);
    QDialog::done(result);
}
