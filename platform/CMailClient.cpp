#include "platform/CMailClient.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

CMailClient::Sender& InstalledSender()
{
    static CMailClient::Sender sender;
    return sender;
}

bool SendWithXdgEmail(const QString& attachmentPath)
{
    const QString mailer = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    // The path goes as its own argument: no shell sees it.
    return !mailer.isEmpty()
        && QProcess::startDetached(mailer, { QStringLiteral("--attach"), attachmentPath });
}

} // namespace

bool CMailClient::SendAttachment(const QString& attachmentPath)
{
    const Sender& sender = InstalledSender();
    return sender ? sender(attachmentPath) : SendWithXdgEmail(attachmentPath);
}

void CMailClient::SetSender(Sender sender)
{
    InstalledSender() = std::move(sender);
}
