// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/intake/ExternalAxoFileQueue.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class NavigatorKey;
class Screens;

// Opens exam files that come from outside the import screen's file dialog: the command line at
// start and the files the desktop hands over while the program runs (FileOpenChannel). Each
// path gets an import screen on the root navigator, in order; paths arrive only while the login
// is active. While a run is live (started, not in review) they wait: its answers live only in
// the run state, which the home screen after an import would reset.
class ExternalAxoFileService : public QObject
{
    Q_OBJECT
public:
    static ExternalAxoFileService &instance();
    // Drops the instance with its queue; the next instance() starts afresh.
    static void reset();

    // Once at start, after the profile was read and before the window is shown.
    void queueCommandLineArguments(const QStringList &arguments);
    // After the first frame of the window: opens what is queued and starts taking files from
    // the desktop host; the import screens come from `screens`.
    void initialize(NavigatorKey &navigatorKey, Screens &screens);
    // Opens the first queued path unless its screen is the one open now or a run is live (a
    // toast then says that the file waits). The home screen calls it after its first frame.
    void _tryOpenPending();

    const ExternalAxoFileQueue &queue() const { return m_queue; }
    const std::optional<QString> &activePath() const { return m_activePath; }

    static bool _isAxoFile(const QString &path);
    static bool _hasValidLoginSession();
    // Started and not in review.
    bool _isRunLive() const;

private:
    ExternalAxoFileService() = default;

    void _drainPendingPlatformFilePaths();
    void _handleMethodCall(const QString &path);
    void _queueImport(const QString &path);
    void _routeEnded(const QString &path);

    NavigatorKey *m_navigatorKey = nullptr;
    Screens *m_screens = nullptr;
    ExternalAxoFileQueue m_queue;
    std::optional<QString> m_activePath;
    bool m_channelHandlerInstalled = false;
};
