// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerProcess.h"

#include "core/app/AppSettings.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QRegularExpression>

ServerProcess::ServerProcess(const QString &dataDirectory, const QStringList &arguments,
                             const QMap<QString, QString> &environment)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("QUIZMERE_TOKEN_KEY"), AppSettings::current().tokenKey);
    for (auto it = environment.cbegin(); it != environment.cend(); ++it) {
        if (it.value().isEmpty())
            variables.remove(it.key());
        else
            variables.insert(it.key(), it.value());
    }
    m_process.setProcessEnvironment(variables);
    m_process.start(QStringLiteral(QUIZMERE_BINARY_DIR "/src/server/quizmere-server"),
                    QStringList{"--port", "0", "--data", dataDirectory} + arguments);
}

ServerProcess::~ServerProcess()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

quint16 ServerProcess::waitUntilListening()
{
    static const QRegularExpression listening(QStringLiteral("listening on \\S+ port (\\d+)"));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) {
        m_output += m_process.readAllStandardError();
        const auto match = listening.match(QString::fromUtf8(m_output));
        if (match.hasMatch())
            return quint16(match.captured(1).toUInt());
        if (m_process.state() == QProcess::NotRunning)
            return 0;
        m_process.waitForReadyRead(200);
    }
    return 0;
}

bool ServerProcess::hasStopped(int waitMs)
{
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(waitMs);
}

QString ServerProcess::baseUrl(quint16 port)
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}
