// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class AccountService;

// The demo account and the example exam's pictures, for trying the program on one machine.
// The pictures are carried in the server's resources (":/demo-images/unique-code/name").
class DemoData
{
public:
    DemoData() = delete;

    static const char *const email;
    static const char *const password;
    static const char *const name;

    // Creates the demo account when its address is free.
    static void ensureAccount(AccountService &accounts);
    // Copies each carried picture to imagesDirectory/unique-code/name unless a file is already
    // there. Gives the relative paths that could not be written.
    static QStringList installPictures(const QString &imagesDirectory);
    // The relative paths of the carried pictures ("unique-code/name").
    static QStringList carriedPictures();
};
