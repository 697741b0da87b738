// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/LibraryPaths.h"

#include "core/app/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Works out where a stored exam or picture path is to be read once the library has moved.
// placeOf() splits a path by its last parts into a data directory and a place in the layout,
// isUnderAnotherRoot() compares that directory with the current one, and resolve() chooses between
// the stored path and its counterpart here. Directories are compared through resolvedDirectory(),
// so two spellings of one folder, by link or "..", count as the same.
const QString examRootName = QStringLiteral("axodata");
const QString imageRootName = QStringLiteral("imgs");

bool isWindowsPath(const QString &path)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    return drive.match(path).hasMatch() || path.startsWith(QLatin1String("\\\\"));
}

// The deepest existing directory of path, canonical, with the rest appended as written.
QString resolvedDirectory(const QString &directory)
{
    QString existing = directory;
    QStringList rest;
    // canonicalFilePath() is empty for what does not exist, so the loop climbs until it answers.
    // For /lib/x/y where only /lib exists, rest collects x and y, and the result is the canonical
    // /lib followed by /x/y.
    while (!existing.isEmpty()) {
        const QString canonical = QFileInfo(existing).canonicalFilePath();
        if (!canonical.isEmpty()) {
            rest.prepend(canonical);
            return QDir::cleanPath(rest.join(QLatin1Char('/')));
        }
        const QFileInfo info(existing);
        const QString parent = info.path();
        if (parent == existing)
            break;
        rest.prepend(info.fileName());
        existing = parent;
    }
    return QDir::cleanPath(directory);
}

} // namespace

QString LibraryPaths::comparable(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QFileInfo info(absolute);
    if (info.fileName().isEmpty())
        return resolvedDirectory(absolute);
    return QDir::cleanPath(resolvedDirectory(info.path()) + QLatin1Char('/') + info.fileName());
}

bool LibraryPaths::present(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && (info.exists() || info.isSymLink());
}

std::optional<LibraryPaths::Place> LibraryPaths::placeOf(const QString &stored)
{
    if (stored.isEmpty())
        return std::nullopt;
    const bool windows = isWindowsPath(stored);
    static const QRegularExpression bothSeparators(QStringLiteral("[\\\\/]"));
    const QString path = windows ? stored : QDir::cleanPath(stored);
    const QStringList parts = windows ? path.split(bothSeparators) : path.split(QLatin1Char('/'));
    const qsizetype n = parts.size();
    qsizetype root = -1;
    // The longer form is tried first. A path ending in "axodata/imgs" fits neither: it is the
    // picture root itself, not a copy.
    if (n >= 3 && parts[n - 3] == examRootName && parts[n - 2] == imageRootName && !parts[n - 1].isEmpty())
        root = n - 3;
    else if (n >= 2 && parts[n - 2] == examRootName && !parts[n - 1].isEmpty() && parts[n - 1] != imageRootName)
        root = n - 2;
    // Root 0 means a path such as "axodata/a.axo", with no data directory before it.
    if (root < 1)
        return std::nullopt;
    const QString separator = windows ? QStringLiteral("\\") : QStringLiteral("/");
    QString dataDirectory = parts.mid(0, root).join(separator);
    // "/axodata/a.axo" splits into "", "axodata" and "a.axo"; the part before root 1 joins to
    // nothing, though it means "/".
    if (dataDirectory.isEmpty())
        dataDirectory = separator;
    return Place{dataDirectory, parts.mid(root).join(QLatin1Char('/'))};
}

std::optional<QString> LibraryPaths::inCurrentLibrary(const QString &stored)
{
    const std::optional<Place> place = placeOf(stored);
    if (!place)
        return std::nullopt;
    return QDir(AppPaths::applicationSupportDirectory()).filePath(place->inLayout);
}

bool LibraryPaths::isUnderAnotherRoot(const QString &stored)
{
    const std::optional<Place> place = placeOf(stored);
    if (!place)
        return false;
    if (isWindowsPath(place->dataDirectory))
        return true;
    const auto directory = [](const QString &path) { return resolvedDirectory(QFileInfo(path).absoluteFilePath()); };
    return directory(place->dataDirectory) != directory(AppPaths::applicationSupportDirectory());
}

QString LibraryPaths::resolve(const QString &stored)
{
    if (!isUnderAnotherRoot(stored))
        return stored;
    const QString here = *inCurrentLibrary(stored);
    if (present(here) || isWindowsPath(stored) || !present(stored))
        return here;
    return stored;
}
