// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/designer/FileChooser.h"

#include "gui/shell/AwaitableDialog.h"

#include <QFileDialog>
#include <QPointer>

namespace FileChooser {

namespace {

QFileDialog *dialog(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *d = new QFileDialog(parent, caption);
    d->setObjectName(objectName);
    d->setAttribute(Qt::WA_DeleteOnClose);
    return d;
}

QCoro::Task<QString> chosen(QFileDialog *d)
{
    QPointer<QFileDialog> self(d);
    const int result = co_await AwaitableDialog::open(d);
    if (!self || result != QDialog::Accepted || self->selectedFiles().isEmpty())
        co_return QString();
    co_return self->selectedFiles().first();
}

} // namespace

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
