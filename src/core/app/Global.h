// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/Preferences.h"
#include "core/app/User.h"
#include "core/session/InitExam.h"

#include <QString>

#include <memory>

// Process-wide state: the preferences store, the current user and the image root.
class Global
{
public:
    Global() = delete;

    static inline std::unique_ptr<Preferences> prefs;
    static inline User user;
    // The state of the current exam run, to read: ExamSessionService owns it and alone changes
    // it. Made fresh at the end of init(), never replaced.
    static const InitExam &initExam;
    // The image root, relative to the application-support directory.
    static const QString ExamImgsFilesDirectory;

    // Opens the preferences, sets up the data directories on the first start and reads the
    // stored profile. Never fails: errors go to the debug log.
    static void init();
    // Stores the JSON text of Global::user under "proflie".
    static void saveProfile();

    static const QString firstRunKey;
    static const QString profileKey;

private:
    static void setUpDirectories();
    static void readProfile();
};
