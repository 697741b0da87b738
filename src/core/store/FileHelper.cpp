// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/FileHelper.h"

#include "core/app/AppPaths.h"
#include "core/app/Global.h"
#include "core/store/StoreFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Forms the paths of stored exams and pictures, and decides which names and paths may be used.
// Codes and image names are checked as plain text before they are joined to a directory, whereas
// isDirectlyInside() asks the file system about a finished path. For that it compares directories
// by their canonical form, or by the cleaned absolute path when the directory does not exist and
// has no canonical one.
QString canonicalOrAbsolute(const QString &directory)
{
    const QFileInfo info(directory);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

QString FileHelper::AxoFilePath()
{
    return QDir(AppPaths::applicationSupportDirectory()).filePath(QStringLiteral("axodata"));
}

QString FileHelper::AxoImgsFilePath()
{
    return QDir(AppPaths::applicationSupportDirectory()).filePath(Global::ExamImgsFilesDirectory);
}

void FileHelper::DeleteFile(const QString &path)
{
    if (path.isEmpty())
        return;
    // Only a file is deleted: a directory (or anything else) of that name is left alone.
    const QFileInfo info(path);
    // isFile() follows links, so a link to a directory or to nothing would fail it; links are
    // therefore let through by their own test.
    if (!info.isSymLink() && !info.isFile())
        return;
    StoreFiles::removeFile(path);
}

QString FileHelper::uniqueCodeProblem(const QString &code)
{
    if (isSafeUniqueCode(code))
        return QString();
    return QStringLiteral("the unique code \"%1\" names the exam's picture folder: it must not contain /, \\ or :, "
                          "nor be . or ..")
        .arg(code);
}

bool FileHelper::isSafeUniqueCode(const QString &code)
{
    if (code.isEmpty() || code == QLatin1String(".") || code == QLatin1String(".."))
        return false;
    // Separators and colons are refused on every platform. Dots matter only as the whole code:
    // "a..b" passes.
    for (const QChar c : code) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QChar(0))
            return false;
    }
    return true;
}

bool FileHelper::isSafeImageName(const QString &name)
{
    if (name.isEmpty() || name.contains(QChar(0)))
        return false;
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    // A drive prefix ("C:").
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter() && name.at(0).unicode() < 0x80)
        return false;
    // Empty parts are kept, so "pics/" ends in an empty segment and is refused below, and last()
    // has something to return.
    const QStringList components = nameSegments(name);
    if (components.contains(QLatin1String("..")))
        return false;
    // A name must end in a file, not in a directory.
    return !components.last().isEmpty() && components.last() != QLatin1String(".");
}

QStringList FileHelper::nameSegments(const QString &name, Qt::SplitBehavior behavior)
{
    QStringList segments;
    qsizetype start = 0;
    // Runs one step past the end so that the last segment is added too: "a//b" gives "a", "", "b",
    // or "a", "b" when empty parts are skipped.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name.at(i) != QLatin1Char('/') && name.at(i) != QLatin1Char('\\'))
            continue;
        if (i > start || behavior == Qt::KeepEmptyParts)
            segments.append(name.sliced(start, i - start));
        start = i + 1;
    }
    return segments;
}

std::optional<QString> FileHelper::examImageDirectory(const QString &uniqueCode)
{
    if (!isSafeUniqueCode(uniqueCode))
        return std::nullopt;
    return QDir(AxoImgsFilePath()).filePath(uniqueCode);
}

QString FileHelper::imageFileName(const QString &entry)
{
    // "1.JPG" stays as it is, while "1.png" becomes "1.png.jpg".
    if (entry.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
        return entry;
    return entry + QStringLiteral(".jpg");
}

std::optional<QString> FileHelper::imageFilePath(const QString &imageDirectory, const QString &entry)
{
    const QString name = imageFileName(entry);
    // The entry is tested as well because the suffix can hide a bad one: "pics/" becomes
    // "pics/.jpg" and ".." becomes "...jpg", which both pass alone.
    if (!isSafeImageName(entry) || !isSafeImageName(name))
        return std::nullopt;
    return imageDirectory + QLatin1Char('/') + name;
}

bool FileHelper::isDirectlyInside(const QString &path, const QString &directory)
{
    if (path.isEmpty() || directory.isEmpty())
        return false;
    // Cleaning drops a trailing slash, which would otherwise leave fileName() empty.
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // A link's parent could match while its target lies elsewhere.
    if (info.isSymLink())
        return false;
    const QString name = info.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Only the immediate parent counts: root/a/b has the parent root/a and fails for root.
    return canonicalOrAbsolute(info.absolutePath()) == canonicalOrAbsolute(directory);
}
