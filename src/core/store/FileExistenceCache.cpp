// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/FileExistenceCache.h"

#include <QDir>
#include <QFileInfo>

// Answers from two process-wide hashes whether a file exists and where a name lies below a
// directory. A first question goes to the file system and its answer is stored, "no" included;
// later ones read the hash. containedFile() checks the name as text, then asks exists(), then
// compares resolved paths. The hashes have no lock of their own.
bool FileExistenceCache::exists(const QString &file)
{
    const auto known = s_known.constFind(file);
    if (known != s_known.constEnd())
        return known.value();
    const bool present = QFileInfo(file).isFile();
    s_known.insert(file, present);
    return present;
}

namespace {

// The name as a path relative to its directory, or empty when it may not be one.
QString relativeName(const QString &name)
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')))
        return {};
    if (relative.size() >= 2 && relative.at(1) == QLatin1Char(':'))
        return {};
    for (const QString &segment : relative.split(QLatin1Char('/'))) {
        if (segment == QLatin1String(".."))
            return {};
    }
    return relative;
}

QString resolveContained(const QString &directory, const QString &name)
{
    const QString relative = relativeName(name);
    if (relative.isEmpty() || directory.isEmpty())
        return {};
    QString file = directory + QLatin1Char('/') + relative;
    if (!FileExistenceCache::exists(file))
        return {};
    // Both paths are resolved through links before comparing. The added "/" keeps "/x/img2/a.png"
    // from passing as inside "/x/img".
    const QString root = QFileInfo(directory).canonicalFilePath();
    const QString target = QFileInfo(file).canonicalFilePath();
    if (root.isEmpty() || !target.startsWith(root + QLatin1Char('/')))
        return {};
    return file;
}

} // namespace

QString FileExistenceCache::containedFile(const QString &directory, const QString &name)
{
    // The null character keeps pairs apart: without it "ab" + "c" and "a" + "bc" would share a
    // key.
    const QString key = directory + QChar(0) + name;
    const auto known = s_contained.constFind(key);
    if (known != s_contained.constEnd())
        return known.value();
    QString file = resolveContained(directory, name);
    s_contained.insert(key, file);
    return file;
}

void FileExistenceCache::reset()
{
    s_known.clear();
    s_contained.clear();
}
