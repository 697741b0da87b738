// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionFixtures.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/session/ExamSessionService.h"
#include "gui/questions/ChoiceKeyChooser.h"
#include "gui/questions/ChoiceOptionRow.h"
#include "gui/questions/MultipleOptionsWidget.h"
#include "gui/questions/SingleOptionsWidget.h"
#include "core/exam/ShownLabel.h"
#include "support/AccessibilityCheck.h"
#include "support/RunSteps.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace QuestionFixtures;

namespace {

// Keeps the order of the list, so comparing the result checks the order of the choices as well as
// which ones they are.
QStringList labelsOf(const QList<ChoicesItems> &list)
{
    QStringList labels;
    for (const ChoicesItems &item : list)
        labels.append(ShownLabel::of(item));
    return labels;
}

// One colour per row from top to bottom, separated by spaces. HexArgb gives a form such as
// #ffeeeeee; upper case and dropping the first character turn it into FFEEEEEE, as the table in
// colours_data() writes it.
QString rowColours(const ChoiceOptionsWidget &view)
{
    QStringList names;
    for (const ChoiceOptionRow *row : view.rows())
        names.append(row->color().name(QColor::HexArgb).toUpper().mid(1));
    return names.join(QLatin1Char(' '));
}

// One character per row, x for checked and a dot for unchecked: the second of three rows alone
// reads ".x.".
QString marks(const ChoiceOptionsWidget &view)
{
    QString shown;
    for (const ChoiceOptionRow *row : view.rows())
        shown += row->isChecked() ? QLatin1Char('x') : QLatin1Char('.');
    return shown;
}

// Returns the base type so that the data-driven tests can run the same steps for both kinds. A
// type other than singleChoice gets the multiple-choice view. The question is also added to the
// run here, so a Run must already exist.
std::unique_ptr<ChoiceOptionsWidget> makeView(qint64 type, QuestionPtr shown)
{
    if (type == Questions::singleChoice)
        return std::make_unique<SingleOptionsWidget>(testSession(), RunSteps::addToRun(shown));
    return std::make_unique<MultipleOptionsWidget>(testSession(), RunSteps::addToRun(shown));
}

// Presses two pixels in from the top left corner of the given part, or of the row itself when part
// is null. This lets a test show that the text, the mark and the bare row all choose.
void click(ChoiceOptionRow *row, QWidget *part)
{
    QTest::mouseClick(part ? part : row, Qt::LeftButton, {}, QPoint(2, 2));
}

// Types each character of `keys` at the view; "~" waits out the pause after a letter.
void typeKeys(QWidget *target, const QString &keys)
{
    // Characters without a "~" between them follow at once and can be read as one label. The extra
    // 100 ms make sure that the pause is really over.
    for (const QChar key : keys) {
        if (key == QLatin1Char('~'))
            QTest::qWait(QApplication::keyboardInputInterval() + 100);
        else
            QTest::keyClicks(target, QString(key));
    }
}

} // namespace

// Choosing in single- and multiple-choice questions: what is recorded in the question, and what
// the rows show.
class TestChoiceOptions : public QObject
{
    Q_OBJECT

private slots:
    // The shown mark follows selectedOption and not isChecked: after the second press on B its
    // isChecked is false, yet B is still the chosen row and still marked.
    void singleChoiceRecordsThePressedChoice()
    {
        // Run sets up the environment and the run state, so it comes before the view and, being
        // declared first, is destroyed after it.
        Run run;
        QuestionPtr shown = question(0, choices(3));
        SingleOptionsWidget view(testSession(), RunSteps::addToRun(shown));
        QSignalSpy changed(&view, &ChoiceOptionsWidget::answerChanged);
        view.show();
        click(view.rows().at(1), view.rows().at(1)->choiceText());
        QCOMPARE(ShownLabel::of(shown->selectedOption.value()), QStringLiteral("B"));
        QVERIFY(shown->ChoicesItems.at(1).isChecked);
        QCOMPARE(marks(view), QStringLiteral(".x."));
        // One press must send answerChanged exactly once, also when it lands on the text inside
        // the row.
        QCOMPARE(changed.count(), 1);

        // The chosen row again: still chosen, only its isChecked flips.
        click(view.rows().at(1), view.rows().at(1)->mark());
        QCOMPARE(ShownLabel::of(shown->selectedOption.value()), QStringLiteral("B"));
        QVERIFY(!shown->ChoicesItems.at(1).isChecked);
        QCOMPARE(marks(view), QStringLiteral(".x."));

        // Null presses the row itself. Choosing C takes the mark away from B, so one row at most
        // is marked.
        click(view.rows().at(2), nullptr);
        QCOMPARE(ShownLabel::of(shown->selectedOption.value()), QStringLiteral("C"));
        QCOMPARE(marks(view), QStringLiteral("..x"));
    }

    // A choice read back from a saved run is a copy; it matches its row by label.
    void singleChoiceResumedFromACopy()
    {
        Run run;
        QuestionPtr shown = question(0, choices(4));
        // The text differs from the run's own choice C, so a comparison of whole choices would not
        // find the row; the label has to do it.
        ChoicesItems copy = choice(QStringLiteral("C"), false, QStringLiteral("as stored"));
        copy.isChecked = true;
        shown->selectedOption = copy;
        SingleOptionsWidget view(testSession(), RunSteps::addToRun(shown));
        QCOMPARE(marks(view), QStringLiteral("..x."));

        // No row is labelled Z, so nothing may be marked. The question was changed without the
        // view, which is why refresh() is called.
        shown->selectedOption = choice(QStringLiteral("Z"));
        view.refresh();
        QCOMPARE(marks(view), QStringLiteral("...."));
    }

    void multipleChoiceTicksAndUnticks()
    {
        Run run;
        QuestionPtr shown = question(1, choices(4, QStringLiteral("AC")));
        MultipleOptionsWidget view(testSession(), RunSteps::addToRun(shown));
        view.show();
        // C is ticked before A, so the expected order A, C cannot come from the order of the
        // presses.
        click(view.rows().at(2), view.rows().at(2)->choiceText());
        click(view.rows().at(0), view.rows().at(0)->mark());
        // The rebuilt rows list the ticked choices in row order.
        QCOMPARE(labelsOf(shown->selectedOptions), (QStringList{"A", "C"}));
        QCOMPARE(marks(view), QStringLiteral("x.x."));

        // Pressing a ticked row twice leaves the question as it was, in row order after the refresh.
        const QList<ChoicesItems> before = shown->selectedOptions;
        click(view.rows().at(2), nullptr);
        QCOMPARE(labelsOf(shown->selectedOptions), (QStringList{"A"}));
        QVERIFY(!shown->ChoicesItems.at(2).isChecked);
        click(view.rows().at(2), nullptr);
        QCOMPARE(labelsOf(shown->selectedOptions), (QStringList{"A", "C"}));
        QVERIFY(shown->ChoicesItems.at(2).isChecked);
        QCOMPARE(marks(view), QStringLiteral("x.x."));
        Q_UNUSED(before)

        click(view.rows().at(0), nullptr);
        click(view.rows().at(2), nullptr);
        // With the last tick removed the list has to be empty, with no entry left over from
        // earlier presses.
        QVERIFY(shown->selectedOptions.isEmpty());
        QCOMPARE(marks(view), QStringLiteral("...."));
    }

    // Entries read back from a saved run (C then A) become the run's own choices in row order.
    void multipleChoiceResumedSelectionFollowsRowOrder()
    {
        Run run;
        QuestionPtr shown = question(1, choices(4, QStringLiteral("AC")));
        // Their text "stored" differs from the "text" of the run's choices, which tells a kept
        // copy from a replaced one.
        shown->selectedOptions = {choice(QStringLiteral("C"), true, QStringLiteral("stored")),
                                  choice(QStringLiteral("A"), true, QStringLiteral("stored"))};
        MultipleOptionsWidget view(testSession(), RunSteps::addToRun(shown));
        // Building the view is enough to replace and sort the entries; no press or refresh comes
        // before this check.
        QCOMPARE(labelsOf(shown->selectedOptions), (QStringList{"A", "C"}));
        QCOMPARE(shown->selectedOptions.at(0), shown->ChoicesItems.at(0));
        QCOMPARE(shown->selectedOptions.at(1), shown->ChoicesItems.at(2));
        // The isChecked flags were not set by the test, so the view has to bring them in line with
        // the stored selection.
        QVERIFY(shown->ChoicesItems.at(0).isChecked && shown->ChoicesItems.at(2).isChecked);
        QCOMPARE(marks(view), QStringLiteral("x.x."));
    }

    // FFEEEEEE is a plain row and FFE0E0E0 a chosen one while answers are hidden. Once they are
    // shown, FFA5D6A7 marks a correct row whether chosen or not, and FFEF9A9A a chosen wrong one.
    // With AC correct and AB chosen, A and C get the first of these, B the second.
    void colours_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("expected");
        QTest::newRow("single, hidden, none") << qint64(0) << "A" << "" << false << "FFEEEEEE FFEEEEEE FFEEEEEE";
        QTest::newRow("single, hidden, B") << qint64(0) << "A" << "B" << false << "FFEEEEEE FFE0E0E0 FFEEEEEE";
        QTest::newRow("single, shown, B wrong") << qint64(0) << "A" << "B" << true << "FFA5D6A7 FFEF9A9A FFEEEEEE";
        QTest::newRow("single, shown, A right") << qint64(0) << "A" << "A" << true << "FFA5D6A7 FFEEEEEE FFEEEEEE";
        QTest::newRow("single, shown, none") << qint64(0) << "C" << "" << true << "FFEEEEEE FFEEEEEE FFA5D6A7";
        QTest::newRow("multiple, hidden, none") << qint64(1) << "AC" << "" << false << "FFEEEEEE FFEEEEEE FFEEEEEE";
        QTest::newRow("multiple, hidden, A B") << qint64(1) << "AC" << "AB" << false << "FFE0E0E0 FFE0E0E0 FFEEEEEE";
        QTest::newRow("multiple, shown, A B") << qint64(1) << "AC" << "AB" << true << "FFA5D6A7 FFEF9A9A FFA5D6A7";
        QTest::newRow("multiple, shown, none") << qint64(1) << "AC" << "" << true << "FFA5D6A7 FFEEEEEE FFA5D6A7";
    }

    void colours()
    {
        QFETCH(qint64, type);
        QFETCH(QString, correct);
        QFETCH(QString, chosen);
        QFETCH(bool, visible);
        QFETCH(QString, expected);
        Run run;
        // Comes after Run, which starts with answers hidden, and before the view, which takes its
        // first colours from this setting.
        ExamSessionService::instance().setRevealed(visible);
        QuestionPtr shown = question(type, choices(3, correct));
        auto view = makeView(type, shown);
        // Turns a label into a row index: "B" minus "A" is 1. An empty string makes no choice, and
        // labels of two letters would not work here.
        for (const QChar label : chosen)
            view->choose(int(label.unicode() - u'A'));
        QCOMPARE(rowColours(*view), expected);
    }

    // With 4 choices the labels are single letters. With 28 they run on from Z to AA and AB, so an
    // A can be a label or the start of one and the view has to wait for the next key or the pause.
    // The expected lists are in row order, not in the order typed: "42" gives B, D.
    void keys_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("chosen");
        QTest::newRow("single: letter") << qint64(0) << 4 << "b" << QStringList{"B"};
        QTest::newRow("single: capital letter") << qint64(0) << 4 << "D" << QStringList{"D"};
        QTest::newRow("single: digit") << qint64(0) << 4 << "3" << QStringList{"C"};
        QTest::newRow("single: digit beyond the choices") << qint64(0) << 4 << "7" << QStringList{};
        QTest::newRow("single: letter of no choice") << qint64(0) << 4 << "x" << QStringList{};
        QTest::newRow("multiple: two letters") << qint64(1) << 4 << "ca" << QStringList{"A", "C"};
        QTest::newRow("multiple: same letter twice unticks") << qint64(1) << 4 << "a~a" << QStringList{};
        QTest::newRow("multiple: digits") << qint64(1) << 4 << "42" << QStringList{"B", "D"};
        // AB is the 28th label, so two quick letters mean that one choice and not A followed by B.
        QTest::newRow("AB typed as two letters") << qint64(1) << 28 << "ab" << QStringList{"AB"};
        QTest::newRow("A alone after the pause") << qint64(1) << 28 << "a~" << QStringList{"A"};
        // No AC exists among the 28 labels, so the held A is chosen by itself and C is then taken
        // as a new letter.
        QTest::newRow("A then a letter that ends no label") << qint64(1) << 28 << "ac~" << QStringList{"A", "C"};
        QTest::newRow("Z at once beside AA") << qint64(1) << 28 << "z" << QStringList{"Z"};
    }

    void keys()
    {
        QFETCH(qint64, type);
        QFETCH(int, count);
        QFETCH(QString, keys);
        QFETCH(QStringList, chosen);
        Run run;
        QList<ChoicesItems> list;
        // Indexes 0 to 25 give A to Z; from 26 on an A is put in front, so 26 is AA and 27 is AB.
        for (int i = 0; i < count; ++i)
            list.append(choice(i < 26 ? QString(QChar(u'A' + i)) : QStringLiteral("A") + QChar(u'A' + i - 26)));
        QuestionPtr shown = question(type, list);
        auto view = makeView(type, shown);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        typeKeys(view.get(), keys);
        // A letter that could begin a longer label is held back for a while. Reading the question
        // before that ends would miss the last choice.
        QTRY_VERIFY(!view->keyChooser()->isPending());
        // A single choice is optional, so its absence is turned into an empty list that can be
        // compared with the expected one.
        if (type == 0)
            QCOMPARE(shown->selectedOption ? QStringList{ShownLabel::of(*shown->selectedOption)} : QStringList{}, chosen);
        else
            QCOMPARE(labelsOf(shown->selectedOptions), chosen);
    }

    // Space presses the focused mark, Enter chooses the focused row, Up and Down move the focus.
    void focusedRowFromTheKeyboard()
    {
        Run run;
        QuestionPtr shown = question(1, choices(3));
        MultipleOptionsWidget view(testSession(), RunSteps::addToRun(shown));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Keyboard focus needs an active window, and activation can take a moment, hence the
        // retrying check on the focused row.
        view.activateWindow();
        view.focusRow(0);
        QTRY_COMPARE(view.focusedRow(), 0);
        // Keys go to whatever really has the focus, so the test also notices when the focus is on
        // the wrong part of a row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(labelsOf(shown->selectedOptions), QStringList{"A"});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(view.focusedRow(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(labelsOf(shown->selectedOptions), (QStringList{"A", "B"}));
        // Enter has just ticked B, so Space on the same row must untick it: both keys act on the
        // same state.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(labelsOf(shown->selectedOptions), QStringList{"A"});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(view.focusedRow(), 0);
        // Up on the first row stays there; the focus does not wrap round to the last one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(view.focusedRow(), 0);
    }

    // A screen reader hears each row as a radio button or check box with its state.
    void rowsAreRadioButtonsOrCheckBoxes_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<int>("role");
        QTest::newRow("single") << qint64(0) << int(QAccessible::RadioButton);
        QTest::newRow("multiple") << qint64(1) << int(QAccessible::CheckBox);
    }

    // The mark is the part that carries the role, the name and the state. Its name joins the label
    // and the text, so a listener need not find the labels beside it.
    void rowsAreRadioButtonsOrCheckBoxes()
    {
        QFETCH(qint64, type);
        QFETCH(int, role);
        Run run;
        QuestionPtr shown = question(type, choices(3));
        // Set before the view is made, as the accessible name is expected to contain this text.
        shown->ChoicesItems[1].ChoiceText = QStringLiteral("Infrastructure as a service");
        auto view = makeView(type, shown);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->choose(1);
        QAccessibleInterface *mark = QAccessible::queryAccessibleInterface(view->rows().at(1)->mark());
        QCOMPARE(int(mark->role()), role);
        QCOMPARE(mark->text(QAccessible::Name), QStringLiteral("Choice B: Infrastructure as a service"));
        QVERIFY(mark->state().checkable);
        QVERIFY(mark->state().checked);
        // A row that was not chosen must report unchecked, or the state above would prove nothing.
        QVERIFY(!QAccessible::queryAccessibleInterface(view->rows().at(0)->mark())->state().checked);
        QVERIFY_ACCESSIBLE_NAMES(view.get());
    }

    // Absent labels and texts show as empty; no choices is an empty list; presses still work.
    void badInput_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::newRow("single") << qint64(0);
        QTest::newRow("multiple") << qint64(1);
    }

    void badInput()
    {
        QFETCH(qint64, type);
        Run run;
        auto empty = makeView(type, question(type, {}));
        QVERIFY(empty->rows().isEmpty());
        // With no rows there is nothing a letter or digit could choose, and the keys must pass
        // without effect.
        QTest::keyClicks(empty.get(), QStringLiteral("a1"));

        // The first choice has neither label nor text, while the second is normal, so rows are
        // matched with one label absent.
        QuestionPtr shown = question(type, {ChoicesItems{}, choice(QStringLiteral("B"))});
        auto view = makeView(type, shown);
        QCOMPARE(view->rows().at(0)->labelText()->text(), QString());
        QCOMPARE(view->rows().at(0)->choiceText()->text(), QString());
        view->choose(0);
        // Even without a label the chosen row has to be recognised as chosen, for both kinds of
        // question.
        QCOMPARE(view->rows().at(0)->isChecked(), true);
        QVERIFY_ACCESSIBLE_NAMES(view.get());
    }
};

QTEST_MAIN(TestChoiceOptions)
#include "tst_choiceoptions.moc"
