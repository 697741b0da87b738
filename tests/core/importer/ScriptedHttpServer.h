// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP/1.1 server on a free loopback port that answers each path the way a test says,
// including the faults the bundled server never makes. Connections are kept alive.
class ScriptedHttpServer : public QObject
{
    Q_OBJECT

public:
    enum class Answer {
        ok,               // 200 with the body
        serverError,      // 500
        dropBeforeAnswer, // the connection is closed without an answer
        dropInBody,       // 200 announcing the whole body, half of it sent, then closed
        slow,             // 200 with the body, sent two seconds after the request
        stallBeforeAnswer, // not a word, the connection held open
        stallInBody,      // 200 announcing the whole body, half of it sent, then silence
    };

    ScriptedHttpServer();

    // Unknown paths get 404.
    void script(const QByteArray &path, Answer answer, const QByteArray &body = QByteArray());
    QString baseUrl() const; // http://127.0.0.1:port/
    int connectionCount() const { return m_connections; }
    QList<QByteArray> requestedPaths() const { return m_requested; }

private:
    void accept();
    void serve(QTcpSocket *socket);

    struct Script
    {
        Answer answer;
        QByteArray body;
    };

    QTcpServer m_server;
    QHash<QByteArray, Script> m_scripts;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QList<QByteArray> m_requested;
    int m_connections = 0;
};
