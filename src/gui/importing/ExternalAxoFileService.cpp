// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/importing/ExternalAxoFileService.h"

#include "core/app/Global.h"
#include "core/app/LoginSessionPolicy.h"
#include "core/intake/ExternalAxoFileArguments.h"
#include "core/intake/FileOpenChannel.h"
#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/NavigatorKey.h"
#include "gui/navigation/Screens.h"
#include "gui/navigation/Toast.h"

#include <QPointer>

#include <memory>

namespace {

std::unique_ptr<ExternalAxoFileService> &holder()
{
    static std::unique_ptr<ExternalAxoFileService> service;
    return service;
}

} // namespace

ExternalAxoFileService &ExternalAxoFileService::instance()
{
    if (!holder())
        holder().reset(new ExternalAxoFileService);
    return *holder();
}

void ExternalAxoFileService::reset()
{
    holder().reset();
}

void ExternalAxoFileService::queueCommandLineArguments(const QStringList &arguments)
{
    for (const QString &path : ExternalAxoFileArguments::axoPathsFrom(arguments)) {
        if (_isAxoFile(path)) {
            m_queue.add(path);
            _tryOpenPending();
        }
    }
}

void ExternalAxoFileService::initialize(NavigatorKey &navigatorKey, Screens &screens)
{
    m_navigatorKey = &navigatorKey;
    m_screens = &screens;
    _tryOpenPending();
    if (m_channelHandlerInstalled) {
        _tryOpenPending();
        return;
    }
    m_channelHandlerInstalled = true;
    connect(&FileOpenChannel::instance(), &FileOpenChannel::onFileOpened, this,
            &ExternalAxoFileService::_handleMethodCall);
    _drainPendingPlatformFilePaths();
}

void ExternalAxoFileService::_drainPendingPlatformFilePaths()
{
    for (const QString &path : FileOpenChannel::instance().fileOpenReady())
        _queueImport(path);
}

void ExternalAxoFileService::_handleMethodCall(const QString &path)
{
    if (!path.isEmpty())
        _queueImport(path);
}

void ExternalAxoFileService::_queueImport(const QString &path)
{
    if (!_isAxoFile(path))
        return;
    m_queue.add(path);
    _tryOpenPending();
}

bool ExternalAxoFileService::_isAxoFile(const QString &path)
{
    return path.toLower().endsWith(QLatin1String(".axo"));
}

bool ExternalAxoFileService::_isRunLive() const
{
    return m_screens && m_screens->session().isStarted() && m_screens->session().isLive();
}

bool ExternalAxoFileService::_hasValidLoginSession()
{
    return LoginSessionPolicy::isActive(Global::user, Timestamp::now());
}

void ExternalAxoFileService::_tryOpenPending()
{
    const std::optional<QString> next = m_queue.peek();
    Navigator *navigator = m_navigatorKey ? m_navigatorKey->currentState() : nullptr;
    if (!next || !navigator || !navigator->current() || !m_screens)
        return;
    if (m_activePath == next)
        return; // waits until the screen of the same path has closed
    if (!_hasValidLoginSession())
        return; // waits for the login: the home screen opens it once somebody is logged in
    if (_isRunLive()) {
        // The import would end on the home screen, which resets the run: the file waits until
        // the run is left, and the home screen opens it then.
        Toast::toast(navigator, S::current().import_waits_for_run());
        return;
    }
    const QString path = *m_queue.removeFirst();
    m_activePath = path;

    QWidget *screen = m_screens->importLocalPage(path);
    // The route ends when the screen is popped or replaced (the import screen goes home by
    // replacing itself).
    auto ended = std::make_shared<QMetaObject::Connection>();
    *ended = connect(navigator, &Navigator::screenRemoved, this, [this, screen, path, ended](QWidget *removed) {
        if (removed != screen)
            return;
        disconnect(*ended);
        // After the navigation that removed it has finished (a replacement puts its screen
        // on the stack only after this signal).
        QMetaObject::invokeMethod(this, [this, path] { _routeEnded(path); }, Qt::QueuedConnection);
    });
    navigator->push(screen);
}

void ExternalAxoFileService::_routeEnded(const QString &path)
{
    if (m_activePath == path)
        m_activePath.reset();
    if (m_queue.isNotEmpty())
        _tryOpenPending();
}
