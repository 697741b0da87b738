// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QTcpServer>

// A tiny HTTP endpoint on a free loopback port that answers every request with one scripted
// answer, for answer shapes the bundled server never gives. It keeps each request as received.
class ScriptedHttpEndpoint : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray target; // as sent on the request line, e.g. "//login"
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        QByteArray header(const QByteArray &name) const;
        bool hasHeader(const QByteArray &name) const;
    };

    ScriptedHttpEndpoint();

    // The answer to every following request.
    void answer(int status, const QByteArray &contentType, const QByteArray &body,
                const QList<QPair<QByteArray, QByteArray>> &extraHeaders = {});

    // Exactly these bytes as the answer; the connection is closed after them.
    void answerRaw(const QByteArray &bytes)
    {
        m_answer = bytes;
        m_hold = false;
    }
    // These bytes (none: not a word), and then the connection is held open in silence.
    void answerAndHold(const QByteArray &bytes)
    {
        m_answer = bytes;
        m_hold = true;
    }

    quint16 port() const { return m_server.serverPort(); }
    QString baseUrl() const; // ends with "/"
    const QList<Request> &requests() const { return m_requests; }

private:
    void serve(class QTcpSocket *socket);

    QTcpServer m_server;
    QByteArray m_answer;
    bool m_hold = false;
    QList<Request> m_requests;
};
