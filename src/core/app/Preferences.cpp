// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/Preferences.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Wraps an INI-format QSettings object whose file is kept private to its owner. The getters read
// from that object; the setters and remove() change it and then go through commit(), which fixes
// the file mode, syncs and reports the result. A getter gives nullopt for a missing key.
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

Preferences::Preferences(const QString &filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
    , m_filePath(filePath)
{
    // Taken once, at opening; a later failed write does not change it.
    m_readable = m_settings->status() == QSettings::NoError;
    if (!m_readable)
        qDebug().noquote() << "preferences: cannot read" << filePath;
}

std::optional<bool> Preferences::getBool(const QString &key) const
{
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    // A value set in this process is still a bool, while one read from the INI file comes back as
    // text, so both forms are handled. Other text, such as "1", gives nullopt.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<QString> Preferences::getString(const QString &key) const
{
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

bool Preferences::setBool(const QString &key, bool value)
{
    m_settings->setValue(key, value);
    return commit();
}

bool Preferences::setString(const QString &key, const QString &value)
{
    m_settings->setValue(key, value);
    return commit();
}

bool Preferences::remove(const QString &key)
{
    m_settings->remove(key);
    return commit();
}

QString Preferences::filePath() const
{
    return m_filePath;
}

bool Preferences::isReadable() const
{
    return m_readable;
}

bool Preferences::commit()
{
    // The file is made owner-only before the first write; the atomic save keeps that mode.
    QFileInfo info(m_filePath);
    if (!info.exists()) {
        // The directory must exist before the empty file can be created in it.
        QDir().mkpath(info.absolutePath());
        QFile file(m_filePath);
        if (file.open(QIODevice::WriteOnly))
            file.close();
    }
    QFile::setPermissions(m_filePath, ownerOnly);
    m_settings->sync();
    // Set again after the sync, so the mode also holds if the sync put a new file in place.
    QFile::setPermissions(m_filePath, ownerOnly);
    if (m_settings->status() != QSettings::NoError) {
        qDebug().noquote() << "preferences: cannot write" << m_filePath;
        return false;
    }
    return true;
}
