// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/SharedLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

// Opens a library and looks up its functions, keeping the first failure as text instead of
// throwing, so callers test error() afterwards. ofProgram works out a path to open.
SharedLibrary::SharedLibrary(QByteArray soname)
    : m_soname(std::move(soname))
    , m_handle(dlopen(m_soname.constData(), RTLD_NOW | RTLD_LOCAL))
{
    if (!m_handle) {
        const char *reason = dlerror();
        m_error = QStringLiteral("%1 cannot be loaded: %2")
                      .arg(QString::fromLatin1(m_soname), QString::fromLocal8Bit(reason ? reason : "no reason given"));
    }
}

void *SharedLibrary::symbol(const char *name)
{
    // With glibc a null handle means RTLD_DEFAULT, so dlsym would search the whole program instead
    // of failing.
    if (!m_handle)
        return nullptr;
    void *found = dlsym(m_handle, name);
    if (!found && m_error.isEmpty())
        m_error = QStringLiteral("%1 has no function %2").arg(QString::fromLatin1(m_soname), QLatin1String(name));
    return found;
}

QByteArray SharedLibrary::ofProgram(const QString &installed, const QString &built, const QString &buildTree)
{
    const QString programDirectory = QCoreApplication::applicationDirPath();
    const QString installedPath = QDir::cleanPath(QDir(programDirectory).filePath(installed));
    // The added slash keeps a sibling such as "/src/build-old" from passing for "/src/build".
    const bool inBuildTree = QDir::cleanPath(programDirectory).startsWith(QDir::cleanPath(buildTree) + QLatin1Char('/'));
    // When neither place fits, the installed path is returned, so the load error names it.
    return QFile::encodeName(!QFileInfo::exists(installedPath) && inBuildTree ? built : installedPath);
}
