// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/importing/ImportLocalPage.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class AlertDialog;
class AppRoot;
class QWidget;

// Records what an import screen shows at each change, and what its status line shows each
// time it is painted.
class ImportScreenRecorder : public QObject
{
    Q_OBJECT
public:
    struct Shown
    {
        ImportLocalPage::_ImportStage stage;
        QString status;
        QString fileName; // empty while hidden
        bool determinate;
        int value;
        int maximum;
        QString count; // empty while hidden
    };

    explicit ImportScreenRecorder(ImportLocalPage *page);

    QList<Shown> shown() const { return m_shown; }
    // Each stage once, in the order first shown.
    QList<ImportLocalPage::_ImportStage> stages() const;
    QStringList counts() const;
    QStringList paintedStatusTexts() const { return m_painted; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void record();

    ImportLocalPage *m_page;
    QList<Shown> m_shown;
    QStringList m_painted;
};

// Small helpers to drive the screens of the import.
namespace ImportScreens {
// Signs in a user whose login is active.
void signIn();
QStringList stack(const AppRoot &root);
ImportLocalPage *importPage(const AppRoot &root);
// The visible alert with that object name, or null.
AlertDialog *visibleDialog(const QString &objectName);
// Waits for it.
AlertDialog *waitForDialog(const QString &objectName, int timeoutMs = 10000);
QList<AlertDialog *> visibleDialogs();
void press(AlertDialog *dialog, const QString &buttonName);
QString dialogText(const AlertDialog *dialog);
QString dialogTitle(const AlertDialog *dialog);
// The object names of the dialog's buttons, left to right, with their texts.
QStringList dialogButtons(const AlertDialog *dialog);
QString stageName(ImportLocalPage::_ImportStage stage);
} // namespace ImportScreens
