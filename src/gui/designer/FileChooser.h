// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QString>

class QWidget;

// The designer's file dialogs, opened with open() and awaited: each gives the chosen path, or an
// empty text when the author cancelled. Each dialog has an objectName tests find it by.
namespace FileChooser {

QCoro::Task<QString> openFile(QWidget *parent, QString objectName, QString caption, QString filter);
QCoro::Task<QString> saveFile(QWidget *parent, QString objectName, QString caption, QString filter, QString suggested);
QCoro::Task<QString> folder(QWidget *parent, QString objectName, QString caption, QString start);

} // namespace FileChooser
