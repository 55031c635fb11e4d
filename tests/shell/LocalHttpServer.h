#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>

// A tiny HTTP server on 127.0.0.1 for the update check's tests: it reads
// one request per connection, keeps it, and then answers as told.
class LocalHttpServer : public QObject
{
    Q_OBJECT

public:
    enum Behaviour { Answer, CloseWithoutAnswer, StaySilent };

    LocalHttpServer();

    // The answer: a status line with this code and the body.
    void SetAnswer(int status, const QByteArray& body, Behaviour behaviour = Answer);
    // The address the program should use ("http://127.0.0.1:<port>").
    QString Address() const;

    // The requests received, each its request line and headers.
    QList<QByteArray> requests;

private:
    void OnNewConnection();

    QTcpServer m_server;
    int m_status = 200;
    QByteArray m_body;
    Behaviour m_behaviour = Answer;
};
