// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

ScriptedHttpServer::ScriptedHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedHttpServer::accept);
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        qFatal("the scripted server cannot listen");
}

// A second call for the same path replaces the first, which lets a test change the answer between
// two imports. The path is matched as it stands in the request line, with its leading slash.
void ScriptedHttpServer::script(const QByteArray &path, Answer answer, const QByteArray &body)
{
    m_scripts.insert(path, Script{answer, body});
}

QString ScriptedHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort());
}

void ScriptedHttpServer::accept()
{
    // One signal may stand for several waiting connections, so they are taken until none is left.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_connections;
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        // The entry goes so that the map keeps no pointer to a deleted socket. Deletion is
        // deferred because the socket itself is emitting this signal.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void ScriptedHttpServer::serve(QTcpSocket *socket)
{
    // A request head can arrive in pieces, and one read can hold several heads, so bytes are
    // collected per socket and cut off at each blank line. The reference points into m_pending, so
    // a branch that removes the entry has to return at once.
    QByteArray &pending = m_pending[socket];
    pending += socket->readAll();
    for (qsizetype end = pending.indexOf("\r\n\r\n"); end >= 0; end = pending.indexOf("\r\n\r\n")) {
        const QByteArray head = pending.left(end);
        pending.remove(0, end + 4);
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        const QByteArray path = requestLine.value(1);
        m_requested.append(path);

        const Script script = m_scripts.value(path, Script{Answer::ok, QByteArray()});
        // The default value above cannot tell an unknown path from one scripted with an empty
        // body, so the map is asked again.
        if (!m_scripts.contains(path)) {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found");
            continue;
        }
        switch (script.answer) {
        case Answer::ok:
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: "
                          + QByteArray::number(script.body.size()) + "\r\n\r\n" + script.body);
            break;
        case Answer::slow: {
            const QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: "
                + QByteArray::number(script.body.size()) + "\r\n\r\n" + script.body;
            // The client may hang up within the two seconds; the pointer is then null and the
            // answer is dropped.
            QPointer<QTcpSocket> target(socket);
            QTimer::singleShot(2000, this, [target, answer] {
                if (target)
                    target->write(answer);
            });
            break;
        }
        case Answer::serverError:
            socket->write("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 6\r\n\r\nbroken");
            break;
        case Answer::dropBeforeAnswer:
            m_pending.remove(socket);
            socket->disconnectFromHost();
            return;
        case Answer::stallBeforeAnswer:
            m_pending.remove(socket);
            return;
        case Answer::stallInBody:
            // The length names the whole body while half is sent: of 40000 bytes 20000 arrive, and
            // the client goes on waiting for the rest.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: "
                          + QByteArray::number(script.body.size()) + "\r\n\r\n" + script.body.left(script.body.size() / 2));
            m_pending.remove(socket);
            return;
        case Answer::dropInBody:
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: "
                          + QByteArray::number(script.body.size()) + "\r\n\r\n" + script.body.left(script.body.size() / 2));
            m_pending.remove(socket);
            // disconnectFromHost writes out what is still buffered before it closes, so the half
            // body reaches the client.
            socket->disconnectFromHost();
            return;
        }
    }
}
