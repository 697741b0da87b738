// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scoring/AnswerVerdict.h"

#include <QtTest>

#include <optional>

using OptInt = std::optional<qint64>;
using OptBool = std::optional<bool>;
using OptText = std::optional<QString>;
// The test tables keep their cells as Qt meta types, so the optional aliases and Verdict are
// declared here. The type given to addColumn, to the row cells and to QFETCH has to be the same
// one, which is why rows write OptInt(120) and not a bare 120.
Q_DECLARE_METATYPE(OptInt)
Q_DECLARE_METATYPE(OptBool)
Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(Verdict)

// Right, wrong or neutral for each choice, hot area and drop target: what scoring counts and the
// views colour.
class TestAnswerVerdict : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs the slots by name: choice_data() fills the table, then choice() runs once per
    // row. Rename both or neither.
    void choice_data();
    void choice();
    void area_data();
    void area();
    void target_data();
    void target();
};

void TestAnswerVerdict::choice_data()
{
    QTest::addColumn<OptBool>("isCorrect");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<bool>("scoresRight");

    // The verdict depends on both inputs, scoresRight on IsCorrect alone, so the two rows of each
    // IsCorrect value share their last column.
    QTest::newRow("right, chosen") << OptBool(true) << true << Verdict::right << true;
    QTest::newRow("right, not chosen: shown as the answer") << OptBool(true) << false << Verdict::right << true;
    QTest::newRow("wrong, chosen") << OptBool(false) << true << Verdict::wrong << false;
    QTest::newRow("wrong, not chosen") << OptBool(false) << false << Verdict::neutral << false;
    // The one difference between the views and scoring (AnswerVerdict::scoresRight).
    QTest::newRow("no IsCorrect, chosen: painted wrong, scored right") << OptBool() << true << Verdict::wrong << true;
    // An absent IsCorrect is not the same as false: both are neutral when not chosen, but only the
    // absent one scores right.
    QTest::newRow("no IsCorrect, not chosen") << OptBool() << false << Verdict::neutral << true;
}

void TestAnswerVerdict::choice()
{
    QFETCH(OptBool, isCorrect);
    QFETCH(bool, chosen);
    QFETCH(Verdict, verdict);
    QFETCH(bool, scoresRight);
    ChoicesItems c;
    c.IsCorrect = isCorrect;
    QCOMPARE(AnswerVerdict::choice(c, chosen), verdict);
    QCOMPARE(AnswerVerdict::scoresRight(c), scoresRight);
}

void TestAnswerVerdict::area_data()
{
    QTest::addColumn<OptInt>("placeY");
    QTest::addColumn<bool>("clicked");
    QTest::addColumn<Verdict>("verdict");

    QTest::newRow("not clicked") << OptInt(120) << false << Verdict::neutral;
    // The rows rely on the two correct areas that area() builds, at PlaceY 120 and 0: 120 finds
    // the first, 121 finds neither.
    QTest::newRow("clicked, PlaceY of a correct area") << OptInt(120) << true << Verdict::right;
    QTest::newRow("clicked, no correct area there") << OptInt(121) << true << Verdict::wrong;
    QTest::newRow("absent PlaceY matches 0") << OptInt() << true << Verdict::right;
}

void TestAnswerVerdict::area()
{
    QFETCH(OptInt, placeY);
    QFETCH(bool, clicked);
    QFETCH(Verdict, verdict);

    Coordinate area;
    area.PlaceX = 500; // areas are matched by PlaceY alone
    area.PlaceY = placeY;
    area.clicked = clicked;
    Coordinate first;
    // Differs from the 500 of the tested area, so the row at 120 could not come out right if
    // PlaceX were compared too.
    first.PlaceX = 10;
    first.PlaceY = 120;
    Coordinate second;
    second.PlaceY = 0;
    ImagesItems image;
    image.PlacedCoordinates = {first, second};
    QCOMPARE(AnswerVerdict::area(area, image), verdict);
}

void TestAnswerVerdict::target_data()
{
    QTest::addColumn<OptText>("targetId");
    QTest::addColumn<OptText>("label");
    QTest::addColumn<OptText>("received");
    QTest::addColumn<Verdict>("verdict");

    // With no label received the target stays neutral, although it has a Label that was not met.
    QTest::newRow("empty") << OptText() << OptText("A") << OptText() << Verdict::neutral;
    QTest::newRow("its own label") << OptText("1") << OptText("A") << OptText("A") << Verdict::right;
    QTest::newRow("another label") << OptText("1") << OptText("A") << OptText("B") << Verdict::wrong;
    // As scoring compares: an absent Label is not the empty text a dropped tile brings.
    QTest::newRow("no Label, tile without one") << OptText("1") << OptText() << OptText("") << Verdict::wrong;
}

void TestAnswerVerdict::target()
{
    QFETCH(OptText, targetId);
    QFETCH(OptText, label);
    QFETCH(OptText, received);
    QFETCH(Verdict, verdict);
    Coordinate t;
    t.targetId = targetId;
    t.Label = label;
    t.receiveLabel = received;
    QCOMPARE(AnswerVerdict::target(t), verdict);
}

// The verdicts are plain function calls, so no application object is created.
QTEST_APPLESS_MAIN(TestAnswerVerdict)
#include "tst_answerverdict.moc"
