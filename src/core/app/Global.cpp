// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/Global.h"

#include "core/app/AppPaths.h"
#include "core/common/JsonErrorText.h"
#include "core/session/ExamSessionService.h"

#include <QDebug>
#include <QDir>

#include <stdexcept>

// Prepares and holds the state shared by the whole process. init() opens the preferences first,
// because the directory set-up and the profile reading both use them, and clears the exam run
// last. The stored profile fills user, and saveProfile() writes user back under the same key.
// Errors thrown while directories are made or the profile is read end in the debug log, so
// start-up goes on.
const QString Global::ExamImgsFilesDirectory =
    QStringLiteral("axodata") + QDir::separator() + QStringLiteral("imgs");
const InitExam &Global::initExam = ExamSessionService::instance().run();
const QString Global::firstRunKey = QStringLiteral("firstRun");
const QString Global::profileKey = QStringLiteral("proflie");

void Global::init()
{
    prefs = std::make_unique<Preferences>(AppPaths::preferencesFile());
    // A missing key, or a value that is neither true nor false, counts as a first start.
    if (!prefs->getBool(firstRunKey).value_or(false))
        setUpDirectories();
    readProfile();
    ExamSessionService::instance().clear();
}

void Global::setUpDirectories()
{
    try {
        const QDir support(AppPaths::applicationSupportDirectory());
        const QString dataDirectory = support.filePath(QStringLiteral("axodata"));
        if (!QDir(dataDirectory).exists()) {
            if (!QDir().mkpath(dataDirectory))
                throw std::runtime_error("cannot create directory " + dataDirectory.toStdString());
            const QString imageRoot = support.filePath(ExamImgsFilesDirectory);
            if (!QDir().mkpath(imageRoot))
                throw std::runtime_error("cannot create directory " + imageRoot.toStdString());
        }
        // Stored last: a throw above skips this, so the next init() enters this method again.
        if (!prefs->setBool(firstRunKey, true))
            throw std::runtime_error("cannot write firstRun to " + prefs->filePath().toStdString());
    } catch (const std::exception &error) {
        qDebug().noquote() << error.what();
    }
}

void Global::readProfile()
{
    const std::optional<QString> stored = prefs->getString(profileKey);
    if (!stored) {
        user.login.reset();
        return;
    }
    try {
        const auto json = nlohmann::ordered_json::parse(stored->toStdString());
        if (!json.is_object())
            throw std::runtime_error("profile is not a JSON object");
        // user is assigned only after fromJson() has returned; on a throw its old fields stay and
        // login alone is reset.
        user = User::fromJson(json);
    } catch (const nlohmann::json::exception &error) {
        qDebug().noquote() << "read profile failed:" << QString::fromStdString(JsonErrorText::describe(error));
        user.login.reset();
    } catch (const std::exception &error) {
        qDebug().noquote() << "read profile failed:" << error.what();
        user.login.reset();
    }
}

void Global::saveProfile()
{
    // Before init() there is no store to write to.
    if (!prefs)
        return;
    prefs->setString(profileKey, QString::fromStdString(user.toJson().dump()));
}
