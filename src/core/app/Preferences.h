// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

// The key-value preferences store: bool and text values in a settings file of its own.
// Every write is synced at once and replaces the file whole; the file is readable only by
// its owner because it holds the session cookie.
class Preferences
{
public:
    explicit Preferences(const QString &filePath);

    std::optional<bool> getBool(const QString &key) const;
    std::optional<QString> getString(const QString &key) const;

    // Each returns false, with a debug line, when the store could not be written.
    bool setBool(const QString &key, bool value);
    bool setString(const QString &key, const QString &value);
    bool remove(const QString &key);

    QString filePath() const;
    // Whether the file was readable and well-formed when it was opened.
    bool isReadable() const;

private:
    bool commit();

    std::unique_ptr<QSettings> m_settings;
    QString m_filePath;
    bool m_readable = true;
};
