// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImportScreenDriver.h"

#include "core/app/Global.h"
#include "gui/navigation/Navigator.h"
#include "gui/shell/AppRoot.h"
#include "gui/widgets/AlertDialog.h"

#include <QApplication>
#include <QLabel>
#include <QMetaEnum>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

// Collects what an import screen displays and drives the screens and dialogs around it for GUI
// tests. The recorder appends a snapshot on displayChanged and the status label's text on a paint,
// so a text replaced before any paint shows up in the snapshots but not among the painted texts.
// Changes made before the recorder exists are lost, so construct it right after opening the page.
// The free functions find widgets by object name, and waitForDialog polls visibleDialog, which
// searches the result of visibleDialogs.
ImportScreenRecorder::ImportScreenRecorder(ImportLocalPage *page)
    : m_page(page)
{
    connect(page, &ImportLocalPage::displayChanged, this, &ImportScreenRecorder::record);
    // The filter sits on this label alone, which is what makes the static_cast in eventFilter
    // valid.
    page->findChild<QLabel *>(QStringLiteral("importStatus"))->installEventFilter(this);
}

void ImportScreenRecorder::record()
{
    const auto *bar = m_page->findChild<QProgressBar *>(QStringLiteral("importProgress"));
    const auto *name = m_page->findChild<QLabel *>(QStringLiteral("importFileName"));
    const auto *count = m_page->findChild<QLabel *>(QStringLiteral("importCount"));
    // isVisibleTo(m_page) ignores whether the page itself is hidden, so a hidden field differs
    // from a hidden window. A maximum of 0 is Qt's busy bar and is recorded as not determinate.
    m_shown.append(Shown{m_page->displayedStage(),
                         m_page->findChild<QLabel *>(QStringLiteral("importStatus"))->text(),
                         name->isVisibleTo(m_page) ? name->accessibleName() : QString(),
                         bar->maximum() > 0, bar->value(), bar->maximum(),
                         count->isVisibleTo(m_page) ? count->text() : QString()});
}

QList<ImportLocalPage::_ImportStage> ImportScreenRecorder::stages() const
{
    QList<ImportLocalPage::_ImportStage> stages;
    for (const Shown &shown : m_shown) {
        // A stage that is shown again later keeps its first position.
        if (!stages.contains(shown.stage))
            stages.append(shown.stage);
    }
    return stages;
}

QStringList ImportScreenRecorder::counts() const
{
    QStringList counts;
    for (const Shown &shown : m_shown) {
        // Drops consecutive repeats only: "0 / 4", "0 / 4", "1 / 4" gives two entries, while a
        // count that fell back would be listed again.
        if (!shown.count.isEmpty() && (counts.isEmpty() || counts.last() != shown.count))
            counts.append(shown.count);
    }
    return counts;
}

bool ImportScreenRecorder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        m_painted.append(static_cast<QLabel *>(watched)->text());
    // Passes the event on, so the label still paints.
    return QObject::eventFilter(watched, event);
}

namespace ImportScreens {

void signIn()
{
    Global::user.login = QStringLiteral("candidate@example.com");
    Global::user.email = QStringLiteral("candidate@example.com");
    Global::user.lastLogin = Timestamp::now();
}

QStringList stack(const AppRoot &root)
{
    QStringList names;
    // A null entry keeps its place as "(gone)", so positions in the list still match the stack.
    for (const QWidget *screen : root.navigator()->screens())
        names.append(screen ? screen->objectName() : QStringLiteral("(gone)"));
    return names;
}

ImportLocalPage *importPage(const AppRoot &root)
{
    return qobject_cast<ImportLocalPage *>(root.navigator()->current());
}

QList<AlertDialog *> visibleDialogs()
{
    QList<AlertDialog *> dialogs;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<AlertDialog *>(widget); dialog && dialog->isVisible())
            dialogs.append(dialog);
    }
    return dialogs;
}

AlertDialog *visibleDialog(const QString &objectName)
{
    for (AlertDialog *dialog : visibleDialogs()) {
        if (dialog->objectName() == objectName)
            return dialog;
    }
    return nullptr;
}

AlertDialog *waitForDialog(const QString &objectName, int timeoutMs)
{
    (void)QTest::qWaitFor([&] { return visibleDialog(objectName) != nullptr; }, timeoutMs);
    // Looks again after the wait, so a timeout gives null and callers have to check for it.
    return visibleDialog(objectName);
}

void press(AlertDialog *dialog, const QString &buttonName)
{
    auto *button = dialog->findChild<QPushButton *>(buttonName);
    // On failure this returns from the helper only; the calling test carries on with the failure
    // recorded.
    QVERIFY2(button, qPrintable(buttonName));
    QTest::mouseClick(button, Qt::LeftButton);
}

QString dialogText(const AlertDialog *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("alertText"))->text();
}

QString dialogTitle(const AlertDialog *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("alertTitle"))->text();
}

QStringList dialogButtons(const AlertDialog *dialog)
{
    QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    // findChildren gives no left-to-right order, so the buttons are sorted by their x position.
    std::sort(buttons.begin(), buttons.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    QStringList names;
    for (const QPushButton *button : buttons)
        names.append(button->objectName() + QLatin1Char('=') + button->text());
    return names;
}

QString stageName(ImportLocalPage::_ImportStage stage)
{
    return QString::fromLatin1(QMetaEnum::fromType<ImportLocalPage::_ImportStage>().valueToKey(int(stage)));
}

} // namespace ImportScreens
