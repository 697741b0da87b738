// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the exam designer in the states an author meets it in, at 1280 x 800, in English and
// Simplified Chinese, in the light and the dark look, into
// <build>/screenshots/<locale>/designer-<stop>-<look>.png, to be looked at.
#include "core/l10n/S.h"
#include "gui/designer/ChecksPanel.h"
#include "gui/designer/DesignerWindow.h"
#include "gui/designer/DesignWorkspace.h"
#include "gui/designer/DragDropEditor.h"
#include "gui/designer/RectCanvas.h"
#include "gui/theme/AppTheme.h"
#include "TestScreens.h"

#include "support/TestEnvironment.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

const QString example = QStringLiteral(QUIZMERE_SOURCE_DIR "/examples/example-exam.json");

// The name goes into the row's tag and the picture's file name; the function brings a freshly
// shown window into the state to be drawn.
struct Stop
{
    QString name;
    std::function<void(DesignerWindow &)> prepare;
};

// Built anew on each call. The data function numbers the rows by position in this list and the
// test looks the stop up by that number, so the order must not vary between calls. One entry more
// means four pictures more: two languages times two looks.
QList<Stop> stops()
{
    return {
        {QStringLiteral("choice"),
         [](DesignerWindow &w) {
             // Opening is a coroutine; waiting for its end makes the questions exist before one is
             // selected.
             QCoro::waitFor(w.openFile(example));
             w.selectQuestion(0);
         }},
        {QStringLiteral("hot-area"),
         [](DesignerWindow &w) {
             QCoro::waitFor(w.openFile(example));
             w.selectQuestion(4);
             auto *canvas = w.findChild<RectCanvas *>(QStringLiteral("hotAreaCanvas"));
             canvas->setFocus();
             canvas->setCurrent(0);
         }},
        {QStringLiteral("drag-and-drop"),
         [](DesignerWindow &w) {
             w.findChild<QAction *>(QStringLiteral("addDragAndDrop"))->trigger();
             auto *editor = w.findChild<DragDropEditor *>();
             editor->makeBoard();
             editor->addTile();
             editor->addTile();
             editor->addTile();
             editor->makeBoard();
             editor->canvas()->setCurrent(3);
         }},
        {QStringLiteral("checks"),
         [](DesignerWindow &w) {
             w.findChild<QAction *>(QStringLiteral("addSingleChoice"))->trigger();
             w.findChild<QAction *>(QStringLiteral("addHotArea"))->trigger();
             w.findChild<QAction *>(QStringLiteral("addTextOnly"))->trigger();
             auto *checks = w.findChild<ChecksPanel *>();
             // Runs the checks at once instead of after their pause, so that the list is filled
             // before a row in it is made current.
             checks->checkNow();
             checks->list()->setFocus();
             checks->list()->setCurrentRow(1);
         }},
    };
}

} // namespace

// Each row draws one picture in a window of its own. A row fails when the window does not become
// active or the folder or the picture cannot be written; how the picture looks is not compared
// with anything.
class TstDesignerTour : public QObject
{
    Q_OBJECT

private slots:
    void render_data()
    {
        QTest::addColumn<QString>("locale");
        // The look travels as a plain number and is cast back to ThemeLook in the test.
        QTest::addColumn<int>("look");
        QTest::addColumn<int>("stop");
        for (const QString &locale : {QStringLiteral("en"), QStringLiteral("zh_CN")}) {
            for (const ThemeLook look : {ThemeLook::Light, ThemeLook::Dark}) {
                for (int i = 0; i < stops().size(); ++i) {
                    QTest::newRow(qPrintable(QStringLiteral("%1/%2/%3").arg(locale, ThemeLooks::key(look), stops().at(i).name)))
                        << locale << int(look) << i;
                }
            }
        }
    }

    void render()
    {
        QFETCH(QString, locale);
        QFETCH(int, look);
        QFETCH(int, stop);
        TestEnvironment environment;
        // Language and look are set before the window is built, so that texts and colours read
        // during its construction are already the row's own.
        S::load(locale);
        AppTheme::apply(*qApp);
        AppTheme::use(ThemeLook(look));
        DesignerWindow window(testSession());
        window.resize(1280, 800);
        window.show();
        // The stops give widgets the focus, which shows only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        stops().at(stop).prepare(window);
        QTest::qWait(400); // the checks and the preview follow their pauses
        const QString directory = QStringLiteral(QUIZMERE_BINARY_DIR "/screenshots/") + locale;
        // This also succeeds when the folder is already there, so a later run writes over the
        // earlier pictures.
        QVERIFY(QDir().mkpath(directory));
        const QString name = QStringLiteral("designer-%1-%2.png").arg(stops().at(stop).name, ThemeLooks::key(ThemeLook(look)));
        QVERIFY(window.grab().toImage().save(directory + QLatin1Char('/') + name));
    }
};

QTEST_MAIN(TstDesignerTour)
#include "tst_designertour.moc"
