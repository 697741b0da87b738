// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/net/CurlMulti.h"

#include "core/net/CurlLibrary.h"
#include "core/net/HttpTransfer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>

#include <stdexcept>

namespace {

// Connects libcurl's socket interface to Qt's event loop. libcurl reports through onSocket() and
// onTimer() what it waits for, which becomes socket notifiers and one timer; when one of them
// fires, act() lets libcurl work and then hands finished transfers their result. m_transfers holds
// the transfers now attached, and decides whether a transfer may still be called back.
void retire(QSocketNotifier *notifier)
{
    // May be called while the notifier is delivering its own signal.
    if (notifier) {
        notifier->setEnabled(false);
        notifier->deleteLater();
    }
}

} // namespace

CurlMulti &CurlMulti::forCurrentThread()
{
    // The QPointer turns null when the object is deleted, so a later call on the thread makes a
    // new one instead of using a dead pointer.
    static thread_local QPointer<CurlMulti> instance;
    if (!instance) {
        instance = new CurlMulti();
        QCoreApplication *application = QCoreApplication::instance();
        // On the application's thread the application owns the instance; on another thread it is
        // deleted when that thread finishes.
        if (application && application->thread() == QThread::currentThread())
            instance->setParent(application);
        else
            QObject::connect(QThread::currentThread(), &QThread::finished, instance, &QObject::deleteLater);
    }
    return *instance;
}

CurlMulti::CurlMulti()
    : m_curl(CurlLibrary::instance())
    , m_multi(m_curl.multi_init())
{
    if (!m_multi)
        throw std::runtime_error("libcurl cannot make a multi handle");
    // The callbacks are static, so each gets this object as its data pointer.
    m_curl.multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlMulti::onSocket);
    m_curl.multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    m_curl.multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlMulti::onTimer);
    m_curl.multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

CurlMulti::~CurlMulti()
{
    // Easy handles must leave the multi handle before it is cleaned up. The transfers are told, so
    // that they do not try to remove themselves later.
    for (HttpTransfer *transfer : std::as_const(m_transfers)) {
        m_curl.multi_remove_handle(m_multi, transfer->easyHandle());
        transfer->abandon();
    }
    m_transfers.clear();
    m_curl.multi_cleanup(m_multi);
    // Deleted last, so a socket callback made during the removals or the cleanup still finds its
    // entry.
    for (const Watch &watch : std::as_const(m_watches)) {
        delete watch.read;
        delete watch.write;
    }
}

CURLMcode CurlMulti::add(HttpTransfer *transfer)
{
    const CURLMcode code = m_curl.multi_add_handle(m_multi, transfer->easyHandle());
    if (code == CURLM_OK)
        m_transfers.insert(transfer);
    return code;
}

void CurlMulti::remove(HttpTransfer *transfer)
{
    // Removing a transfer that is not attached does nothing, so a second call is harmless.
    if (m_transfers.remove(transfer))
        m_curl.multi_remove_handle(m_multi, transfer->easyHandle());
}

int CurlMulti::onSocket(CURL *, curl_socket_t socket, int what, void *self, void *)
{
    static_cast<CurlMulti *>(self)->watch(socket, what);
    return 0;
}

int CurlMulti::onTimer(CURLM *, long milliseconds, void *self)
{
    // A negative time means that libcurl needs no timer. Zero fires from the event loop, not from
    // inside this callback, where libcurl must not be called again. The cap of one day, 86400000
    // ms, keeps the value within int.
    auto *multi = static_cast<CurlMulti *>(self);
    if (milliseconds < 0)
        multi->m_timer.stop();
    else
        multi->m_timer.start(int(std::min<long>(milliseconds, 24L * 3600 * 1000)));
    return 0;
}

void CurlMulti::watch(curl_socket_t socket, int what)
{
    // For an unknown socket take() gives an empty Watch, and retire() ignores null pointers.
    if (what == CURL_POLL_REMOVE) {
        const Watch watch = m_watches.take(socket);
        retire(watch.read);
        retire(watch.write);
        return;
    }
    // Creates an empty entry for a new socket. Notifiers are made when first needed and then
    // switched on or off: a change from reading to writing disables the read notifier and adds a
    // write one.
    Watch &watch = m_watches[socket];
    const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (wantRead && !watch.read) {
        watch.read = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, this);
        connect(watch.read, &QSocketNotifier::activated, this, [this, socket] { act(socket, CURL_CSELECT_IN); });
    }
    if (wantWrite && !watch.write) {
        watch.write = new QSocketNotifier(qintptr(socket), QSocketNotifier::Write, this);
        connect(watch.write, &QSocketNotifier::activated, this, [this, socket] { act(socket, CURL_CSELECT_OUT); });
    }
    if (watch.read)
        watch.read->setEnabled(wantRead);
    if (watch.write)
        watch.write->setEnabled(wantWrite);
}

void CurlMulti::act(curl_socket_t socket, int events)
{
    int running = 0;
    // libcurl may call onSocket() and onTimer() during this call, so the watches can change before
    // it returns.
    m_curl.multi_socket_action(m_multi, socket, events, &running);
    finishDoneTransfers();
}

// One message at a time: finishing a transfer resumes whoever waits for it, which may start,
// stop or destroy other transfers before the next message is read.
void CurlMulti::finishDoneTransfers()
{
    int left = 0;
    while (CURLMsg *message = m_curl.multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL *easy = message->easy_handle;
        // Copied now, because the message is no longer valid once its handle is removed.
        const CURLcode result = message->data.result;
        char *privateData = nullptr;
        m_curl.easy_getinfo(easy, CURLINFO_PRIVATE, &privateData);
        auto *transfer = reinterpret_cast<HttpTransfer *>(privateData);
        // Detached before the callback, so that the resumed code can reuse the handle for a new
        // request or destroy the transfer. For the same reason the transfer is not touched after
        // finished().
        m_curl.multi_remove_handle(m_multi, easy);
        if (transfer && m_transfers.remove(transfer))
            transfer->finished(result);
    }
}
