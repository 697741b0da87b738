// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/importer/ExamImportStaging.h"

#include "core/common/KillPoint.h"
#include "core/store/FileHelper.h"
#include "core/store/LibraryPaths.h"
#include "core/store/StoreError.h"
#include "core/store/StoreFiles.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// Prepares the files of an import under hidden temporary names and swaps them for the exam's
// current ones with renames, hard links and directory exchanges. The calls build on each other:
// sweepLeftovers, then the staging of pictures and copy, planSwap, placeCopy and placeImages, and
// at the end finish or undo. The members record how far the swap has come, and undo, finish and
// the destructor choose their steps from them. Clean-up goes through tryStep, which turns a
// StoreError into a log line and false, while the preparing and placing steps let it reach the
// caller.
void log(const QString &line)
{
    qDebug().noquote() << line;
}

// Runs one clean-up step; a failure is logged, not thrown: false then.
bool tryStep(const std::function<void()> &step)
{
    // Catching here lets the destructor run steps that throw StoreError, and lets undo() and
    // finish() go on with their later steps after one has failed.
    try {
        step();
        return true;
    } catch (const StoreError &error) {
        log(QStringLiteral("import axo: ") + error.message());
        return false;
    }
}

// "exam.axo" for 1, "exam (2).axo" for 2, ...
QString numberedName(const QString &baseName, int number)
{
    if (number == 1)
        return baseName;
    const QFileInfo info(baseName);
    const QString suffix = info.suffix();
    // The suffix is what follows the last dot, and the extra 1 cut off is the dot itself:
    // "a.b.axo" with number 2 gives "a.b (2).axo". Without a suffix the number goes to the end, as
    // in "exam (2)".
    const QString stem = suffix.isEmpty() ? baseName : baseName.left(baseName.size() - suffix.size() - 1);
    QString name = QStringLiteral("%1 (%2)").arg(stem).arg(number);
    if (!suffix.isEmpty())
        name += QLatin1Char('.') + suffix;
    return name;
}

// True when path is a file of its own inside directory, not reached through a link.
bool isOwnFileInside(const QString &path, const QString &directory)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink())
        return false;
    // Both paths are resolved, so a linked folder that leads out of the directory is refused, as
    // is a path that does not exist, which resolves to empty text. The "/" added below keeps
    // "/img/ab" from counting as inside "/img/a".
    const QString inner = info.canonicalFilePath();
    const QString outer = QFileInfo(directory).canonicalFilePath();
    return !inner.isEmpty() && !outer.isEmpty() && inner.startsWith(outer + QLatin1Char('/'));
}

} // namespace

// The digest is taken from m_uniqueCode because the parameter has been moved from by then; this
// relies on m_uniqueCode being declared before m_digest. Hexadecimal digits fit into a file name
// whatever characters the code holds.
ExamImportStaging::ExamImportStaging(QString examRoot, QString imageRoot, QString uniqueCode)
    : m_examRoot(std::move(examRoot))
    , m_imageRoot(std::move(imageRoot))
    , m_uniqueCode(std::move(uniqueCode))
    , m_digest(QString::fromLatin1(QCryptographicHash::hash(m_uniqueCode.toUtf8(), QCryptographicHash::Md5).toHex()))
{
}

ExamImportStaging::~ExamImportStaging()
{
    // Once the pictures are placed, m_stagedImages names either nothing or, after an exchange, the
    // former pictures, which are left to finish() or undo(). undo() resets the flag, so the new
    // pictures it moved back are removed here.
    if (!m_stagedImages.isEmpty() && !m_imagesPlaced)
        tryStep([this] { StoreFiles::removeTree(m_stagedImages); });
    if (!m_stagedCopy.isEmpty())
        tryStep([this] { StoreFiles::removeFile(m_stagedCopy); });
}

QString ExamImportStaging::prefix(const char *kind) const
{
    // sweepLeftovers() finds leftovers by this same prefix, so every temporary name in the two
    // roots has to start with it.
    return QStringLiteral(".%1-%2-").arg(QLatin1String(kind), m_digest);
}

QString ExamImportStaging::imageDirectory() const
{
    return QDir(m_imageRoot).filePath(m_uniqueCode);
}

void ExamImportStaging::sweepLeftovers() const
{
    // An unfinished swap's former files go back first: until then a set here may be the row's.
    for (const QString &line : PendingSwaps::recover(m_uniqueCode))
        log(QStringLiteral("import axo: %1: %2").arg(m_uniqueCode, line));
    // The digest in the patterns leaves the temporary files of other exams alone, whose imports
    // may be running. The names start with a dot, so the listing would miss them without the
    // Hidden filter.
    const QStringList patterns{prefix("staging") + QLatin1Char('*'), prefix("old") + QLatin1Char('*')};
    const QDir::Filters filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString &root : {m_imageRoot, m_examRoot}) {
        const QDir directory(root);
        for (const QString &name : directory.entryList(patterns, filters)) {
            const QString path = directory.filePath(name);
            log(QStringLiteral("import axo: removing %1, left by an interrupted import").arg(path));
            tryStep([path] { StoreFiles::removeTree(path); });
        }
    }
}

void ExamImportStaging::prepareImageDirectory()
{
    // Made in the image root itself, so that placing it later is a rename and not a copy of all
    // the pictures.
    m_stagedImages = StoreFiles::makeUniqueDirectory(m_imageRoot, prefix("staging"));
}

void ExamImportStaging::writeCopy(const QByteArray &bytes)
{
    const QString path = StoreFiles::unusedName(m_examRoot, prefix("staging"), QStringLiteral(".part"));
    StoreFiles::writeNewFile(path, bytes);
    m_stagedCopy = path;
}

QStringList ExamImportStaging::keepPreviousPictures(const QStringList &relativeNames,
                                                    const QStringList &previousDirectories) const
{
    QStringList kept;
    for (const QString &name : relativeNames) {
        const QString target = QDir(m_stagedImages).filePath(name);
        // A picture that is already staged wins over the previous one and is not reported as kept.
        if (QFileInfo::exists(target))
            continue;
        for (const QString &directory : previousDirectories) {
            const QString source = QDir(directory).filePath(name);
            if (!isOwnFileInside(source, directory))
                continue;
            try {
                // A name such as "a/1.png" needs its folder "a" in the staging directory first.
                StoreFiles::makeDirectories(QFileInfo(target).absolutePath());
                // A hard link copies no data and leaves the picture in its old folder as well, so
                // that folder is still complete if the swap is undone. False means the target name
                // is taken: the search ends and the name is not counted as kept.
                if (!StoreFiles::linkWithoutReplacing(source, target))
                    break;
            } catch (const StoreError &) {
                // No hard links here (another file system): a copy does as well.
                if (!QFile::copy(source, target)) {
                    log(QStringLiteral("import axo: cannot keep %1 as %2").arg(source, target));
                    continue;
                }
            }
            kept.append(name);
            break;
        }
    }
    return kept;
}

PendingSwaps::Swap ExamImportStaging::planSwap(const QString &oldCopyPath)
{
    PendingSwaps::Swap plan;
    plan.uniqueCode = m_uniqueCode;
    plan.imageDirectory = imageDirectory();
    plan.stagedImages = m_stagedImages;
    plan.imagesAside = StoreFiles::unusedName(m_imageRoot, prefix("old"), QString());
    // Both identities are taken before anything moves, since after the swap the same paths lead to
    // other directories.
    plan.formerImages = PendingSwaps::identity(plan.imageDirectory);
    plan.newImages = PendingSwaps::identity(m_stagedImages);
    if (hasOwnCopy(oldCopyPath)) {
        plan.copyPath = oldCopyPath;
        plan.copyAside = StoreFiles::unusedName(m_examRoot, prefix("old"), QStringLiteral(".part"));
    }
    plan.stagedCopy = m_stagedCopy;
    plan.newCopy = PendingSwaps::identity(m_stagedCopy);
    // Remembered for asideName(): a repair looks for the former files under the names noted in the
    // plan, so the placing steps have to use the same ones.
    m_plannedImagesAside = plan.imagesAside;
    m_plannedCopyAside = plan.copyAside;
    return plan;
}

bool ExamImportStaging::hasOwnCopy(const QString &oldCopyPath) const
{
    // Only a file directly in the exam root is ever set aside or deleted as the former copy. With
    // a path elsewhere, or one whose file is gone, the import goes on as if there were no former
    // copy.
    return !oldCopyPath.isEmpty() && QFileInfo(oldCopyPath).isFile() && FileHelper::isDirectlyInside(oldCopyPath, m_examRoot);
}

QString ExamImportStaging::asideName(const QString &planned, const QString &root, const QString &suffix) const
{
    // The planned name is empty when no swap was planned or the plan found no former copy, and it
    // may have been taken since.
    if (!planned.isEmpty() && !LibraryPaths::present(planned))
        return planned;
    return StoreFiles::unusedName(root, prefix("old"), suffix);
}

QString ExamImportStaging::placeCopy(const QString &baseName, const QString &oldCopyPath)
{
    // The former copy keeps its name until it is replaced in one step (a rename over it): a
    // process killed at any moment leaves a copy at the row's path. A second name set aside
    // lets undo() put it back.
    if (hasOwnCopy(oldCopyPath)) {
        const QString aside = asideName(m_plannedCopyAside, m_examRoot, QStringLiteral(".part"));
        bool linked = false;
        try {
            linked = StoreFiles::linkWithoutReplacing(oldCopyPath, aside);
        } catch (const StoreError &) {
            linked = false; // no hard links here: moved aside as a whole below
        }
        // Also reached when the link returned false. The old path is free after this, so the loop
        // below may take that name with a link.
        if (!linked)
            StoreFiles::rename(oldCopyPath, aside);
        // Noted before a later step can throw: undo() needs to know whether m_movedCopy is a
        // second name to delete or the only one, to be renamed back.
        m_oldCopyPath = oldCopyPath;
        m_movedCopy = aside;
        m_oldCopyStays = linked;
        KillPoint::reached("import: former copy set aside");
    }
    constexpr int attempts = 1000;
    // Linking fails on a taken name in one step, so nobody can take the name between a check and
    // its use. If "exam.axo" belongs to another exam and "exam (2).axo" is free, round 1 gets
    // false and round 2 places the copy.
    for (int number = 1; number <= attempts; ++number) {
        const QString candidate = QDir(m_examRoot).filePath(numberedName(baseName, number));
        // The exam's own former copy does not count as taken. If it is "exam (2).axo" and
        // "exam.axo" is still in use, round 2 renames the new copy over it; if "exam.axo" has
        // become free, round 1 takes that and the former copy stays until finish().
        if (m_oldCopyStays && LibraryPaths::comparable(candidate) == LibraryPaths::comparable(m_oldCopyPath)) {
            StoreFiles::rename(m_stagedCopy, candidate);
            m_stagedCopy.clear();
            m_placedCopy = candidate;
            m_replacedOldCopy = true;
            KillPoint::reached("import: copy placed");
            return m_placedCopy;
        }
        if (StoreFiles::linkWithoutReplacing(m_stagedCopy, candidate)) {
            m_placedCopy = candidate;
            break;
        }
    }
    if (m_placedCopy.isEmpty())
        throw StoreError(QStringLiteral("no free name for %1 in %2").arg(baseName, m_examRoot));
    KillPoint::reached("import: copy placed");
    const QString staged = m_stagedCopy;
    // The staged name is now just a second name of the placed file. Failing to remove it does not
    // fail the import, and the next sweepLeftovers() finds it by its prefix.
    m_stagedCopy.clear();
    tryStep([staged] { StoreFiles::removeFile(staged); });
    return m_placedCopy;
}

void ExamImportStaging::placeImages()
{
    const QString current = imageDirectory();
    const QFileInfo info(current);
    // exists() follows links, so a link whose target is gone shows up only through isSymLink(); it
    // has to make way too.
    if (info.exists() || info.isSymLink()) {
        // One step where the file system can: the folder is always either set, whole.
        if (StoreFiles::exchange(m_stagedImages, current)) {
            // The staging name now leads to the former pictures. The state is recorded before the
            // rename below, so undo() can exchange them back whether or not that rename succeeds.
            m_imagesPlaced = true;
            m_imagesExchanged = true;
            m_movedImages = m_stagedImages;
            KillPoint::reached("import: pictures exchanged");
            // The former pictures under the name the repair looks for.
            const QString aside = asideName(m_plannedImagesAside, m_imageRoot, QString());
            try {
                StoreFiles::rename(m_stagedImages, aside);
                m_movedImages = aside;
                KillPoint::reached("import: former pictures set aside");
            } catch (const StoreError &) {
                // They stay under the staging name, removed all the same.
            }
            return;
        }
        // Without an exchange it takes two renames. If the second one throws, m_movedImages is set
        // and m_imagesPlaced is not, and undo() just moves the former directory back.
        const QString aside = asideName(m_plannedImagesAside, m_imageRoot, QString());
        StoreFiles::rename(current, aside);
        m_movedImages = aside;
        KillPoint::reached("import: former pictures set aside");
    }
    StoreFiles::rename(m_stagedImages, current);
    m_imagesPlaced = true;
    KillPoint::reached("import: pictures placed");
}

bool ExamImportStaging::undo()
{
    // The &= below still runs each step after an earlier one has failed, so as much as possible is
    // put back.
    bool whole = true;
    if (m_imagesExchanged) {
        // The former pictures back in one step; the new ones under the staging name again.
        whole &= tryStep([this] {
            if (!StoreFiles::exchange(m_movedImages, imageDirectory()))
                throw StoreError(QStringLiteral("cannot exchange %1 with %2").arg(m_movedImages, imageDirectory()));
            // If the former pictures had been set aside, the exchange left the new ones under that
            // name; the staging name lets the destructor remove them.
            if (m_movedImages != m_stagedImages)
                StoreFiles::rename(m_movedImages, m_stagedImages);
        });
        // Reset so that the next two blocks, which reverse the way with two renames, are skipped.
        m_imagesExchanged = false;
        m_imagesPlaced = false;
        m_movedImages.clear();
    }
    // The new directory has to leave the exam's path before the former one can return. Either
    // block may apply alone: this one when there was no former directory, the next when the second
    // rename failed.
    if (m_imagesPlaced) {
        whole &= tryStep([this] { StoreFiles::rename(imageDirectory(), m_stagedImages); });
        m_imagesPlaced = false;
    }
    if (!m_movedImages.isEmpty()) {
        whole &= tryStep([this] { StoreFiles::rename(m_movedImages, imageDirectory()); });
        m_movedImages.clear();
    }
    if (m_replacedOldCopy) {
        // The former copy back over the new one in one step.
        whole &= tryStep([this] { StoreFiles::rename(m_movedCopy, m_oldCopyPath); });
        // m_placedCopy is the path of the restored copy here; if it were not cleared, the next
        // block would delete that copy.
        m_replacedOldCopy = false;
        m_placedCopy.clear();
        m_movedCopy.clear();
    }
    if (!m_placedCopy.isEmpty()) {
        whole &= tryStep([this] { StoreFiles::removeFile(m_placedCopy); });
        m_placedCopy.clear();
    }
    if (!m_movedCopy.isEmpty()) {
        // With a second name the former copy never left its path, so only the extra name goes;
        // otherwise the file itself moves back.
        if (m_oldCopyStays)
            whole &= tryStep([this] { StoreFiles::removeFile(m_movedCopy); });
        else
            whole &= tryStep([this] { StoreFiles::rename(m_movedCopy, m_oldCopyPath); });
        m_movedCopy.clear();
    }
    return whole;
}

bool ExamImportStaging::finish()
{
    bool whole = true;
    if (!m_movedImages.isEmpty())
        whole &= tryStep([this] { StoreFiles::removeTree(m_movedImages); });
    KillPoint::reached("import: former pictures removed");
    // A former copy that kept its name beside the new one under another name goes now, before
    // its second name: that one tells a repair which file it was.
    if (m_oldCopyStays && !m_replacedOldCopy && !m_oldCopyPath.isEmpty())
        whole &= tryStep([this] { StoreFiles::removeFile(m_oldCopyPath); });
    if (!m_movedCopy.isEmpty())
        whole &= tryStep([this] { StoreFiles::removeFile(m_movedCopy); });
    // Forgotten even when a removal failed, so undo() can no longer bring the former files back
    // after this call. Clearing m_stagedImages leaves the destructor no directory to remove.
    m_imagesExchanged = false;
    m_replacedOldCopy = false;
    m_oldCopyStays = false;
    m_movedImages.clear();
    m_movedCopy.clear();
    m_stagedImages.clear();
    return whole;
}
