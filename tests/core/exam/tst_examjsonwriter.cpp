// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/ExamJsonText.h"
#include "core/exam/ExamJsonWriter.h"

#include "ExamDocumentGenerator.h"

#include <QFile>
#include <QtTest>

#include <cmath>
#include <limits>

using Json = nlohmann::ordered_json;

// Checks that the direct exam writer gives exactly the bytes that come from building a JSON tree
// and writing it as compact text. The tree path is the reference, so most comparisons need no
// expected text here. Exams come from hand-made rows for awkward text, numbers and run state, from
// an example document on disk, and from seeded generated documents. The metatype declaration lets
// whole exams travel through the Qt Test data table.
Q_DECLARE_METATYPE(Exam)

namespace {

// What the direct writer must give, byte for byte.
QByteArray viaJsonTree(const Exam &exam)
{
    return QByteArray::fromStdString(ExamJsonText::compact(exam.toJson()));
}

Coordinate coordinateWith(std::optional<double> scale, std::optional<qint64> place)
{
    Coordinate c;
    c.ScalePlaceX = scale;
    c.ScaleSizeHeight = scale;
    c.PlaceX = place;
    c.clicked = true;
    return c;
}

// The same text lands in the title, an image name and a choice label, so one row covers several
// string positions. The second image name is a null string.
Exam examWithText(const QString &text)
{
    Exam exam;
    exam.ExamTitle = text;
    exam.ExamImgs = {text, QString()};
    auto q = std::make_shared<Questions>();
    ChoicesItems choice;
    choice.ChoiceLabel = text;
    q->ChoicesItems.append(choice);
    q->selectedOption = choice;
    exam.Questions.append(q);
    return exam;
}

// The place value goes to the question ID, the image Category and a coordinate, while the scale
// reaches the coordinate only.
Exam examWithNumbers(std::optional<double> scale, std::optional<qint64> place)
{
    Exam exam;
    auto q = std::make_shared<Questions>();
    ImagesItems image;
    image.Category = place;
    image.SelectedCoordinates.append(coordinateWith(scale, place));
    q->ImagesItems.append(image);
    q->ID = place;
    exam.Questions.append(q);
    return exam;
}

} // namespace

class TestExamJsonWriter : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheJsonTree_data()
    {
        QTest::addColumn<Exam>("exam");
        QTest::newRow("new exam") << Exam();
        // The space after \x7f ends the hex escape; without it the e of "end" would be read as
        // another hex digit.
        QTest::newRow("escaped characters") << examWithText(QStringLiteral("q\"b\\s/\b\f\n\r\t\x01\x1f\x7f end"));
        QTest::newRow("outside ASCII") << examWithText(QStringLiteral("Zürich 試験 \u2028 ") + QString::fromUtf8("\xf0\x9f\x98\x80"));
        QTest::newRow("NUL character") << examWithText(QString(QChar(0)) + QStringLiteral("x"));
        // 0xD800 needs a low surrogate after it, so this text has no valid UTF-8 form and both
        // paths must replace it alike.
        QTest::newRow("lone surrogate") << examWithText(QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"));
        QTest::newRow("empty text") << examWithText(QString());
        QTest::newRow("absent numbers") << examWithNumbers(std::nullopt, std::nullopt);
        QTest::newRow("zero") << examWithNumbers(0.0, 0);
        QTest::newRow("negative zero") << examWithNumbers(-0.0, -1);
        QTest::newRow("whole real") << examWithNumbers(3.0, 600);
        // The sum is 0.30000000000000004, not 0.3, so a writer that rounds to fewer digits would
        // differ.
        QTest::newRow("fractions") << examWithNumbers(0.1 + 0.2, 140);
        QTest::newRow("large real") << examWithNumbers(1e300, std::numeric_limits<qint64>::max());
        QTest::newRow("small real") << examWithNumbers(5e-324, std::numeric_limits<qint64>::min());
        QTest::newRow("exponent form") << examWithNumbers(1.5e21, 1);
        QTest::newRow("not a number") << examWithNumbers(std::nan(""), 2);
        QTest::newRow("infinity") << examWithNumbers(-std::numeric_limits<double>::infinity(), 3);

        Exam carried;
        carried.Certification = Json::parse(R"({"b":[1,-2,2.5,"x",null,true],"a":{"c":{}}})");
        carried.ExamStatus = false;
        carried.UniqueCode = QStringLiteral("U");
        carried.CreateTime = QStringLiteral("2024-01-01");
        QTest::newRow("Certification and carried fields") << carried;

        Exam badBytes;
        // The literal is split because b is a hex digit and would otherwise extend the \xff
        // escape.
        badBytes.Certification = Json(std::string("a\xff" "b"));
        QTest::newRow("Certification with invalid UTF-8") << badBytes;

        Exam runState;
        auto q = std::make_shared<Questions>();
        q->isLocked = true;
        q->marked = true;
        q->questionAnswer = QStringLiteral("A");
        q->uniqueCode = QStringLiteral("u");
        ChoicesItems ticked;
        ticked.ChoiceLabel = QStringLiteral("B");
        ticked.showLabel = QStringLiteral("A");
        ticked.IsCorrect = true;
        ticked.isChecked = true;
        ticked.userSelect = true;
        q->selectedOptions = {ticked, ticked};
        // Both entries point to the same question, which must be written out twice.
        runState.Questions = {q, q};
        QTest::newRow("run state") << runState;
    }
    void sameAsTheJsonTree()
    {
        QFETCH(Exam, exam);
        QCOMPARE(ExamJsonWriter::compact(exam), viaJsonTree(exam));
    }

    void exampleExam()
    {
        QFile file(QStringLiteral(QUIZMERE_SOURCE_DIR "/examples/example-exam.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Exam exam = Exam::fromJson(Json::parse(file.readAll().toStdString()));
        QCOMPARE(ExamJsonWriter::compact(exam), viaJsonTree(exam));
    }

    void generatedDocuments()
    {
        int compared = 0;
        for (quint32 seed = 1; seed <= 1500; ++seed) {
            Exam exam;
            try {
                exam = Exam::fromJson(ExamJsonText::parse(ExamDocumentGenerator(seed).exam()));
            } catch (const std::exception &) {
                // Documents that cannot be read have no exam to compare, so their seed is skipped.
                continue;
            }
            QCOMPARE(ExamJsonWriter::compact(exam), viaJsonTree(exam));
            ++compared;
        }
        // Without this check the test would pass even if every seed had been skipped.
        QVERIFY(compared > 100);
    }
};

QTEST_GUILESS_MAIN(TestExamJsonWriter)
#include "tst_examjsonwriter.moc"
