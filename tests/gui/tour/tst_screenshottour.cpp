// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "gui/navigation/Toast.h"
#include "gui/shell/AppRoot.h"
#include "gui/theme/AppTheme.h"
#include "support/QueuedWork.h"
#include "support/TestEnvironment.h"
#include "TestScreens.h"
#include "TourStop.h"

#include <QDialog>
#include <QDir>
#include <QPainter>
#include <QtTest>

namespace {

// Dialogs are windows of their own: the picture shows the open ones of the window where they
// stand on it, so a stop can show a dialog.
void drawOpenDialogs(const QWidget &root, QImage &picture)
{
    QPainter painter(&picture);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        if (window == &root || !window->isVisible() || !qobject_cast<QDialog *>(window) || !owner)
            continue;
        if (owner != &root && !(owner->parentWidget() && owner->parentWidget()->window() == &root))
            continue;
        painter.drawPixmap(root.mapFromGlobal(window->geometry().topLeft()), window->grab());
    }
}

} // namespace

class TestScreenshotTour : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppTheme::apply(*qApp);
    }

    // Screens held in a state for their picture finish their work once they are gone.
    void cleanupTestCase()
    {
        QTest::qWait(200);
        finishQueuedWork();
    }

    void render_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("stop");
        const QList<TourStop> stops = TourRegistry::stops();
        // QUIZMERE_TOUR_LOCALES (blank-separated) renders only those; ctest runs one locale a process.
        QStringList locales = qEnvironmentVariable("QUIZMERE_TOUR_LOCALES").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (locales.isEmpty())
            locales = {QStringLiteral("en"), QStringLiteral("zh_CN")};
        for (const QString &locale : std::as_const(locales)) {
            for (int i = 0; i < stops.size(); ++i)
                QTest::newRow(qPrintable(locale + QLatin1Char('/') + stops.at(i).name)) << locale << i;
        }
    }

    void render()
    {
        QFETCH(QString, locale);
        QFETCH(int, stop);
        TestEnvironment env;
        Global::init();
        Global::user.login = QStringLiteral("candidate@example.com");
        Global::user.email = QStringLiteral("candidate@example.com");
        Global::user.name = QStringLiteral("Alex Candidate");
        Global::user.lastLogin = Timestamp::now();
        S::load(locale);

        AppTheme::use(ThemeLook::System); // each stop starts in the desktop's look
        const TourStop tour = TourRegistry::stops().at(stop);
        AppRoot root(testScreens(), tour.screen());
        root.resize(1280, 800);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QTest::mouseMove(&root, QPoint(640, 790)); // no hover highlight in the pictures
        tour.prepare(root);
        QTest::qWait(300); // fades and the first frames

        const QString directory = QStringLiteral(QUIZMERE_BINARY_DIR "/screenshots/") + locale;
        QVERIFY(QDir().mkpath(directory));
        QImage picture = root.grab().toImage();
        drawOpenDialogs(root, picture);
        QCOMPARE(picture.size() / picture.devicePixelRatio(), QSize(1280, 800));
        QVERIFY(picture.save(directory + QLatin1Char('/') + tour.name + QStringLiteral(".png")));
        QTRY_VERIFY_WITH_TIMEOUT(Toast::entry() == nullptr, 3000);
    }
};

QTEST_MAIN(TestScreenshotTour)
#include "tst_screenshottour.moc"
