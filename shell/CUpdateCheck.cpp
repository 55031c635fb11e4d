#include "shell/CUpdateCheck.h"

#include "platform/CProfile.h"
#include "shell/core/CUpdateAnswer.h"
#include "platform/ProgramVersion.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

const QString kSection = QStringLiteral("Settings");
const QString kServerKey = QStringLiteral("UpdateServer");
const QString kTimeoutKey = QStringLiteral("UpdateTimeout");
const QString kAnswerPath = QStringLiteral("/curvers.php");

bool IsWebAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty()
           && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

CUpdateCheck::CUpdateCheck(QObject* parent)
    : QObject(parent)
{
}

CUpdateCheck::~CUpdateCheck()
{
    // No Finished from an object that is going away.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

QString CUpdateCheck::GetServerAddress()
{
    return CProfile::GetString(kSection, kServerKey, QStringLiteral(KIV_UPDATE_SERVER));
}

int CUpdateCheck::GetTimeout()
{
    return CProfile::GetInt(kSection, kTimeoutKey, kDefaultTimeoutMs);
}

QString CUpdateCheck::GetSiteName()
{
    return QStringLiteral(KIV_SITE_NAME);
}

QString CUpdateCheck::GetHomePage()
{
    return QStringLiteral(KIV_HOME_PAGE);
}

bool CUpdateCheck::StartUpdateCheck()
{
    if (m_state == Running)
        return true;
    m_state = Running;
    m_body.clear();
    m_referrer = QStringLiteral("http://%1/%2/%3")
                     .arg(QStringLiteral(KIV_REFERRER_HOST), QCoreApplication::applicationName(),
                          QString::number(GetProgramVersion(), 16).toUpper());

    QUrl url(GetServerAddress(), QUrl::StrictMode);
    if (!IsWebAddress(url)) {
        qWarning("kiv: the update server's address is no http or https address");
        Finish(Failed);
        return false;
    }
    url.setPath(kAnswerPath);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("KIV"));
    request.setRawHeader("Referer", m_referrer.toUtf8());
    request.setTransferTimeout(qMax(1, GetTimeout()));
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &CUpdateCheck::OnReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &CUpdateCheck::OnFinished);
    return true;
}

void CUpdateCheck::OnReadyRead()
{
    m_body += m_reply->readAll();
    // A larger answer is no answer of the update server; stop reading it.
    if (m_body.size() > CUpdateAnswer::kMaxBodyBytes)
        m_reply->abort();
}

void CUpdateCheck::OnFinished()
{
    QNetworkReply* reply = m_reply;
    reply->deleteLater();
    m_reply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        Finish(Failed);
        return;
    }
    m_body += reply->readAll();
    const std::optional<CUpdateAnswer> answer = CUpdateAnswer::Parse(m_body);
    m_body.clear();
    if (!answer) {
        Finish(Failed);
        return;
    }
    m_availableVersion = answer->version;
    m_updatesPageUrl = answer->pageUrl;
    Finish(Answered);
}

void CUpdateCheck::Finish(State state)
{
    m_state = state;
    emit Finished();
}
