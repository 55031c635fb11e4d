/*
 * Builds a warning of two wrapped texts, a tick box and OK and Cancel buttons. OK copies the box
 * into the public m_bDontWarn for the caller to read; Cancel leaves that member as it was.
 */
#include "editors/CEmailNoticeDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString ReceiverText()
{
    QString text = QStringLiteral(
        "To view this document the person receiving the email will require a copy of Kiv");
    // The place is a build-time macro; when it is empty the sentence ends without a pair of empty
    // brackets.
    const QString place = QStringLiteral(KIV_DOWNLOAD_PLACE);
    if (!place.isEmpty())
        text += QStringLiteral(" (%1)").arg(place);
    return text;
}

QLabel* WrappedLabel(const QString& text, const QString& name)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

CEmailNoticeDlg::CEmailNoticeDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CEmailNoticeDlg"));
    setWindowTitle(QStringLiteral("Kiv documents via e-mail"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WrappedLabel(
        QStringLiteral("Kiv will convert this item to a file and add it as an e-mail attachment."),
        QStringLiteral("attachmentText")));
    layout->addWidget(WrappedLabel(ReceiverText(), QStringLiteral("receiverText")));
    m_pDontWarn = new QCheckBox(QStringLiteral("&I understand.  Do not warn me about this again."));
    m_pDontWarn->setObjectName(QStringLiteral("dontWarn"));
    // The member is still false here, so the box starts clear; setting the member after
    // construction does not tick it.
    m_pDontWarn->setChecked(m_bDontWarn);
    layout->addWidget(m_pDontWarn);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("buttons"));
    // accept is virtual, so OK reaches the override below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // About the size of the notice's 227 x 106 dialog units.
    setMinimumWidth(360);
}

void CEmailNoticeDlg::accept()
{
    // Stored before the base closes the dialog, so a slot on accepted already reads the new value.
    m_bDontWarn = m_pDontWarn->isChecked();
    QDialog::accept();
}
