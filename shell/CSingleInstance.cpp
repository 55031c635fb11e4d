#include "shell/CSingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>

#include <utility>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// "kiv.instance.info=true" in QT_LOGGING_RULES shows each request handled.
Q_LOGGING_CATEGORY(lcInstance, "kiv.instance", QtWarningMsg)

const QString kSocketName = QStringLiteral("kiv-instance");
// Two starts at the same moment settle well within this.
constexpr int kStartRaceMs = 5000;
constexpr int kLockAttemptMs = 100;

// The socket folder is the user's own, but a peer's user is still checked:
// a request opens files in this user's name.
bool PeerIsThisUser(const QLocalSocket& socket)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials,
                     &size) != 0)
        return false;
    return credentials.uid == ::geteuid();
}

// Runs the event loop until `done` holds or the time is up, so that a
// receiver in this same thread (as in the tests) can answer.
template <typename Done>
bool WaitFor(QLocalSocket& socket, int milliseconds, Done done)
{
    if (done() || socket.state() == QLocalSocket::UnconnectedState)
        return done();
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    const auto check = [&] {
        if (done() || socket.state() == QLocalSocket::UnconnectedState)
            loop.quit();
    };
    QObject::connect(&socket, &QLocalSocket::connected, &loop, check);
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, check);
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

} // namespace

CSingleInstance::CSingleInstance(const QString& folder, QObject* parent)
    : QObject(parent)
    , m_folder(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                                : folder)
{
    // Only this user may connect to the socket.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
}

CSingleInstance::~CSingleInstance()
{
    m_server.close();
}

QString CSingleInstance::GetServerName() const
{
    return QDir(m_folder).filePath(kSocketName);
}

QString CSingleInstance::GetLockFileName() const
{
    return GetServerName() + QStringLiteral(".lock");
}

bool CSingleInstance::Check(const CInstanceRequest& request)
{
    m_lock = std::make_unique<QLockFile>(GetLockFileName());
    // A lock is stale only when its owner is gone, never for its age: the
    // first instance may run for weeks.
    m_lock->setStaleLockTime(0);
    const QDeadlineTimer deadline(kStartRaceMs);
    for (;;) {
        if (HandOver(request)) {
            m_lock.reset();
            return false;
        }
        if (m_lock->tryLock(kLockAttemptMs)) {
            if (!Listen())
                qCWarning(lcInstance, "cannot listen on %s: %s", qPrintable(GetServerName()),
                          qPrintable(m_server.errorString()));
            return true;
        }
        // A folder we may not write to (or a holder that never listens)
        // must not keep the program from starting at all.
        if (m_lock->error() != QLockFile::LockFailedError || deadline.hasExpired()) {
            qCWarning(lcInstance, "cannot take %s; starting without the single-instance check",
                      qPrintable(GetLockFileName()));
            return true;
        }
    }
}

bool CSingleInstance::HandOver(const CInstanceRequest& request)
{
    QLocalSocket socket;
    socket.connectToServer(GetServerName());
    if (!WaitFor(socket, m_replyTimeoutMs,
                 [&] { return socket.state() == QLocalSocket::ConnectedState; }))
        return false;
    socket.write(request.Encode());
    if (!WaitFor(socket, m_replyTimeoutMs, [&] { return socket.bytesAvailable() > 0; }))
        qCWarning(lcInstance, "the running instance did not answer in time");
    return true;
}

bool CSingleInstance::Listen()
{
    // We hold the lock, so a socket file left here belongs to a dead instance.
    QLocalServer::removeServer(GetServerName());
    return m_server.listen(GetServerName());
}

void CSingleInstance::SetStartupFinished()
{
    qCInfo(lcInstance, "ready");
    m_startupFinished = true;
    const QList<Pending> pending = std::exchange(m_pending, {});
    for (const Pending& entry : pending)
        Deliver(entry.request, entry.socket);
}

void CSingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(*socket)) {
            socket->abort();
            continue;
        }
        m_received.insert(socket, {});
        connect(socket, &QObject::destroyed, this, [this, socket] { m_received.remove(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        // A peer that never completes its request is dropped.
        QTimer::singleShot(m_replyTimeoutMs, socket, [this, socket] {
            if (m_received.contains(socket))
                socket->abort();
        });
        OnReadyRead(socket);
    }
}

void CSingleInstance::OnReadyRead(QLocalSocket* socket)
{
    auto received = m_received.find(socket);
    if (received == m_received.end())
        return;
    received->append(socket->readAll());
    CInstanceRequest request;
    switch (CInstanceRequest::Read(*received, request)) {
    case CInstanceRequest::ReadResult::Incomplete:
        return;
    case CInstanceRequest::ReadResult::Malformed:
        m_received.erase(received);
        socket->abort();
        return;
    case CInstanceRequest::ReadResult::Complete:
        m_received.erase(received);
        break;
    }
    if (m_startupFinished)
        Deliver(request, socket);
    else
        m_pending.append({ request, socket });
}

void CSingleInstance::Deliver(const CInstanceRequest& request, QPointer<QLocalSocket> socket)
{
    if (request.GetKind() == CInstanceRequest::Open) {
        qCInfo(lcInstance, "open %s", qUtf8Printable(request.GetPath()));
        emit OpenRequested(request.GetPath());
    } else {
        qCInfo(lcInstance, "activate");
        emit ActivateRequested();
    }
    // The sender ends once it has the reply (or has stopped waiting); the
    // handler may have run a message box, so the socket may be gone.
    if (socket && socket->state() == QLocalSocket::ConnectedState) {
        socket->write(QByteArray(1, CInstanceRequest::kHandled));
        socket->disconnectFromServer();
    }
}
