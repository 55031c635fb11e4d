#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

class QNetworkReply;

// Asks the update server whether a newer version exists: one GET of
// "/curvers.php" with the agent "KIV" and a referrer naming the program's
// version, answered by the server's data lines (CUpdateAnswer). The
// request runs asynchronously on the GUI thread; callers poll the state,
// as the main window and the update dialog do. The state is Running from
// the moment a check starts, so a second caller never sends a second
// request. The server's address and the time-out are settings in the
// profile ("Settings"\"UpdateServer", "Settings"\"UpdateTimeout" in ms);
// the defaults, the site's name and its home page are build settings.
// GUI thread only.
class CUpdateCheck : public QObject
{
    Q_OBJECT

public:
    enum State : uint32_t { NotStarted = 0, Running = 1, Failed = 2, Answered = 3 };
    static constexpr int kDefaultTimeoutMs = 30000;

    explicit CUpdateCheck(QObject* parent = nullptr);
    ~CUpdateCheck() override;

    // Starts a check unless one runs; true when one runs afterwards. An
    // address that is no http or https address fails the check at once.
    bool StartUpdateCheck();

    uint32_t GetUpdateCheckState() const { return m_state; }
    // Both meaningful only once the state is Answered.
    uint32_t GetAvailableVersion() const { return m_availableVersion; }
    QString GetUpdatesPageURL() const { return m_updatesPageUrl; }
    const QString& GetUpdateReferrer() const { return m_referrer; }

    static QString GetServerAddress();
    static int GetTimeout();
    // The maker's web site, as its dialogs name it, and its home page.
    static QString GetSiteName();
    static QString GetHomePage();

signals:
    // The check has failed or been answered.
    void Finished();

private:
    void OnReadyRead();
    void OnFinished();
    void Finish(State state);

    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    State m_state = NotStarted;
    uint32_t m_availableVersion = 0;
    QString m_updatesPageUrl;
    QString m_referrer;
};
