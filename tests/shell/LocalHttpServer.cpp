/*
 * Listens on the loopback address and gives each request the stored answer, a closed connection or
 * silence. Bytes gather in a buffer per socket until the blank line that ends the headers. The
 * behaviour is looked up only then, so SetAnswer has to come before the request.
 */
#include "tests/shell/LocalHttpServer.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer()
{
    // Port 0 lets the system pick a free port, which Address reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::OnNewConnection);
}

void LocalHttpServer::SetAnswer(int status, const QByteArray& body, Behaviour behaviour)
{
    m_status = status;
    m_body = body;
    m_behaviour = behaviour;
}

QString LocalHttpServer::Address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void LocalHttpServer::OnNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        auto* received = new QByteArray;
        // The buffer lives exactly as long as its socket.
        connect(socket, &QObject::destroyed, [received] { delete received; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            received->append(socket->readAll());
            const qsizetype end = received->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            requests << received->left(end);
            received->clear();
            switch (m_behaviour) {
            case StaySilent:
                return;
            case CloseWithoutAnswer:
                socket->close();
                return;
            case Answer:
                break;
            }
            socket->write("HTTP/1.1 " + QByteArray::number(m_status) + " Status\r\n"
                          "Content-Type: text/html\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
            // The connection closes only after the pending bytes have been written.
            socket->disconnectFromHost();
        });
    }
}
