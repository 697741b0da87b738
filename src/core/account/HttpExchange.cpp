/*
 * Writes an HTTP/1.1 request by hand to a TCP or TLS socket and reads the answer as it arrives.
 * start() connects, send() writes once the connection is ready, and receive() gathers bytes in
 * m_buffer and has parseAnswer() try again after each arrival. A head is cut from the buffer once
 * it is read, while the body stays there until it is complete. Success and failure both end in
 * finish(), where m_finished makes sure that finished() is emitted once.
 */
#include "core/account/HttpExchange.h"

#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

HttpExchange::HttpExchange(QByteArray method, QUrl url, Headers headers, QByteArray body, QObject *parent)
    : QObject(parent)
    , m_method(std::move(method))
    , m_url(std::move(url))
    , m_requestHeaders(std::move(headers))
    , m_requestBody(std::move(body))
{
}

HttpExchange::~HttpExchange()
{
    if (m_socket) {
        // abort() can emit disconnected at once, which would call connectionClosed() on an object
        // being destroyed, so the signals are cut first.
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
}

QByteArray HttpExchange::requestTarget(const QUrl &url)
{
    const QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment
                                            | QUrl::FullyEncoded);
    return target.isEmpty() || target.startsWith('?') ? QByteArray("/") + target : target;
}

void HttpExchange::start()
{
    const QString scheme = m_url.scheme().toLower();
    if (!m_url.isValid() || m_url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // The zero timer puts the failure off to the event loop, so the caller can still connect
        // to finished() after start(). With this as its context, the call is dropped if the
        // exchange is deleted first.
        QTimer::singleShot(0, this, [this] { fail(QStringLiteral("the address is not a valid http or https URL")); });
        return;
    }
    const bool secure = scheme == QLatin1String("https");
    const quint16 port = static_cast<quint16>(m_url.port(secure ? 443 : 80));
    if (secure) {
        if (!QSslSocket::supportsSsl()) {
            QTimer::singleShot(0, this, [this] { fail(QStringLiteral("this system offers no TLS for https")); });
            return;
        }
        auto *socket = new QSslSocket(this);
        m_socket = socket;
        // encrypted comes after the TLS handshake, so the request is not written on the mere TCP
        // connection. sslErrors is not handled, so a certificate that is refused ends in
        // socketFailed().
        connect(socket, &QSslSocket::encrypted, this, &HttpExchange::send);
        connect(socket, &QSslSocket::readyRead, this, &HttpExchange::receive);
        connect(socket, &QSslSocket::disconnected, this, &HttpExchange::connectionClosed);
        connect(socket, &QSslSocket::errorOccurred, this, &HttpExchange::socketFailed);
        socket->connectToHostEncrypted(m_url.host(), port);
    } else {
        m_socket = new QTcpSocket(this);
        connect(m_socket, &QTcpSocket::connected, this, &HttpExchange::send);
        connect(m_socket, &QTcpSocket::readyRead, this, &HttpExchange::receive);
        connect(m_socket, &QTcpSocket::disconnected, this, &HttpExchange::connectionClosed);
        connect(m_socket, &QTcpSocket::errorOccurred, this, &HttpExchange::socketFailed);
        m_socket->connectToHost(m_url.host(), port);
    }
}

void HttpExchange::send()
{
    // QUrl gives an IPv6 host without brackets, but the Host header needs them: "::1" becomes
    // "[::1]".
    QByteArray host = m_url.host(QUrl::FullyEncoded).toUtf8();
    if (host.contains(':'))
        host = '[' + host + ']';
    // -1 means that the URL names no port; the scheme's default is then left out of the header.
    if (m_url.port() != -1)
        host += ':' + QByteArray::number(m_url.port());

    // Host, Content-Length and Connection are added here, so the caller's headers must not bring
    // their own.
    QByteArray request = m_method + ' ' + requestTarget(m_url) + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto &[name, value] : m_requestHeaders)
        request += name + ": " + value + "\r\n";
    request += "Content-Length: " + QByteArray::number(m_requestBody.size()) + "\r\nConnection: close\r\n\r\n";
    request += m_requestBody;
    m_socket->write(request);
}

void HttpExchange::receive()
{
    if (m_finished)
        return;
    m_buffer += m_socket->readAll();
    if (m_buffer.size() > maxAnswerBytes) {
        fail(QStringLiteral("the answer is too large"));
        return;
    }
    if (parseAnswer())
        finish();
}

void HttpExchange::connectionClosed()
{
    if (m_finished)
        return;
    // Bytes may still be unread when the socket closes, so they are taken in before the answer is
    // judged.
    if (m_socket)
        m_buffer += m_socket->readAll();
    // With UntilClose, parseAnswer() stores the body yet returns false, since the close itself
    // marks the end; the next branch accepts it.
    if (parseAnswer())
        finish();
    else if (m_headDone && m_bodyMode == BodyMode::UntilClose)
        finish();
    else
        fail(QStringLiteral("the connection closed before the answer was complete"));
}

void HttpExchange::socketFailed()
{
    if (m_finished || !m_socket)
        return;
    // After "Connection: close" the peer's closing is the normal end, not an error. The
    // disconnected signal that may follow finds m_finished set.
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError) {
        connectionClosed();
        return;
    }
    fail(m_socket->errorString());
}

bool HttpExchange::parseAnswer()
{
    // An interim answer leaves m_headDone false, so the loop goes on to the next head in the
    // buffer.
    while (!m_headDone) {
        const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return false;
        if (!parseHead(headEnd))
            return false;
    }
    switch (m_bodyMode) {
    case BodyMode::Length:
        if (m_buffer.size() < m_contentLength)
            return false;
        m_result.body = m_buffer.left(m_contentLength);
        return true;
    case BodyMode::Chunked:
        return parseChunkedBody();
    case BodyMode::UntilClose:
        m_result.body = m_buffer;
        return false;
    }
    return false;
}

// Reads the status line and headers and drops them from the buffer. An interim answer (1xx)
// is skipped. False when the head cannot be read; the exchange has then failed.
bool HttpExchange::parseHead(qsizetype headEnd)
{
    // Splitting at "\n" leaves a "\r" at the line ends, which trimmed() removes below. The 4 is
    // the length of the "\r\n\r\n" that ends the head.
    const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
    m_buffer.remove(0, headEnd + 4);
    const QByteArray statusLine = lines.value(0).trimmed();
    bool numeric = false;
    // In "HTTP/1.1 200 OK" the code stands at positions 9 to 11.
    const int status = statusLine.mid(9, 3).toInt(&numeric);
    if (!statusLine.startsWith("HTTP/1.") || !numeric || status < 100 || status > 999) {
        fail(QStringLiteral("the answer is not HTTP"));
        return false;
    }
    if (status < 200)
        return true;

    m_result.status = status;
    m_bodyMode = BodyMode::UntilClose;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        m_result.headers.append({name, value});
        // Chunked wins over Content-Length in either order: here it replaces Length, and below a
        // later length is skipped.
        if (name.compare("transfer-encoding", Qt::CaseInsensitive) == 0 && value.toLower().contains("chunked")) {
            m_bodyMode = BodyMode::Chunked;
        } else if (name.compare("content-length", Qt::CaseInsensitive) == 0 && m_bodyMode != BodyMode::Chunked) {
            bool ok = false;
            m_contentLength = value.toLongLong(&ok);
            if (!ok || m_contentLength < 0 || m_contentLength > maxAnswerBytes) {
                fail(QStringLiteral("the answer has a bad length"));
                return false;
            }
            m_bodyMode = BodyMode::Length;
        }
    }
    // These answers have no body whatever their headers say; waiting for a stated length would
    // stall the exchange until the close.
    if (m_method == "HEAD" || status == 204 || status == 304) {
        m_bodyMode = BodyMode::Length;
        m_contentLength = 0;
    }
    m_headDone = true;
    return true;
}

// Starts at the first chunk on each call, as nothing is removed from m_buffer. For
// "5\r\nhello\r\n0\r\n\r\n" the size line ends at 1 and the data starts at 3, so 3 + 5 + 2 = 10
// bytes are needed; at then becomes 10, where the zero chunk begins.
bool HttpExchange::parseChunkedBody()
{
    QByteArray body;
    qsizetype at = 0;
    while (true) {
        const qsizetype lineEnd = m_buffer.indexOf("\r\n", at);
        if (lineEnd < 0)
            return false;
        QByteArray sizeText = m_buffer.mid(at, lineEnd - at);
        if (const qsizetype extension = sizeText.indexOf(';'); extension >= 0)
            sizeText.truncate(extension);
        bool ok = false;
        // Sizes are hexadecimal: "1a;x=y" loses its extension and means 26 bytes.
        const qsizetype size = sizeText.trimmed().toLongLong(&ok, 16);
        // The upper limit also keeps at + size + 2 from overflowing.
        if (!ok || size < 0 || size > maxAnswerBytes) {
            fail(QStringLiteral("the answer has a bad chunk"));
            return false;
        }
        at = lineEnd + 2;
        if (size == 0) {
            // The last chunk; trailers, if any, end with an empty line.
            if (m_buffer.indexOf("\r\n", at) < 0)
                return false;
            m_result.body = body;
            return true;
        }
        if (m_buffer.size() < at + size + 2)
            return false;
        body += m_buffer.mid(at, size);
        at += size + 2;
    }
}

void HttpExchange::fail(const QString &error)
{
    if (m_finished)
        return;
    // Drops a partly read status, headers and body, so a failed result has status 0.
    m_result = Result();
    m_result.error = error;
    finish();
}

void HttpExchange::finish()
{
    if (m_finished)
        return;
    // The flag is set and the signals are cut before abort(), whose disconnected signal would
    // otherwise lead back into this object. finished() goes last, when the result is settled.
    m_finished = true;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    emit finished();
}
