// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/designer/FileChooser.h"

#include "gui/navigation/AwaitableDialog.h"

#include <QFileDialog>
#include <QPointer>

#include <memory>

namespace FileChooser {

namespace {

// Builds file dialogs and turns each into an awaitable choice. The three public functions
// configure a dialog from the same helper and hand it to chosen(), which opens it and resumes with
// the path or an empty text. A dialog deletes itself on closing, so its pointer must not be used
// after the wait.
QFileDialog *dialog(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *d = new QFileDialog(parent, caption);
    d->setObjectName(objectName);
    d->setAttribute(Qt::WA_DeleteOnClose);
    return d;
}

QCoro::Task<QString> chosen(QFileDialog *d)
{
    // The dialog deletes itself when it closes, before the wait ends: the choice is taken as it
    // is made.
    auto choice = std::make_shared<QString>();
    // The shared text is held by both the coroutine and the slot, so it survives the dialog's
    // deletion. value(0) gives an empty text if the list is empty.
    QObject::connect(d, &QFileDialog::filesSelected, d, [choice](const QStringList &files) {
        *choice = files.value(0);
    });
    const int result = co_await AwaitableDialog::open(d);
    co_return result == QDialog::Accepted ? *choice : QString();
}

} // namespace

// The texts are taken by value, so the coroutine keeps its own copies while it waits.
QCoro::Task<QString> openFile(QWidget *parent, QString objectName, QString caption, QString filter)
{
    QFileDialog *d = dialog(parent, objectName, caption);
    d->setFileMode(QFileDialog::ExistingFile);
    d->setNameFilter(filter);
    co_return co_await chosen(d);
}

QCoro::Task<QString> saveFile(QWidget *parent, QString objectName, QString caption, QString filter, QString suggested)
{
    QFileDialog *d = dialog(parent, objectName, caption);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setNameFilter(filter);
    if (!suggested.isEmpty())
        d->selectFile(suggested);
    co_return co_await chosen(d);
}

QCoro::Task<QString> folder(QWidget *parent, QString objectName, QString caption, QString start)
{
    QFileDialog *d = dialog(parent, objectName, caption);
    d->setFileMode(QFileDialog::Directory);
    d->setOption(QFileDialog::ShowDirsOnly);
    if (!start.isEmpty())
        d->setDirectory(start);
    co_return co_await chosen(d);
}

} // namespace FileChooser
