// SPDX-License-Identifier: GPL-3.0-or-later
#include "DemoData.h"

#include "AccountService.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Prepares what a demonstration needs: an account made through AccountService and pictures copied
// out of the program's resources. installPictures() takes its work from carriedPictures() and uses
// each relative path for both source and destination, so the target directory mirrors the resource
// tree.
const QString resourceRoot = QStringLiteral(":/demo-images");

} // namespace

const char *const DemoData::email = "demo@quizmere.app";
const char *const DemoData::password = "Demo2026";
const char *const DemoData::name = "Demo";

void DemoData::ensureAccount(AccountService &accounts)
{
    accounts.ensureAccount(QString::fromLatin1(email), QString::fromLatin1(name), QString::fromLatin1(password));
}

QStringList DemoData::carriedPictures()
{
    QStringList result;
    QDirIterator it(resourceRoot, QDir::Files, QDirIterator::Subdirectories);
    const QDir root(resourceRoot);
    while (it.hasNext())
        result << root.relativeFilePath(it.next());
    result.sort();
    return result;
}

QStringList DemoData::installPictures(const QString &imagesDirectory)
{
    QStringList failed;
    const QDir target(imagesDirectory);
    for (const QString &relative : carriedPictures()) {
        const QString destination = target.filePath(relative);
        // A file already there is kept whatever it contains, so a later run only fills gaps.
        if (QFileInfo::exists(destination))
            continue;
        QFile source(resourceRoot + QLatin1Char('/') + relative);
        QSaveFile out(destination);
        // The order matters: QSaveFile needs the directory for its temporary file, and commit() is
        // reached only after a full write, so a failure leaves no partial picture at the
        // destination.
        const bool written = QDir().mkpath(QFileInfo(destination).absolutePath()) && source.open(QIODevice::ReadOnly)
            && out.open(QIODevice::WriteOnly) && out.write(source.readAll()) == source.size() && out.commit();
        if (!written)
            failed << relative;
    }
    return failed;
}
