// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestEnvironment.h"

#include "core/account/CookieManager.h"
#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/session/ExamSessionService.h"
#include "core/store/DbHelper.h"
#include "core/store/FileExistenceCache.h"

#include <QDir>
#include <QSettings>
#include <QtTest>

namespace {

// Isolates a test by redirecting environment variables and undoing this at the end. Each change
// passes through remember(), which saves the value found first, and is followed by
// AppSettings::reload(), so the settings follow the environment. The constructor and the
// destructor also reset the singletons, so that no state crosses from one test to the next.
const char *const settingVariables[] = {"QUIZMERE_EXAM_KEY", "QUIZMERE_TOKEN_KEY", "QUIZMERE_ACCOUNT_URL",
                                        "QUIZMERE_IMAGE_URL"};

} // namespace

TestEnvironment::TestEnvironment()
{
    // On failure QVERIFY2 returns from the constructor before any variable is changed, so the
    // destructor has nothing to restore.
    QVERIFY2(m_dir.isValid(), "cannot create a temporary directory");
    setVariable("QUIZMERE_DATA_DIR", dataDirectory());
    setVariable("QUIZMERE_CONFIG", configFile());
    for (const char *name : settingVariables)
        unsetVariable(name);
    resetProcessState();
}

TestEnvironment::~TestEnvironment()
{
    // The members are destroyed after this body, so the singletons let go of the data directory
    // before m_dir removes it.
    resetProcessState();
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
        // nullopt stands for a variable that was not set, which is different from one set to an
        // empty value.
        if (it.value())
            qputenv(it.key().constData(), *it.value());
        else
            qunsetenv(it.key().constData());
    }
    AppSettings::reload();
}

QString TestEnvironment::root() const
{
    return m_dir.path();
}

QString TestEnvironment::dataDirectory() const
{
    return path(QStringLiteral("data"));
}

QString TestEnvironment::configFile() const
{
    return path(QStringLiteral("quizmere.conf"));
}

QString TestEnvironment::path(const QString &relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}

void TestEnvironment::writeConfig(const QMap<QString, QString> &values)
{
    {
        // The inner scope destroys the QSettings, which writes the file to disk, before reload()
        // reads it. clear() drops the keys of an earlier call.
        QSettings file(configFile(), QSettings::IniFormat);
        file.clear();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            file.setValue(it.key(), it.value());
    }
    AppSettings::reload();
}

void TestEnvironment::setVariable(const char *name, const QString &value)
{
    remember(name);
    qputenv(name, value.toUtf8());
    AppSettings::reload();
}

void TestEnvironment::unsetVariable(const char *name)
{
    remember(name);
    qunsetenv(name);
    AppSettings::reload();
}

void TestEnvironment::remember(const char *name)
{
    // Only the first value is kept: if a variable holds "a" and is set to "b" and then "c", the
    // second call finds the entry and "a" is what gets restored.
    if (m_saved.contains(name))
        return;
    m_saved.insert(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
}

void TestEnvironment::resetProcessState()
{
    Global::prefs.reset();
    Global::user = User{};
    ExamSessionService::instance().clear();
    ExamSessionService::instance().pinAnswers(false);
    DbHelper::reset();
    FileExistenceCache::reset();
    CookieManager::instance().cookie.reset();
}
