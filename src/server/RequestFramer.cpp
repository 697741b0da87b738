/*
 * Follows a stream of HTTP/1 bytes from request to request and queues the target of each, without
 * keeping the bodies. feed() takes pieces cut at any point and switches between collecting a head
 * and counting off its body. finishHead() checks a complete head, queues its target and sets how
 * many body bytes to pass over; takeTarget() hands the targets out in order of arrival. A refusal
 * is final: it drops the targets not yet taken, and later input is ignored.
 */
#include "RequestFramer.h"

#include <QList>

namespace {

// Used for methods and header names alike. Only letters, digits, '-' and '_' pass, so a name with
// a dot or a space is refused with 400.
bool isToken(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    }
    return true;
}

// At most 18 digits, so toLongLong() in finishHead() cannot overflow; a sign such as "+5" is
// refused as well.
bool isDecimal(const QByteArray &text)
{
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Where the head ends (the index just past the blank line), or -1.
qsizetype headEnd(const QByteArray &data, qsizetype from)
{
    // Looks for a line feed followed by an empty line, which may end in "\n" or "\r\n", even mixed
    // within one head.
    for (qsizetype i = qMax<qsizetype>(0, from); i < data.size(); ++i) {
        if (data[i] != '\n')
            continue;
        if (i + 1 < data.size() && data[i + 1] == '\n')
            return i + 2;
        if (i + 2 < data.size() && data[i + 1] == '\r' && data[i + 2] == '\n')
            return i + 3;
    }
    return -1;
}

} // namespace

RequestFramer::RequestFramer(Limits limits)
    : m_limits(limits)
{
}

std::optional<RequestFramer::Refusal> RequestFramer::feed(const QByteArray &bytes)
{
    qsizetype offset = 0;
    while (offset < bytes.size() && m_state != State::Refused) {
        if (m_state == State::Body) {
            // Body bytes are only counted. What follows them in the same piece is read as the next
            // request's head.
            const qint64 taken = qMin<qint64>(m_bodyLeft, bytes.size() - offset);
            m_bodyLeft -= taken;
            offset += taken;
            if (m_bodyLeft == 0)
                m_state = State::Head;
            continue;
        }
        // Blank lines between requests are allowed before a request line.
        if (m_head.isEmpty() && (bytes[offset] == '\r' || bytes[offset] == '\n')) {
            ++offset;
            continue;
        }
        // Steps back two bytes, because the last piece may have ended in "\n\r" with the closing
        // "\n" only now arriving. Must be taken before the append; headEnd() raises a negative
        // start to 0.
        const qsizetype searchFrom = m_head.size() - 2;
        // One byte more than the limit, to tell a full head from one that is too long: with a
        // limit of 100 and 60 bytes held, 41 more may come, and a head still open at 101 gets 431.
        const qsizetype room = m_limits.maxHeadBytes + 1 - m_head.size();
        m_head.append(bytes.mid(offset, room));
        const qsizetype end = headEnd(m_head, searchFrom);
        if (end < 0) {
            if (m_head.size() > m_limits.maxHeadBytes)
                return refuse(431);
            // Staying within the limit means the append was not cut short by `room`, so the whole
            // piece has been used.
            offset = bytes.size();
            continue;
        }
        // What was appended beyond the head belongs to the body or the next request.
        const qsizetype appended = qMin(room, bytes.size() - offset);
        const qsizetype beyond = m_head.size() - end;
        // Moves on only by the bytes that belong to the head. With 60 bytes held, a piece of 50
        // and a head ending at 90, 20 lie beyond, so the offset advances by 30.
        offset += appended - beyond;
        const QByteArray head = m_head.left(end);
        m_head.clear();
        if (auto refusal = finishHead(head))
            return refusal;
    }
    return std::nullopt;
}

std::optional<QByteArray> RequestFramer::takeTarget()
{
    if (m_targets.isEmpty())
        return std::nullopt;
    return m_targets.dequeue();
}

std::optional<RequestFramer::Refusal> RequestFramer::finishHead(const QByteArray &head)
{
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    // Exactly three parts: a doubled space makes an empty fourth one and gives 400. That refusal
    // names no method or target, as the line could not be read.
    const QList<QByteArray> requestLine = lines.value(0).split(' ');
    if (requestLine.size() != 3 || !isToken(requestLine[0]) || requestLine[1].isEmpty()
        || (requestLine[2] != "HTTP/1.1" && requestLine[2] != "HTTP/1.0"))
        return refuse(400);
    const QByteArray &method = requestLine[0];
    const QByteArray &target = requestLine[1];

    std::optional<qint64> contentLength;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        // A space before the colon or at the start of a continued line fails isToken(), so both
        // forms are refused.
        if (colon <= 0 || !isToken(line.left(colon)))
            return refuse(400, method, target);
        const QByteArray name = line.left(colon).toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // The end of a body is found by Content-Length alone, so any transfer coding is refused
        // instead of having its bytes taken for the next request.
        if (name == "transfer-encoding")
            return refuse(411, method, target);
        if (name == "content-length") {
            // Repeated lengths must agree: 5 and 5 pass, 5 and 6 give 400, since the end of the
            // body would be unclear.
            if (!isDecimal(value) || (contentLength && *contentLength != value.toLongLong()))
                return refuse(400, method, target);
            contentLength = value.toLongLong();
        }
    }
    if (contentLength && *contentLength > m_limits.maxBodyBytes)
        return refuse(413, method, target);

    // Queued as soon as the head is accepted, so takeTarget() can return it before the body has
    // arrived.
    m_targets.enqueue(target);
    m_bodyLeft = contentLength.value_or(0);
    m_state = m_bodyLeft > 0 ? State::Body : State::Head;
    return std::nullopt;
}

RequestFramer::Refusal RequestFramer::refuse(int status, const QByteArray &method, const QByteArray &target)
{
    // No other code here leaves this state, so feed() skips its loop from now on and returns no
    // second refusal.
    m_state = State::Refused;
    m_head.clear();
    m_targets.clear();
    return Refusal{status, method, target};
}
