// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/designer/TryInQuizmere.h"

#include "core/app/AppPaths.h"
#include "core/authoring/DesignFile.h"
#include "core/authoring/ExamPacker.h"

#include <QCoreApplication>
#include <QCoroProcess>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

// Packs an exam into an .axo file, has quizmere-cli import it in a child process, and can then
// start quizmere. run() is a coroutine that goes step by step and returns an Outcome with the
// reason at the first step that fails; program() finds both executables for it. For quizmere-cli
// that means the application's folder, then ../cli/quizmere-cli, then the PATH.
QString TryInQuizmere::program(const QString &name)
{
    const QDir here(QCoreApplication::applicationDirPath());
    const QString folder = name == QLatin1String("quizmere") ? QStringLiteral("app") : QStringLiteral("cli");
    for (const QString &candidate : {here.filePath(name), here.filePath(QStringLiteral("../%1/%2").arg(folder, name))}) {
        if (QFileInfo(candidate).isExecutable())
            return QFileInfo(candidate).absoluteFilePath();
    }
    return QStandardPaths::findExecutable(name);
}

// The exam and the folder are taken by value, so the coroutine has its own copies while it is
// suspended.
QCoro::Task<TryInQuizmere::Outcome> TryInQuizmere::run(Exam exam, QString pictureFolder, bool startProgram)
{
    const QString cli = program(QStringLiteral("quizmere-cli"));
    if (cli.isEmpty())
        co_return Outcome{false, QStringLiteral("quizmere-cli is not installed")};
    const auto axo = ExamPacker::encrypt(exam);
    // The packer returns either an error text or the packed bytes; std::get below relies on the
    // text having been ruled out here.
    if (const QString *problem = std::get_if<QString>(&axo))
        co_return Outcome{false, *problem};
    const QString folder = QDir(AppPaths::applicationSupportDirectory()).filePath(QStringLiteral("designer-try"));
    // The file is named after the exam's code, so trying the same exam again writes to the same
    // path; without a code it is exam.axo.
    const QString file = QDir(folder).filePath(exam.UniqueCode.value_or(QStringLiteral("exam")).trimmed() + QStringLiteral(".axo"));
    if (!QDir().mkpath(folder))
        co_return Outcome{false, QStringLiteral("%1: cannot create the folder").arg(folder)};
    if (const QString problem = DesignFile::writeWhole(file, std::get<QByteArray>(axo)); !problem.isEmpty())
        co_return Outcome{false, QStringLiteral("%1: %2").arg(file, problem)};

    auto process = std::make_unique<QProcess>();
    // Error output is merged into standard output, so the one readAll() below also picks up the
    // command's complaints.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(cli, {QStringLiteral("import"), file, QStringLiteral("--overwrite"), QStringLiteral("--images-from"), pictureFolder});
    co_await qCoro(*process).waitForFinished(120000);
    const QString said = QString::fromLocal8Bit(process->readAll()).trimmed();
    if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0)
        co_return Outcome{false, said.isEmpty() ? process->errorString() : said};
    const QString quizmere = program(QStringLiteral("quizmere"));
    // A missing quizmere does not change the outcome, since the import is already done.
    if (startProgram && !quizmere.isEmpty())
        QProcess::startDetached(quizmere, {});
    co_return Outcome{true, said};
}
