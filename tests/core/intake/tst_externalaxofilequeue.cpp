// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/intake/ExternalAxoFileArguments.h"
#include "core/intake/ExternalAxoFileQueue.h"
#include "core/intake/FileOpenChannel.h"
#include "core/intake/HandOverMessage.h"

#include <QSignalSpy>
#include <QtTest>

// Checks the path that exam files take into the program, from command-line arguments, file-open
// events and messages handed over by a second start. Each source gets its own test, and the
// table-driven ones pair a _data function with the slot of the same name. The open channel is one
// shared instance, so its test resets it before and after use. Queue, argument filter and message
// codec are exercised directly, without event loop or socket.
class TestExternalAxoFileQueue : public QObject
{
    Q_OBJECT

private slots:
    void firstInFirstOutWithDuplicatesKept()
    {
        ExternalAxoFileQueue queue;
        QVERIFY(!queue.isNotEmpty());
        // On an empty queue both peek and removeFirst give nullopt, so a caller can drain it
        // without asking isNotEmpty first.
        QCOMPARE(queue.peek(), std::nullopt);
        QCOMPARE(queue.removeFirst(), std::nullopt);
        queue.add(QStringLiteral("/a.axo"));
        queue.add(QStringLiteral("/b.axo"));
        queue.add(QStringLiteral("/a.axo"));
        QCOMPARE(queue.peek(), QStringLiteral("/a.axo"));
        QCOMPARE(queue.paths().size(), 3); // peek removes nothing
        QCOMPARE(queue.removeFirst(), QStringLiteral("/a.axo"));
        QCOMPARE(queue.removeFirst(), QStringLiteral("/b.axo"));
        QCOMPARE(queue.removeFirst(), QStringLiteral("/a.axo"));
        QVERIFY(!queue.isNotEmpty());
    }

    void commandLinePaths_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("paths");
        // The filter trims outer spaces, keeps inner ones and compares the extension without
        // regard to case, yet the path comes back in its own spelling.
        QTest::newRow("upper-case extension with spaces, text file")
            << QStringList{"  /home/ann/Exam One.AXO  ", "/home/ann/notes.txt"} << QStringList{"/home/ann/Exam One.AXO"};
        QTest::newRow("order kept") << QStringList{"b.axo", "--flag", "a.Axo"} << QStringList{"b.axo", "a.Axo"};
        // The extension has to end the argument and needs its dot: x.axo.bak ends in .bak, and a
        // bare axo has no extension.
        QTest::newRow("extension only inside the name") << QStringList{"x.axo.bak", "axo"} << QStringList{};
        QTest::newRow("empty") << QStringList{"", "   "} << QStringList{};
    }

    void commandLinePaths()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, paths);
        QCOMPARE(ExternalAxoFileArguments::axoPathsFrom(arguments), paths);
    }

    void channelCollectsUntilReadyThenSendsEachPath()
    {
        FileOpenChannel &channel = FileOpenChannel::instance();
        channel.reset();
        QSignalSpy opened(&channel, &FileOpenChannel::onFileOpened);
        channel.deliver(QStringLiteral("/a.axo"));
        channel.deliver(QStringLiteral("/b.axo"));
        // Nobody has called fileOpenReady yet, so delivered paths are held back instead of being
        // signalled to a receiver that may not exist.
        QCOMPARE(opened.count(), 0);
        QCOMPARE(channel.fileOpenReady(), (QStringList{"/a.axo", "/b.axo"}));
        QCOMPARE(channel.fileOpenReady(), QStringList{}); // handed out once
        channel.deliver(QStringLiteral("/c.axo"));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("/c.axo"));
        channel.reset();
    }

    void handOverMessages_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("paths") << QByteArray(R"(["/a b.axo","/c.AXO"])") << true << QStringList{"/a b.axo", "/c.AXO"};
        QTest::newRow("none") << QByteArray("[]") << true << QStringList{};
        QTest::newRow("object") << QByteArray(R"({"paths":["/a.axo"]})") << false << QStringList{};
        // One element that is not a string spoils the whole list; the valid path before it is not
        // salvaged.
        QTest::newRow("number inside") << QByteArray(R"(["/a.axo",3])") << false << QStringList{};
        QTest::newRow("text") << QByteArray("/a.axo") << false << QStringList{};
        QTest::newRow("cut off") << QByteArray(R"(["/a.axo")") << false << QStringList{};
    }

    void handOverMessages()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, valid);
        QFETCH(QStringList, paths);
        const std::optional<QStringList> decoded = HandOverMessage::decode(line);
        QCOMPARE(decoded.has_value(), valid);
        if (valid) {
            QCOMPARE(*decoded, paths);
            // The last byte of an encoded message lies outside the JSON array: with it chopped off
            // the rest still decodes, whereas the "cut off" row, which lacks its bracket, does
            // not.
            QCOMPARE(HandOverMessage::decode(HandOverMessage::encode(paths).chopped(1)), paths);
        }
    }
};

QTEST_GUILESS_MAIN(TestExternalAxoFileQueue)
#include "tst_externalaxofilequeue.moc"
