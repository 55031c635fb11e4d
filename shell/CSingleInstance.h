#pragma once

#include "shell/core/CInstanceRequest.h"

#include <QHash>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <memory>

class QLocalSocket;
class QLockFile;

// Keeps the program to one instance per user. The first start takes a lock
// file and listens on a local socket, both in the user's runtime folder; a
// later start finds it there, sends it one request (open a file or come to
// the front) and ends. A lock whose owner has died is taken over, so a
// crash never blocks the next start. Only peers of the same user are
// heard. GUI thread only.
class CSingleInstance : public QObject
{
    Q_OBJECT

public:
    // An empty folder means the user's runtime folder.
    explicit CSingleInstance(const QString& folder = {}, QObject* parent = nullptr);
    ~CSingleInstance() override;

    // True when this is the only instance, which now listens for requests.
    // False when another instance runs: the request has been handed to it,
    // and its reply has come or the reply time-out has passed.
    bool Check(const CInstanceRequest& request);

    // Requests that came during start-up are delivered now, in the order
    // they came; later ones are delivered as they come.
    void SetStartupFinished();

    // How long a sender waits for the one-byte reply, and how long the
    // receiver waits for a whole request.
    void SetReplyTimeout(int milliseconds) { m_replyTimeoutMs = milliseconds; }

    QString GetServerName() const;
    QString GetLockFileName() const;

signals:
    void OpenRequested(const QString& path);
    void ActivateRequested();

private:
    bool HandOver(const CInstanceRequest& request);
    bool Listen();
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);
    void Deliver(const CInstanceRequest& request, QPointer<QLocalSocket> socket);

    struct Pending
    {
        CInstanceRequest request;
        QPointer<QLocalSocket> socket;
    };

    QString m_folder;
    int m_replyTimeoutMs = 10000;
    std::unique_ptr<QLockFile> m_lock;
    bool m_startupFinished = false;
    // Bytes received on each connection whose request is not complete yet.
    QHash<QLocalSocket*, QByteArray> m_received;
    QList<Pending> m_pending;
    // Last, so it goes first: its connections still reach the members above.
    QLocalServer m_server;
};
