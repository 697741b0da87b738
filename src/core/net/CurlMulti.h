// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <curl/curl.h>

class CurlLibrary;
class HttpTransfer;
class QSocketNotifier;

// Drives libcurl's multi interface from the Qt event loop of its thread: curl names the sockets
// it waits on and when it next needs a call, and socket notifiers and a timer call it back. So
// transfers run without blocking the thread, and the connections of finished transfers stay open
// for the next ones (to the same host). One instance per thread, made on first use.
class CurlMulti : public QObject
{
    Q_OBJECT
public:
    static CurlMulti &forCurrentThread();
    ~CurlMulti() override;

    // Starts the transfer's easy handle; HttpTransfer::finished follows from the event loop.
    // Gives the libcurl error when the handle cannot be added.
    CURLMcode add(HttpTransfer *transfer);
    // Stops a running transfer without calling it back; its connection is closed.
    void remove(HttpTransfer *transfer);

private:
    CurlMulti();

    static int onSocket(CURL *easy, curl_socket_t socket, int what, void *self, void *socketData);
    static int onTimer(CURLM *multi, long milliseconds, void *self);
    void watch(curl_socket_t socket, int what);
    void act(curl_socket_t socket, int events);
    void finishDoneTransfers();

    struct Watch
    {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };

    const CurlLibrary &m_curl;
    CURLM *m_multi = nullptr;
    QTimer m_timer;
    QHash<curl_socket_t, Watch> m_watches;
    QSet<HttpTransfer *> m_transfers;
};
