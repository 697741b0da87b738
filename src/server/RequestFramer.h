#pragma once

#include <QByteArray>
#include <QQueue>

#include <optional>

// Follows the request stream of one connection alongside Qt HttpServer's own parser: it notes
// each request's target exactly as sent (Qt 6.4 reads a target that begins with "//" as a host
// name and loses it) and refuses, before any of it is buffered, a request whose head is
// malformed or too large, whose body is declared larger than the limit, or whose body is
// chunked (no client of this server sends one).
class RequestFramer
{
public:
    struct Limits
    {
        qsizetype maxHeadBytes = 16 * 1024;
        qint64 maxBodyBytes = 1024 * 1024;
    };

    struct Refusal
    {
        int status = 400;
        QByteArray method;
        QByteArray target;
    };

    explicit RequestFramer(Limits limits);

    // Takes the next bytes of the stream. Gives a refusal once; after it every byte is ignored.
    std::optional<Refusal> feed(const QByteArray &bytes);
    // The target of the oldest request not yet answered.
    std::optional<QByteArray> takeTarget();
    bool refused() const { return m_state == State::Refused; }

private:
    enum class State { Head, Body, Refused };

    std::optional<Refusal> finishHead(const QByteArray &head);
    Refusal refuse(int status, const QByteArray &method = {}, const QByteArray &target = {});

    Limits m_limits;
    State m_state = State::Head;
    QByteArray m_head;
    qint64 m_bodyLeft = 0;
    QQueue<QByteArray> m_targets;
};
