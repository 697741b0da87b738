// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>
#include <QTemporaryDir>

// A fresh data directory and settings file for one test: points QUIZMERE_DATA_DIR and
// QUIZMERE_CONFIG into a temporary directory, clears the setting variables and resets the
// process-wide state, so a test never sees a user's data or another test's.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment &) = delete;
    TestEnvironment &operator=(const TestEnvironment &) = delete;

    QString root() const;            // the temporary directory
    QString dataDirectory() const;   // the application-support directory
    QString configFile() const;
    QString path(const QString &relative) const; // below root()

    // Writes the settings file (INI, key = value) and reloads the settings.
    void writeConfig(const QMap<QString, QString> &values);
    // Sets or clears an environment variable until the end of the test, then reloads the settings.
    void setVariable(const char *name, const QString &value);
    void unsetVariable(const char *name);

    // Resets every process-wide singleton that holds on to the data directory.
    static void resetProcessState();

private:
    void remember(const char *name);

    QTemporaryDir m_dir;
    QMap<QByteArray, std::optional<QByteArray>> m_saved;
};
