// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/DesignFile.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/app/AppSettings.h"

#include "support/TestEnvironment.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file that can't be opened gives the same empty array as an empty file, so compare results only
// where the content is known not to be empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if every byte was accepted. An existing file is emptied first, and the file is closed
// when the function returns.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TstDesignFile : public QObject
{
    Q_OBJECT

private slots:
    // Every exam document of the project opens, saves, and reads back equal; what the designer
    // wrote is written byte for byte the same again.
    void documentsRoundTrip_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString &root : {QStringLiteral(QUIZMERE_SOURCE_DIR "/examples"), QStringLiteral(QUIZMERE_SOURCE_DIR "/tests")}) {
            QDirIterator it(root, {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                try {
                    // A trial run whose result is thrown away; a file becomes a row only if it
                    // opens.
                    DesignFile::open(path);
                } catch (const DesignFileError &) {
                    continue; // not an exam document (a fixture of another kind, or a broken one on purpose)
                }
                QTest::newRow(qPrintable(QDir(QStringLiteral(QUIZMERE_SOURCE_DIR)).relativeFilePath(path))) << path;
            }
        }
    }

    void documentsRoundTrip()
    {
        QFETCH(QString, path);
        const DesignFile::Opened opened = DesignFile::open(path);
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("saved.json"));
        // An empty string means the save worked; otherwise it holds the reason.
        QCOMPARE(DesignFile::save(saved, opened.exam), QString());
        const DesignFile::Opened again = DesignFile::open(saved);
        // Compares values, not bytes, since the source file may be laid out differently from what
        // save writes.
        QCOMPARE(again.exam.toJson(), opened.exam.toJson());
        const QString savedAgain = dir.filePath(QStringLiteral("again.json"));
        QCOMPARE(DesignFile::save(savedAgain, again.exam), QString());
        // From the first save on, the bytes must stay the same, so saving an unchanged document
        // alters nothing in the file.
        QCOMPARE(readFile(savedAgain), readFile(saved));
    }

    void anExamFileOpensWithTheKeyAndNotWithAnother()
    {
        TestEnvironment environment;
        const DesignFile::Opened example = DesignFile::open(QStringLiteral(QUIZMERE_SOURCE_DIR "/examples/example-exam.json"));
        // Sets the cipher that currentCipher hands out from here on, so the order of initAes and
        // jsonEncode decides which key a file gets.
        EncryptUtils::initAes(AppSettings::current().examKey);
        const QString axo = AxoHandle::jsonEncode(EncryptUtils::currentCipher(), example.exam);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("example.axo"));
        QVERIFY(writeFile(path, axo.toUtf8()));
        QCOMPARE(DesignFile::open(path).exam.toJson(), example.exam.toJson());

        // This key is still the current one when the second file is opened below. That it is
        // refused shows that open doesn't simply use whatever cipher was set last.
        EncryptUtils::initAes(QStringLiteral("0123456789abcdef"));
        const QString other = dir.filePath(QStringLiteral("other.axo"));
        QVERIFY(writeFile(other, AxoHandle::jsonEncode(EncryptUtils::currentCipher(), example.exam).toUtf8()));
        QVERIFY_THROWS_EXCEPTION(DesignFileError, DesignFile::open(other));
    }

    void badFilesSayWhy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // The name matters as much as the bytes, since its ending tells open how to read the file.
        QTest::newRow("not JSON") << "a.json" << QByteArray("{\"ExamTitle\": ");
        QTest::newRow("a JSON array") << "a.json" << QByteArray("[]");
        // Well-formed JSON, but the ID is text where a number belongs.
        QTest::newRow("a wrong type") << "a.json" << QByteArray("{\"Questions\": [{\"ID\": \"one\"}]}");
        QTest::newRow("an exam file that is not one") << "a.axo" << QByteArray("not base64 at all!");
        QTest::newRow("a broken GIFT bank") << "a.gift" << QByteArray("::t:: {");
    }

    void badFilesSayWhy()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(writeFile(path, bytes));
        try {
            DesignFile::open(path);
            // QFAIL records the failure and returns; it doesn't throw, so the catch below can't
            // swallow it.
            QFAIL("opened");
        } catch (const DesignFileError &error) {
            // The reason must begin with the path, so that a message shown by itself still tells
            // which file is meant.
            QVERIFY(error.reason().startsWith(path));
        }
    }

    void aMissingFileSaysWhy()
    {
        QVERIFY_THROWS_EXCEPTION(DesignFileError, DesignFile::open(QStringLiteral("/nonexistent/x.json")));
    }

    void aBankBecomesANewDocumentWithItsNotes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("capitals.gift"));
        // In GIFT, = marks the right answer and ~ a wrong one, while empty braces make an essay
        // question. The essay isn't taken over, so one question remains and the notes must not be
        // empty.
        QVERIFY(writeFile(path, "::Q1:: The capital of France? {=Paris ~London ~Rome}\n\n"
                                "::Q2:: Essay question {}\n"));
        const DesignFile::Opened opened = DesignFile::open(path);
        QCOMPARE(opened.kind, DesignFile::Kind::Gift);
        QCOMPARE(opened.exam.Questions.size(), 1);
        QVERIFY(!opened.notes.isEmpty());
    }

    // A save that cannot be done leaves the file as it was.
    void aFailedSaveKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("exam.json"));
        QVERIFY(writeFile(path, "old"));
        Unprivileged::openUp(dir.path());
        // Takes write permission from the folder, so no file can be created or replaced in it. The
        // superuser isn't bound by such modes, which is why the save runs inside an Unprivileged
        // block.
        Unprivileged::setMode(dir.path(), 0555);
        QString problem;
        {
            Unprivileged user;
            problem = DesignFile::save(path, Exam());
        }
        // Comes before the checks because a failed one returns at once, and the temporary folder
        // can't be cleared while it is read-only.
        Unprivileged::setMode(dir.path(), 0755);
        QVERIFY(!problem.isEmpty());
        QCOMPARE(readFile(path), QByteArray("old"));
    }

    void picturesLiveBesideTheDocument_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("folder");
        QTest::newRow("by unique code") << "exam-1" << "/work/images/exam-1";
        // Joined to the images folder, this code would lead out of it to /work/x, so the plain
        // images folder is used instead.
        QTest::newRow("a code that is no folder name") << "../x" << "/work/images";
    }

    void picturesLiveBesideTheDocument()
    {
        QFETCH(QString, code);
        QFETCH(QString, folder);
        Exam exam;
        exam.UniqueCode = code;
        // The paths are compared as text; nothing in this test creates a /work folder.
        QCOMPARE(DesignFile::defaultPictureFolder(QStringLiteral("/work/exam.json"), exam), folder);
    }
};

QTEST_GUILESS_MAIN(TstDesignFile)
#include "tst_designfile.moc"
