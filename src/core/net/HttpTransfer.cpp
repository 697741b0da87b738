// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/net/HttpTransfer.h"

#include "core/net/CurlLibrary.h"
#include "core/net/CurlMulti.h"

#include <QUrl>

#include <curl/curl.h>

#include <stdexcept>

namespace {

// Runs one HTTP request at a time on a libcurl easy handle and gives the reply to a waiting
// coroutine. perform() clears the previous state, sets up the handle and passes it to the current
// thread's CurlMulti; onHeader() and onBody() then collect the answer as it arrives. Success, curl
// errors and idle timeouts end in complete(), which marks the request done and resumes the waiter.
// The transfer must be used and destroyed on the thread that started it, because CurlMulti is
// looked up per thread.
CURL *easy(void *handle)
{
    return static_cast<CURL *>(handle);
}

// Fractions are kept: 60000 ms gives "60" and 1500 ms gives "1.5".
QString secondsText(std::chrono::milliseconds duration)
{
    return QString::number(double(duration.count()) / 1000.0);
}

bool isSuccessStatus(int status)
{
    return status >= 200 && status <= 299;
}

// The status code of a status line ("HTTP/1.1 200 OK", "HTTP/2 404"), or -1.
int statusOf(QByteArrayView line)
{
    if (!line.startsWith("HTTP/"))
        return -1;
    const qsizetype space = line.indexOf(' ');
    if (space < 0)
        return -1;
    bool ok = false;
    // At most three characters after the first space are read: in "HTTP/2 404" the space is at 6
    // and "404" follows. The minimum keeps first() within a shorter line.
    const int status = line.sliced(space + 1).first(std::min<qsizetype>(3, line.size() - space - 1)).toByteArray().toInt(&ok);
    return ok ? status : -1;
}

} // namespace

HttpTransfer::HttpTransfer(HttpTimeouts timeouts)
    : m_timeouts(timeouts)
    , m_curl(CurlLibrary::instance().isLoaded() ? &CurlLibrary::instance() : nullptr)
{
    // Without libcurl every request fails with the reason (perform()).
    if (m_curl) {
        m_easy = m_curl->easy_init();
        if (!m_easy)
            throw std::runtime_error("libcurl cannot make a transfer handle");
    }
    m_idleTimer.setSingleShot(true);
    // This class is no QObject, so the timer itself is the context; as a member it ends with the
    // transfer, and the lambda cannot outlive it.
    QObject::connect(&m_idleTimer, &QTimer::timeout, &m_idleTimer, [this] { checkIdle(); });
}

HttpTransfer::~HttpTransfer()
{
    // The handle must leave the multi handle before it is cleaned up, and the header list is freed
    // last because the handle points to it.
    if (m_running)
        CurlMulti::forCurrentThread().remove(this);
    if (m_curl) {
        m_curl->easy_cleanup(easy(m_easy));
        m_curl->slist_free_all(m_headerList);
    }
}

HttpTransfer::Awaiter HttpTransfer::perform(const HttpRequest &request, BodySink sink)
{
    if (m_running)
        throw std::logic_error("HttpTransfer: a request is already running");
    m_reply = HttpReply();
    m_status = 0;
    m_sinkRefused = false;
    m_tooLarge = false;
    m_errorBuffer[0] = '\0';
    m_sink = std::move(sink);
    m_waiter = nullptr;
    m_done = false;
    // On these early failures no coroutine waits yet: complete() only sets m_done, and the later
    // co_await takes the reply without suspending.
    if (!m_curl) {
        fail(CurlLibrary::instance().error());
        return Awaiter(this);
    }
    if (!configure(request)) {
        fail(QStringLiteral("the address is not a valid http or https URL"));
        return Awaiter(this);
    }
    const CURLMcode added = CurlMulti::forCurrentThread().add(this);
    if (added != CURLM_OK) {
        fail(QString::fromUtf8(m_curl->multi_strerror(added)));
        return Awaiter(this);
    }
    m_running = true;
    m_lastActivity = std::chrono::steady_clock::now();
    m_idleTimer.start(m_timeouts.idle);
    return Awaiter(this);
}

bool HttpTransfer::configure(const HttpRequest &request)
{
    // TolerantMode keeps the path as written ("//login" included) and only encodes what may not
    // stand in a URL, such as spaces.
    const QUrl url(request.url, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    m_url = url.toEncoded(QUrl::FullyEncoded | QUrl::RemoveFragment);
    // Kept in a member because CURLOPT_POSTFIELDS stores only the pointer; the bytes must stay
    // unchanged until the transfer ends.
    m_body = request.body;

    CURL *handle = easy(m_easy);
    // Back to a fresh handle; its connections stay open for reuse.
    m_curl->easy_reset(handle);
    m_curl->easy_setopt(handle, CURLOPT_URL, m_url.constData());
    // Without this, curl would resolve "/../" and "/./" in the path itself.
    m_curl->easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L);
    m_curl->easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    m_curl->easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    m_curl->easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    m_curl->easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(m_timeouts.connect.count()));
    m_curl->easy_setopt(handle, CURLOPT_PRIVATE, this);
    // curl writes up to CURL_ERROR_SIZE (256) bytes here, so the buffer must keep that size and
    // live as long as the handle uses it.
    m_curl->easy_setopt(handle, CURLOPT_ERRORBUFFER, m_errorBuffer);
    m_curl->easy_setopt(handle, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
    m_curl->easy_setopt(handle, CURLOPT_HEADERDATA, this);
    m_curl->easy_setopt(handle, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
    m_curl->easy_setopt(handle, CURLOPT_WRITEDATA, this);

    const QByteArray method = request.method.toUpper();
    if (method == "GET") {
        m_curl->easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        // Tells curl to expect no body, even if the answer announces a Content-Length.
        m_curl->easy_setopt(handle, CURLOPT_NOBODY, 1L);
    } else {
        // Other methods, such as PUT, are sent as a POST with the method word replaced, so that
        // their body goes along.
        if (method != "POST")
            m_curl->easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method.constData());
        m_curl->easy_setopt(handle, CURLOPT_POST, 1L);
        // With the size given, curl does not measure the body with strlen(), so zero bytes in it
        // are sent too.
        m_curl->easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_body.size()));
        m_curl->easy_setopt(handle, CURLOPT_POSTFIELDS, m_body.constData());
    }

    // The old list can be freed now, since easy_reset() made the handle forget it.
    m_curl->slist_free_all(m_headerList);
    m_headerList = nullptr;
    bool hasExpect = false;
    for (const auto &[name, value] : request.headers) {
        hasExpect = hasExpect || name.compare("Expect", Qt::CaseInsensitive) == 0;
        // slist_append() copies the text, so the temporary may go at once.
        m_headerList = m_curl->slist_append(m_headerList, QByteArray(name + ": " + value).constData());
    }
    // The body goes with the head at once, without waiting for a "100 Continue".
    if (!hasExpect)
        m_headerList = m_curl->slist_append(m_headerList, "Expect:");
    m_curl->easy_setopt(handle, CURLOPT_HTTPHEADER, m_headerList);
    return true;
}

size_t HttpTransfer::onHeader(char *data, size_t size, size_t count, void *self)
{
    auto *transfer = static_cast<HttpTransfer *>(self);
    const size_t bytes = size * count;
    transfer->m_lastActivity = std::chrono::steady_clock::now();
    const QByteArrayView line = QByteArrayView(data, qsizetype(bytes)).trimmed();
    if (const int status = statusOf(line); status >= 0) {
        // A new answer begins (after an interim one such as "100 Continue").
        transfer->m_status = status;
        transfer->m_reply.headers.clear();
        return bytes;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon > 0) {
        const QByteArrayView name = line.first(colon).trimmed();
        const QByteArrayView value = line.sliced(colon + 1).trimmed();
        transfer->m_reply.headers.append(qMakePair(name.toByteArray(), value.toByteArray()));
        // A body kept in memory is allocated once, at the size announced.
        if (!transfer->m_sink && name.compare("content-length", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const qsizetype length = value.toLongLong(&ok);
            // The limit keeps a huge announced length from causing a huge allocation.
            if (ok && length > 0 && length <= maxBodyBytes)
                transfer->m_reply.body.reserve(length);
        }
    }
    return bytes;
}

size_t HttpTransfer::onBody(char *data, size_t size, size_t count, void *self)
{
    auto *transfer = static_cast<HttpTransfer *>(self);
    const size_t bytes = size * count;
    transfer->m_lastActivity = std::chrono::steady_clock::now();
    if (transfer->m_sink) {
        // The bytes are reported as taken though they are dropped, so the transfer runs to its end
        // and the reply carries the status.
        if (!isSuccessStatus(transfer->m_status))
            return bytes;
        if (!transfer->m_sink(data, qsizetype(bytes))) {
            transfer->m_sinkRefused = true;
            // Taking fewer bytes than offered makes curl stop with CURLE_WRITE_ERROR; the flag
            // lets failureText() tell the reason.
            return 0;
        }
        return bytes;
    }
    // Checked before appending, so a body of exactly maxBodyBytes is still accepted.
    if (transfer->m_reply.body.size() + qsizetype(bytes) > maxBodyBytes) {
        transfer->m_tooLarge = true;
        return 0;
    }
    transfer->m_reply.body.append(data, qsizetype(bytes));
    return bytes;
}

void HttpTransfer::checkIdle()
{
    if (!m_running)
        return;
    const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_lastActivity);
    // Arriving data only updates m_lastActivity, not the timer. With idle at 60 s and the last
    // byte at 45 s, the timer fires at 60 s, sees 15 s of quiet and waits 45 s more, until 105 s.
    if (quiet < m_timeouts.idle) {
        m_idleTimer.start(m_timeouts.idle - quiet);
        return;
    }
    CurlMulti::forCurrentThread().remove(this);
    // Cleared before fail(), which may resume a coroutine that starts the next request on this
    // transfer.
    m_running = false;
    fail(QStringLiteral("nothing was received for %1 seconds").arg(secondsText(m_timeouts.idle)));
}

void HttpTransfer::finished(int curlCode)
{
    m_running = false;
    if (curlCode != CURLE_OK) {
        fail(failureText(curlCode));
        return;
    }
    long status = 0;
    m_curl->easy_getinfo(easy(m_easy), CURLINFO_RESPONSE_CODE, &status);
    m_reply.status = int(status);
    complete();
}

void HttpTransfer::abandon()
{
    m_running = false;
    m_idleTimer.stop();
    m_waiter = nullptr;
}

// Drops whatever part of the answer had arrived, so a failed reply carries nothing but its error.
void HttpTransfer::fail(const QString &error)
{
    m_reply.status = 0;
    m_reply.headers.clear();
    m_reply.body.clear();
    m_reply.error = error;
    complete();
}

void HttpTransfer::complete()
{
    m_idleTimer.stop();
    m_sink = nullptr;
    m_done = true;
    // Resuming comes last because the coroutine may reuse or destroy this transfer. m_waiter is
    // emptied beforehand, so a waiter set by a new request is not overwritten.
    if (const std::coroutine_handle<> waiter = std::exchange(m_waiter, nullptr))
        waiter.resume();
}

QString HttpTransfer::failureText(int curlCode) const
{
    // curl's buffer usually says more than the general text for the code; perform() empties it, so
    // no message from an earlier request shows up.
    QString detail = m_errorBuffer[0] ? QString::fromUtf8(m_errorBuffer)
                                      : QString::fromUtf8(m_curl->easy_strerror(CURLcode(curlCode)));
    switch (curlCode) {
    case CURLE_OPERATION_TIMEDOUT:
        // The connect timeout is the only time limit given to curl, so this code means the
        // connection phase; silence later is caught by checkIdle().
        return QStringLiteral("no connection within %1 seconds").arg(secondsText(m_timeouts.connect));
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
        return QStringLiteral("the connection closed before the answer was complete");
    case CURLE_WEIRD_SERVER_REPLY:
        if (detail.contains(QLatin1String("Content-Length"), Qt::CaseInsensitive))
            return QStringLiteral("the answer has a bad length");
        return QStringLiteral("the answer is not HTTP");
    case CURLE_UNSUPPORTED_PROTOCOL:
        // The scheme was checked before: what curl refused is the answer (HTTP/0.9 or other).
        return QStringLiteral("the answer is not HTTP");
    case CURLE_WRITE_ERROR:
        if (m_tooLarge)
            return QStringLiteral("the answer is too large");
        if (m_sinkRefused)
            return QStringLiteral("the answer could not be stored");
        return detail;
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("the server's certificate was refused: %1").arg(detail);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("the secure connection failed: %1").arg(detail);
    default:
        return detail;
    }
}

bool HttpTransfer::Awaiter::await_ready() const noexcept
{
    // True also when the request ended between perform() and co_await, in which case no later call
    // would resume the waiter.
    return m_transfer->m_done;
}

void HttpTransfer::Awaiter::await_suspend(std::coroutine_handle<> waiter) noexcept
{
    m_transfer->m_waiter = waiter;
}

HttpReply HttpTransfer::Awaiter::await_resume()
{
    // The reply is moved out, so it can be taken once per request.
    return std::move(m_transfer->m_reply);
}
