// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/net/HttpReply.h"
#include "core/net/HttpRequest.h"
#include "core/net/HttpTimeouts.h"

#include <QTimer>

#include <chrono>
#include <coroutine>
#include <functional>

class CurlLibrary;

// One libcurl easy handle that runs one request at a time and can be reused for the next: a
// coroutine starts a request with perform() and co_awaits its HttpReply; the thread's event
// loop keeps running meanwhile (CurlMulti). Nothing of curl's own state carries over from one
// request to the next except its open connections: no cookies, no redirects followed, http and
// https only, TLS peers verified against the system's certificates.
//
// A transfer fails when no connection is made within timeouts.connect, or when nothing arrives
// for timeouts.idle (counted from the start, then from the last byte received).
class HttpTransfer
{
public:
    // Takes the body of an answer with a status from 200 to 299 as it arrives; false stops the
    // transfer (the reply then reports a write error). Bodies of other answers are dropped.
    using BodySink = std::function<bool(const char *data, qsizetype size)>;

    // Bodies kept in memory (no sink) may not be larger.
    static constexpr qsizetype maxBodyBytes = qsizetype(16) * 1024 * 1024;

    explicit HttpTransfer(HttpTimeouts timeouts = {});
    ~HttpTransfer();

    HttpTransfer(const HttpTransfer &) = delete;
    HttpTransfer &operator=(const HttpTransfer &) = delete;

    class Awaiter
    {
    public:
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> waiter) noexcept;
        HttpReply await_resume();

    private:
        friend class HttpTransfer;
        explicit Awaiter(HttpTransfer *transfer) : m_transfer(transfer) {}
        HttpTransfer *m_transfer;
    };

    // Starts the request; co_await the result. The transfer must live until the reply is taken.
    // Throws std::logic_error while a request runs.
    [[nodiscard]] Awaiter perform(const HttpRequest &request, BodySink sink = {});
    bool isRunning() const { return m_running; }
    const HttpTimeouts &timeouts() const { return m_timeouts; }

private:
    friend class CurlMulti;

    void *easyHandle() const { return m_easy; }
    // Called by CurlMulti when curl has finished the transfer.
    void finished(int curlCode);
    // Called by CurlMulti when it goes away with this transfer running; no one is resumed.
    void abandon();

    bool configure(const HttpRequest &request);
    void fail(const QString &error);
    void complete();
    void checkIdle();
    QString failureText(int curlCode) const;

    static size_t onHeader(char *data, size_t size, size_t count, void *self);
    static size_t onBody(char *data, size_t size, size_t count, void *self);

    HttpTimeouts m_timeouts;
    const CurlLibrary *m_curl = nullptr;
    void *m_easy = nullptr;
    struct curl_slist *m_headerList = nullptr;
    QByteArray m_url;
    QByteArray m_body;
    BodySink m_sink;
    bool m_running = false;
    bool m_done = true;
    bool m_sinkRefused = false;
    bool m_tooLarge = false;
    int m_status = 0;
    HttpReply m_reply;
    char m_errorBuffer[256] = {};
    QTimer m_idleTimer;
    std::chrono::steady_clock::time_point m_lastActivity;
    std::coroutine_handle<> m_waiter;
};
