// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureFixtures.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/session/ExamSessionService.h"
#include "core/store/FileExistenceCache.h"
#include "gui/questions/HotAreaButton.h"
#include "gui/questions/HotAreaPicture.h"
#include "gui/questions/HotAreaWidget.h"
#include "support/AccessibilityCheck.h"
#include "support/RunSteps.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QtTest>

using PictureFixtures::answerImage;

namespace {

// tag and tagEnd close around a file name, so tag + "map.png" + tagEnd is one complete image line
// for a question's AskHtml. Both are QString objects, which is what lets + join them with plain
// string literals.
const QString tag = QStringLiteral("<img src=\"[HTTPPATH]");
const QString tagEnd = QStringLiteral("\" />");

// Positions and sizes are in pixels of the answer image, not of the widget. An empty label leaves
// c.Label as Coordinate created it instead of storing an empty string, so the area counts as
// unlabelled.
Coordinate area(qint64 x, qint64 y, qint64 width, qint64 height, const QString &label = {})
{
    Coordinate c;
    c.PlaceX = x;
    c.PlaceY = y;
    c.SizeWidth = width;
    c.SizeHeight = height;
    if (!label.isEmpty())
        c.Label = label;
    return c;
}

// An 800 x 600 answer image "map.png" with three selectable areas and one correct area, which
// shares its PlaceY with the first.
QuestionPtr hotQuestion(const QString &askHtml = "Pick the north<br/>" + tag + "map.png" + tagEnd)
{
    auto q = std::make_shared<Questions>();
    q->QuestionType = Questions::hotArea;
    q->AskHtml = askHtml;
    // The name has to match both the image line in askHtml and the file that init() saves, and 800
    // x 600 is the size of that file.
    ImagesItems image = answerImage(QStringLiteral("map.png"), 800, 600);
    // The middle area has no label; accessibleNames() relies on that to get the name "Area 2".
    image.SelectedCoordinates = {area(100, 200, 80, 40, "North"), area(300, 200, 80, 40), area(100, 400, 80, 40, "South")};
    image.PlacedCoordinates = {area(500, 200, 80, 40)};
    q->ImagesItems = {image};
    return q;
}

// Returns the question's own list, not a copy. A test can change an area before the view is built,
// and read after a click what the view recorded. The question needs at least one image, since
// last() must not be called on an empty list.
QList<Coordinate> &areas(const QuestionPtr &q)
{
    return q->ImagesItems.last().SelectedCoordinates;
}

} // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after it, and again
// for each row of a _data slot. A test builds a question, puts it into the run with
// RunSteps::addToRun, shows it in a HotAreaWidget and then compares the buttons with the
// Coordinate entries of the question it still holds.
class TestHotAreaWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scalesWithTheRow_data();
    void scalesWithTheRow();
    void tapsFlipClicked();
    void keyboardTogglesAreas();
    void lastDrawnAreaTakesTheTap();
    void correctAreasOnlyWhileAnswersVisible();
    void twoImageLinesShareTheAreas();
    void badInput_data();
    void badInput();
    void accessibleNames();

private:
    // Holds the directory with the picture file. It is replaced for every test, and the views are
    // locals of the test functions, so they are gone before cleanup() releases it.
    std::unique_ptr<TestEnvironment> m_env;
};

void TestHotAreaWidget::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // One badInput() row deletes map.png, so what was remembered about files in an earlier test
    // must not carry over.
    FileExistenceCache::reset();
    const QString images = m_env->path("imgs");
    // QImage::save does not create directories, so the path has to exist first.
    QVERIFY(QDir().mkpath(images));
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(images + "/map.png"));
    // Makes this directory the run's image directory; badInput() reads it back as
    // Global::initExam.examimg_path.
    RunSteps::continueAt(Exam{}, 0, images);
    // Answers start hidden. A test that needs them shown switches them on before it builds its
    // view.
    ExamSessionService::instance().setRevealed(false);
}

void TestHotAreaWidget::cleanup()
{
    ExamSessionService::instance().reset();
    m_env.reset();
}

void TestHotAreaWidget::scalesWithTheRow_data()
{
    // The picture shrinks to fit the row but is not enlarged. At 500 the factor is 500 / 800 =
    // 0.625, so the height 600 becomes 375 and the area at (100, 200) of 80 x 40 becomes (62.5,
    // 125) of 50 x 25. At 1000 the factor stays 1.
    QTest::addColumn<int>("rowWidth");
    QTest::addColumn<QSizeF>("shown");
    QTest::addColumn<QRectF>("firstArea");

    // The row is the whole widget: the page's margins lie outside the view.
    QTest::newRow("500 wide") << 500 << QSizeF(500, 375) << QRectF(62.5, 125, 50, 25);
    QTest::newRow("1000 wide") << 1000 << QSizeF(800, 600) << QRectF(100, 200, 80, 40);
}

void TestHotAreaWidget::scalesWithTheRow()
{
    QFETCH(int, rowWidth);
    QFETCH(QSizeF, shown);
    QFETCH(QRectF, firstArea);

    HotAreaWidget view(testSession(), RunSteps::addToRun(hotQuestion()));
    view.resize(rowWidth, 900);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.pictures().size(), 1);
    HotAreaPicture *picture = view.pictures().first();
    const InteractiveImageLayout layout = picture->imageLayout();
    QCOMPARE(QSizeF(layout.shownWidth, layout.shownHeight), shown);
    // A widget's height is a whole number, so a fractional picture height is rounded up and the
    // last row of pixels is not cut off.
    QCOMPARE(picture->heightForWidth(picture->width()), qCeil(shown.height()));
    // toAlignedRect gives the smallest whole-pixel rectangle around the fractional one: x from
    // 62.5 to 112.5 becomes 62 to 113, a button 51 wide rather than 50.
    QCOMPARE(picture->areas().first()->geometry(), firstArea.toAlignedRect());

    // A narrower window rescales the picture and its areas together.
    view.resize(300, 900);
    // The new layout may come with a later event, hence the retrying compare. The factor is now
    // 300 / 800 = 0.375, which puts the first area at (37.5, 75) with 30 x 15.
    QTRY_COMPARE(picture->imageLayout().shownWidth, 300.0);
    QCOMPARE(picture->areas().first()->geometry(), QRectF(37.5, 75, 30, 15).toAlignedRect());
}

// The flag in the question and the button's checked state have to change together, on the press
// and on the second press that undoes it, while the neighbouring area stays as it was.
void TestHotAreaWidget::tapsFlipClicked()
{
    const QuestionPtr q = hotQuestion();
    HotAreaWidget view(testSession(), RunSteps::addToRun(q));
    view.resize(1032, 900);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    HotAreaButton *first = view.pictures().first()->areas().at(0);

    QTest::mouseClick(first, Qt::LeftButton);
    QVERIFY(areas(q)[0].clicked);
    QVERIFY(first->isChecked());
    QVERIFY(!areas(q)[1].clicked);
    QTest::mouseClick(first, Qt::LeftButton);
    QVERIFY(!areas(q)[0].clicked);
    QVERIFY(!first->isChecked());
}

void TestHotAreaWidget::keyboardTogglesAreas()
{
    const QuestionPtr q = hotQuestion();
    HotAreaWidget view(testSession(), RunSteps::addToRun(q));
    view.resize(1032, 900);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QList<HotAreaButton *> buttons = view.pictures().first()->areas();

    buttons[0]->setFocus();
    QTest::keyClick(buttons[0], Qt::Key_Tab);
    // Focus moves through the event loop and needs an active window, so this retries instead of
    // checking once.
    QTRY_VERIFY(buttons[1]->hasFocus());
    QTest::keyClick(buttons[1], Qt::Key_Space);
    QVERIFY(areas(q)[1].clicked);
    // Return toggles just as Space does: the three presses take the area to clicked, back, and to
    // clicked again. The first area was merely passed with Tab and must stay unclicked.
    QTest::keyClick(buttons[1], Qt::Key_Return);
    QVERIFY(!areas(q)[1].clicked);
    QTest::keyClick(buttons[1], Qt::Key_Space);
    QVERIFY(areas(q)[1].clicked);
    QVERIFY(!areas(q)[0].clicked);
}

void TestHotAreaWidget::lastDrawnAreaTakesTheTap()
{
    const QuestionPtr q = hotQuestion();
    // The third area now lies exactly on the first, and the correct area below is put on the same
    // spot with answers shown, so three buttons compete for one point.
    areas(q)[2] = area(100, 200, 80, 40, "Over North");
    ExamSessionService::instance().setRevealed(true);
    q->ImagesItems.last().PlacedCoordinates = {area(100, 200, 80, 40)};
    HotAreaWidget view(testSession(), RunSteps::addToRun(q));
    // Wider than the picture's 800 pixels, so the picture is at full size and points in the widget
    // equal image coordinates.
    view.resize(1032, 900);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    HotAreaPicture *picture = view.pictures().first();
    // (140, 220) is the centre of the stacked areas. The later selectable area must win over the
    // first one, and the visible correct area must not take the tap from it.
    QCOMPARE(picture->childAt(QPoint(140, 220)), picture->areas().at(2));
    QCOMPARE(picture->childAt(QPoint(340, 220)), picture->areas().at(1));
}

void TestHotAreaWidget::correctAreasOnlyWhileAnswersVisible()
{
    for (const bool visible : {false, true}) {
        ExamSessionService::instance().setRevealed(visible);
        HotAreaWidget view(testSession(), RunSteps::addToRun(hotQuestion()));
        view.resize(1032, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The button for the correct area exists in both passes; just its visibility follows the
        // answers. Its geometry can therefore be checked even while it is hidden.
        auto *correct = view.findChild<HotAreaButton *>("correctArea0");
        QVERIFY(correct);
        QCOMPARE(correct->isVisible(), visible);
        // Without focus, Tab skips the correct area and the keyboard cannot give away where it is.
        QCOMPARE(correct->focusPolicy(), Qt::NoFocus);
        QCOMPARE(correct->geometry(), QRect(500, 200, 80, 40));
    }
}

// Two lines naming the same file make two pictures with buttons of their own over one list of
// areas. A click in either picture must change the shared flag and also update the matching button
// in the other.
void TestHotAreaWidget::twoImageLinesShareTheAreas()
{
    const QuestionPtr q = hotQuestion(tag + "map.png" + tagEnd + "<br/>Again<br/>" + tag + "map.png" + tagEnd);
    HotAreaWidget view(testSession(), RunSteps::addToRun(q));
    // High enough for two pictures of 600 each and the text between them.
    view.resize(1032, 1600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.pictures().size(), 2);

    QTest::mouseClick(view.pictures().at(0)->areas().at(2), Qt::LeftButton);
    QVERIFY(areas(q)[2].clicked);
    QVERIFY(view.pictures().at(1)->areas().at(2)->isChecked());
    QTest::mouseClick(view.pictures().at(1)->areas().at(2), Qt::LeftButton);
    QVERIFY(!areas(q)[2].clicked);
    QVERIFY(!view.pictures().at(0)->areas().at(2)->isChecked());
}

// The fault text selects the branch in badInput(), so both places must use the same words. The two
// counts are what the view should show for it.
void TestHotAreaWidget::badInput_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("visibleAreas");

    QTest::newRow("zero width") << "zero width" << 1 << 0;
    QTest::newRow("absent height") << "absent height" << 1 << 0;
    // All three areas stay visible, because they are placed by the size recorded in the question
    // and not by the file.
    QTest::newRow("missing picture file") << "missing file" << 1 << 3;
    // The area starts at (900, 700), beyond 800 x 600, so two of the three remain.
    QTest::newRow("area outside the picture") << "outside" << 1 << 2;
    QTest::newRow("area of negative size") << "negative" << 1 << 3;
    QTest::newRow("no answer image") << "no answer image" << 0 << 0;
    // 700 plus the largest qint64 does not fit in a qint64, so the right edge cannot be had by a
    // plain integer sum.
    QTest::newRow("huge coordinates") << "huge" << 1 << 3;
}

void TestHotAreaWidget::badInput()
{
    QFETCH(QString, fault);
    QFETCH(int, pictures);
    QFETCH(int, visibleAreas);

    const QuestionPtr q = hotQuestion();
    ImagesItems &image = q->ImagesItems.last();
    if (fault == "zero width")
        image.Width = 0;
    else if (fault == "absent height")
        image.Height.reset();
    else if (fault == "missing file")
        QVERIFY(QFile::remove(Global::initExam.examimg_path + "/map.png"));
    else if (fault == "outside")
        image.SelectedCoordinates[1] = area(900, 700, 50, 50);
    else if (fault == "negative")
        image.SelectedCoordinates[1] = area(300, 300, -50, -50);
    else if (fault == "no answer image")
        image.Category = 1;
    else if (fault == "huge")
        image.SelectedCoordinates[1] = area(700, 500, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max());
    // Copied after the fault is put in and before the view exists, so the last check proves that
    // building, showing and painting the view left the question as it was.
    const Questions before = *q;

    HotAreaWidget view(testSession(), RunSteps::addToRun(q));
    view.resize(1032, 900);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.pictures().size(), pictures);
    int visible = 0;
    for (HotAreaPicture *picture : view.pictures()) {
        for (HotAreaButton *button : picture->areas())
            visible += button->isVisible() ? 1 : 0;
        view.grab(); // painting copes as well
    }
    QCOMPARE(visible, visibleAreas);
    QVERIFY(*q == before);
}

void TestHotAreaWidget::accessibleNames()
{
    ExamSessionService::instance().setRevealed(true);
    HotAreaWidget view(testSession(), RunSteps::addToRun(hotQuestion()));
    view.resize(1032, 900);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QList<HotAreaButton *> buttons = view.pictures().first()->areas();
    QCOMPARE(buttons[0]->accessibleName(), QString("North"));
    // An area without a label is named by its position counted from 1, so index 1 gives "Area 2".
    QCOMPARE(buttons[1]->accessibleName(), QString("Area 2"));
    QVERIFY_ACCESSIBLE_NAMES(&view);
}

// The class with Q_OBJECT lives in this source file, so its moc output has to be included after
// it.
QTEST_MAIN(TestHotAreaWidget)
#include "tst_hotareawidget.moc"
