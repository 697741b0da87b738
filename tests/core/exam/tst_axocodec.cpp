// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestEnvironment.h"

#include "core/app/AppSettings.h"
#include "core/common/Common.h"
#include "core/exam/AesEcbCipher.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/AxoTextStream.h"
#include "core/exam/CodecError.h"
#include "core/exam/EncryptUtils.h"
#include "core/exam/ExamJsonText.h"
#include "core/exam/StrictBase64.h"

#include <QCoroTask>
#include <QtTest>

using nlohmann::ordered_json;
using Level = CodecError::Level;

// The data tables below have a Level column. QTest stores each cell by its metatype and QFETCH
// takes it out by the same type, so the enum has to be registered, and the macro has to stand
// outside the namespaces.
Q_DECLARE_METATYPE(CodecError::Level)

namespace {

const QString examKey = QString::fromLatin1(AppSettings::defaultExamKey);
const QString tokenKey = QString::fromLatin1(AppSettings::defaultTokenKey);

// Builds a cipher that does not touch the key held by EncryptUtils. Tests can therefore check what
// the EncryptUtils functions produced against a second, independent object.
AesEcbCipher cipherFor(const QString &key)
{
    return AesEcbCipher(key.toUtf8());
}

QString sampleDocument()
{
    // Certification lists "b" before "a" and the title holds characters outside ASCII, so a round
    // trip that sorted keys or mixed up encodings would show. The second choice has no IsCorrect,
    // and the coordinates give only some of their fields.
    return QStringLiteral(R"({"ExamTitle":"Cloud Practitioner — Übung","ExamCode":"CLF-C02","Questions":[)"
                          R"({"ID":1,"QuestionType":0,"ChoicesItems":[{"ChoiceLabel":"A","IsCorrect":true},{"ChoiceLabel":"B"}]},)"
                          R"({"ID":2,"QuestionType":3,"ImagesItems":[{"Category":2,"Width":400,"Height":300,)"
                          R"("SelectedCoordinates":[{"PlaceX":1,"PlaceY":2,"ScalePlaceX":3}]}]}],)"
                          R"("UniqueCode":"EX-1","ExamImgs":["q2.jpg"],"Certification":{"b":1,"a":[true]}})");
}

Exam sampleExam()
{
    // ordered_json keeps the keys in the order of the text, which the comparisons of toJson()
    // output depend on.
    return Exam::fromJson(ordered_json::parse(sampleDocument().toStdString()));
}

// Ciphertext that decrypts to exactly these whole blocks, with no padding block added.
QString axoWithPlaintext(const AesEcbCipher &cipher, const QByteArray &blocks)
{
    // blocks must be a multiple of 16 bytes. encryptBytes() then adds one full padding block, so
    // 32 bytes become 48 and chop(16) leaves 32. With any other length the chopped block would
    // hold real data. ECB encrypts each block on its own, so the remaining ones still decrypt.
    QByteArray encrypted = cipher.encryptBytes(blocks);
    encrypted.chop(16); // the added full padding block
    return StrictBase64::encode(encrypted);
}

// Ciphertext whose last decrypted block is the given 16 bytes, whatever they are.
QString axoWithLastBlock(const AesEcbCipher &cipher, const QByteArray &lastBlock)
{
    // The block of 'x' in front is what remains as plain text when lastBlock turns out to be valid
    // padding; fullPaddingBlockAccepted() relies on this.
    return axoWithPlaintext(cipher, QByteArray(16, 'x') + lastBlock);
}

// Returns the level of the CodecError that work throws. Work that succeeds ends in
// std::logic_error instead of a level, so a comparison cannot pass by accident; exceptions of
// other types go through unchanged.
Level failureLevel(const std::function<void()> &work)
{
    try {
        work();
    } catch (const CodecError &error) {
        return error.level();
    }
    throw std::logic_error("no CodecError");
}

// QCoro::waitFor does not pass a coroutine's exception on; this does.
template<typename T>
QCoro::Task<> capture(QCoro::Task<T> task, std::optional<T> &result, std::exception_ptr &error, QEventLoop &loop, bool &done)
{
    // The reference parameters are locals of awaitResult(), which waits in its event loop until
    // quit() is called below. They therefore stay valid while this coroutine is suspended.
    try {
        result = co_await task;
    } catch (...) {
        // Kept for awaitResult() to rethrow. The task of this coroutine is dropped there, so an
        // exception left inside it would be lost.
        error = std::current_exception();
    }
    // Needed as well as quit(): a task that finishes without suspending gets here before the loop
    // has started, where quit() has no effect. Without the flag awaitResult() would then enter a
    // loop that nothing ends.
    done = true;
    loop.quit();
}

// Runs a task to its end from ordinary code and returns its value or throws its exception. It
// needs an application object, because it may spin a local event loop.
template<typename T>
T awaitResult(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    // QCoro starts a task at once and lets it run on after its Task object is gone, so the
    // returned object can be dropped.
    capture(std::move(task), result, error, loop, done);
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    // With no exception stored, the assignment in capture() has been made, so the optional holds a
    // value here.
    return std::move(*result);
}

} // namespace

// Tests the exam text format layer by layer: AES blocks, padding, Base64, piecewise writing, the
// JSON document and finally the coroutine forms. Failures are checked by CodecError level, which
// tells which layer refused the input.
class TestAxoCodec : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The key in EncryptUtils outlives a test. QTest calls init() before each test function
        // and each data row, so none of them sees a key set by the one before; keySelection()
        // starts from this empty state.
        EncryptUtils::reset();
    }

    void aesMatchesKnownVector()
    {
        // FIPS-197 appendix C.1 (AES-128) and C.3 (AES-256).
        const AesEcbCipher aes128(QByteArray::fromHex("000102030405060708090a0b0c0d0e0f"));
        const AesEcbCipher aes256(QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"));
        const QByteArray plain = QByteArray::fromHex("00112233445566778899aabbccddeeff");
        // Only the first block is compared: the 16 input bytes fill a block, so the output has a
        // second one that holds nothing but padding.
        QCOMPARE(aes128.encryptBytes(plain).left(16).toHex(), QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a"));
        QCOMPARE(aes256.encryptBytes(plain).left(16).toHex(), QByteArray("8ea2b7ca516745bfeafc49904b496089"));
    }

    void paddingLength_data()
    {
        // The padding is 1 to 16 bytes long and is never left out, so the length is (plain / 16 +
        // 1) * 16: 15 bytes give 16, while 16 bytes give 32.
        QTest::addColumn<int>("plainLength");
        QTest::addColumn<int>("cipherLength");
        QTest::newRow("empty gets a full block") << 0 << 16;
        QTest::newRow("one byte") << 1 << 16;
        QTest::newRow("fifteen bytes") << 15 << 16;
        QTest::newRow("whole block gets a full padding block") << 16 << 32;
        QTest::newRow("two whole blocks") << 32 << 48;
    }
    void paddingLength()
    {
        QFETCH(int, plainLength);
        QFETCH(int, cipherLength);
        const AesEcbCipher cipher = cipherFor(examKey);
        const QByteArray plain(plainLength, 'a');
        const QByteArray encrypted = cipher.encryptBytes(plain);
        QCOMPARE(encrypted.size(), cipherLength);
        // Decryption has to remove exactly the padding. The row of length 0 must come back as
        // empty text, not as a block of padding bytes.
        QCOMPARE(cipher.decryptBytes(encrypted), plain);
    }

    void textRoundTripsThroughEveryKeySize_data()
    {
        QTest::addColumn<QString>("key");
        // These keys are plain ASCII, so 16 and 24 characters are also 16 and 24 bytes.
        // keySelection() covers keys where the two counts differ.
        QTest::newRow("AES-128") << QStringLiteral("0123456789abcdef");
        QTest::newRow("AES-192") << QStringLiteral("0123456789abcdef01234567");
        QTest::newRow("AES-256") << examKey;
    }
    void textRoundTripsThroughEveryKeySize()
    {
        QFETCH(QString, key);
        EncryptUtils::initAes(key);
        const QString text = QStringLiteral("Grüße, 試験 \"quoted\"\n");
        const QString encrypted = EncryptUtils::encryptAes(text);
        // The strict decoder refuses line breaks, so the encoder must not wrap its lines.
        QVERIFY(!encrypted.contains(QLatin1Char('\n')));
        QCOMPARE(encrypted.size() % 4, 0);
        QCOMPARE(EncryptUtils::decryptAes(encrypted), text);
    }

    void urlSafeAlphabetAccepted()
    {
        const AesEcbCipher cipher = cipherFor(examKey);
        // Long enough that both "+" and "/" occur in the standard form.
        QString text;
        QString encrypted;
        // There is no random part in the encryption, so a given n gives the same text on each run
        // and the search stops at the same place. Without both characters the replacement below
        // would test nothing.
        for (int n = 0; !(encrypted.contains(QLatin1Char('+')) && encrypted.contains(QLatin1Char('/'))); ++n) {
            text = QStringLiteral("sample %1").arg(n).repeated(8);
            encrypted = cipher.encrypt(text);
        }
        QString urlSafe = encrypted;
        urlSafe.replace(QLatin1Char('+'), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('_'));
        QCOMPARE(cipher.decrypt(urlSafe), text);
    }

    void badTextFailsAtItsLevel_data()
    {
        // The layers are tried in a fixed order: Base64, then the length in blocks, then the
        // padding. Each row passes the layers before the one it names, so the level shows where it
        // was stopped.
        QTest::addColumn<QString>("axo");
        QTest::addColumn<Level>("level");
        const AesEcbCipher cipher = cipherFor(examKey);
        // 17 bytes of JSON encrypt to 32 bytes, which are 44 Base64 characters ending in one "=".
        // The rows below cut and extend this text.
        const QString good = cipher.encrypt(QStringLiteral("{\"ExamTitle\":\"x\"}"));
        QString noPadding = good;
        while (noPadding.endsWith(QLatin1Char('=')))
            noPadding.chop(1);
        // Makes sure there was padding to remove; otherwise the "missing padding" row would hold a
        // valid text.
        QVERIFY(noPadding != good);

        QTest::newRow("trailing line break") << good + QLatin1Char('\n') << Level::Base64;
        QTest::newRow("trailing CRLF") << good + QStringLiteral("\r\n") << Level::Base64;
        QTest::newRow("space inside") << good.left(8) + QLatin1Char(' ') + good.mid(8) << Level::Base64;
        QTest::newRow("line break inside") << good.left(4) + QLatin1Char('\n') + good.mid(4) << Level::Base64;
        // One character is replaced, not added, so the length stays 44 and only the alphabet check
        // can refuse it.
        QTest::newRow("stray character") << good.left(8) + QLatin1Char('*') + good.mid(9) << Level::Base64;
        QTest::newRow("non-ASCII character") << good.left(8) + QChar(0x00e9) + good.mid(9) << Level::Base64;
        // Its low byte is "A": only the whole character may count.
        QTest::newRow("character above U+00FF") << good.left(8) + QChar(0x0141) + good.mid(9) << Level::Base64;
        QTest::newRow("missing padding") << noPadding << Level::Base64;
        QTest::newRow("extra padding") << good + QStringLiteral("====") << Level::Base64;
        // 44 + 4 = 48 characters is still a multiple of 4, so the place of the padding has to be
        // checked, not just the length.
        QTest::newRow("padding inside") << good.left(4) + QStringLiteral("====") + good.mid(4) << Level::Base64;
        QTest::newRow("one lone character") << QStringLiteral("QUJD=") << Level::Base64;
        // Empty text is valid Base64 for zero bytes. It fails one layer later, because even an
        // empty plain text encrypts to 16 bytes.
        QTest::newRow("empty text") << QString() << Level::Cipher;
        QTest::newRow("not whole blocks") << StrictBase64::encode(QByteArray(15, 'a')) << Level::Cipher;
        QTest::newRow("block and a bit") << StrictBase64::encode(QByteArray(17, 'a')) << Level::Cipher;
        // A padding length of 0 is outside 1 to 16. Taking it as "nothing to remove" would accept
        // text that no encryption produces.
        QTest::newRow("padding byte zero") << axoWithLastBlock(cipher, QByteArray(15, 'a') + '\0') << Level::Padding;
        QTest::newRow("padding byte above 16") << axoWithLastBlock(cipher, QByteArray(15, 'a') + char(17)) << Level::Padding;
        // 17 bytes that all hold 17: only the check against the block size refuses it.
        QTest::newRow("padding length above the block size, bytes agree")
            << axoWithPlaintext(cipher, QByteArray(32, char(0x11))) << Level::Padding;
        QTest::newRow("padding bytes disagree")
            << axoWithLastBlock(cipher, QByteArray(12, 'a') + QByteArray::fromHex("03040404")) << Level::Padding;
        QTest::newRow("full padding block with one wrong byte")
            << axoWithLastBlock(cipher, QByteArray(15, char(16)) + char(15)) << Level::Padding;
    }
    void badTextFailsAtItsLevel()
    {
        QFETCH(QString, axo);
        QFETCH(Level, level);
        EncryptUtils::initAes(examKey);
        // The same text goes through the stored key here and through an explicit cipher in the
        // next line; both ways must report the same level.
        QCOMPARE(failureLevel([&] { EncryptUtils::decryptAes(axo); }), level);
        QCOMPARE(failureLevel([&] { AxoHandle::jsonDecode(cipherFor(examKey), axo); }), level);
    }

    // A text handed over in pieces of any size, each written as far as it makes whole groups,
    // comes out as the text encrypted whole; a device that refuses the bytes is reported.
    void textInPiecesIsTheWholeText_data()
    {
        // A group is 48 bytes, a multiple of both the 16-byte AES block and the 3-byte Base64
        // unit. It becomes 64 characters without "=", so encoded groups can be joined; 47, 48 and
        // 49 lie around that border.
        QTest::addColumn<QList<int>>("pieces");
        QTest::newRow("nothing") << QList<int>{};
        QTest::newRow("less than a group") << QList<int>{47};
        QTest::newRow("exactly a group") << QList<int>{48};
        QTest::newRow("a group and a byte") << QList<int>{49};
        QTest::newRow("bytes one by one") << QList<int>(100, 1);
        QTest::newRow("uneven pieces") << QList<int>{5, 48, 0, 95, 1, 1000, 17, 3};
    }
    void textInPiecesIsTheWholeText()
    {
        QFETCH(QList<int>, pieces);
        const AesEcbCipher cipher = cipherFor(examKey);
        QByteArray whole;
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        AxoTextStream stream(cipher, out);
        QByteArray pending;
        for (const int size : pieces) {
            QByteArray piece(size, Qt::Uninitialized);
            for (int i = 0; i < size; ++i)
                piece[i] = char((whole.size() + i) * 37 & 0xFF);
            whole += piece;
            pending += piece;
            // write() takes the whole groups out of pending and leaves the rest for the next
            // round: with 49 bytes, 48 are written and 1 stays.
            QVERIFY(stream.write(pending));
            QVERIFY(pending.size() < 48);
        }
        // finish() writes what is left together with the padding. It is needed even when pending
        // is empty, since the padding block is still missing then.
        QVERIFY(stream.finish(pending));
        QVERIFY(pending.isEmpty());
        QCOMPARE(out.data(), StrictBase64::encode(cipher.encryptBytes(whole)).toLatin1());

        QBuffer refusing;
        refusing.open(QIODevice::ReadOnly);
        AxoTextStream failing(cipher, refusing);
        // In the row "nothing" this is empty, yet finish() must still fail, because there is a
        // padding block to write and the buffer is open for reading only.
        QByteArray text = whole;
        QVERIFY(!failing.finish(text));
    }

    void base64RoundTripsEveryLength()
    {
        // Consecutive lengths cover the three remainders of a division by 3, and so the endings
        // with no, one and two "=".
        for (int length = 0; length <= 70; ++length) {
            QByteArray bytes(length, Qt::Uninitialized);
            for (int i = 0; i < length; ++i)
                bytes[i] = char((i * 97 + length * 31) & 0xFF);
            const QString text = StrictBase64::encode(bytes);
            // Qt's own encoder serves as the reference for alphabet and padding, so a fault shared
            // by encode() and decode() would still show.
            QCOMPARE(text, QString::fromLatin1(bytes.toBase64()));
            QCOMPARE(StrictBase64::decode(text), bytes);
            // Appended to what a reader in pieces has already decoded.
            QByteArray appended("kept");
            StrictBase64::decodeAppending(text.toLatin1(), appended);
            QCOMPARE(appended, QByteArray("kept") + bytes);
        }
    }

    // A piece that does not decode leaves what was decoded before it as it was.
    void failedAppendLeavesTheBytesBefore_data()
    {
        QTest::addColumn<QByteArray>("piece");
        // The first two groups decode to "ABCDEF" before the "!" in the third is reached. A
        // decoder that appended as it went would leave those six bytes behind.
        QTest::newRow("character outside the alphabet late") << QByteArray("QUJDREVGQU!A");
        QTest::newRow("byte outside ASCII") << QByteArray("QUJD\xc3\xa9RA");
        // "QQ==" is a complete ending by itself, but more text follows it. The total of 8
        // characters is a multiple of 4, so the length does not give it away.
        QTest::newRow("padding inside") << QByteArray("QQ==QUJD");
        QTest::newRow("not whole groups") << QByteArray("QUJDR");
    }
    void failedAppendLeavesTheBytesBefore()
    {
        QFETCH(QByteArray, piece);
        QByteArray out("before");
        QVERIFY_THROWS_EXCEPTION(CodecError, StrictBase64::decodeAppending(piece, out));
        QCOMPARE(out, QByteArray("before"));
    }

    void fullPaddingBlockAccepted()
    {
        const AesEcbCipher cipher = cipherFor(examKey);
        const QString axo = axoWithLastBlock(cipher, QByteArray(16, char(16)));
        QCOMPARE(cipher.decrypt(axo), QString(16, QLatin1Char('x')));
    }

    void keySelection()
    {
        QCOMPARE(EncryptUtils::currentKey(), std::nullopt);
        QCOMPARE(failureLevel([] { EncryptUtils::encryptAes(QStringLiteral("x")); }), Level::NoKey);
        // "AAAA" decodes to 3 bytes, which is not a whole block. NoKey instead of Cipher shows
        // that the missing key is reported first.
        QCOMPARE(failureLevel([] { EncryptUtils::decryptAes(QStringLiteral("AAAA")); }), Level::NoKey);

        EncryptUtils::initAes(QStringLiteral("0123456789abcdefghij")); // 20 characters: ignored
        QCOMPARE(EncryptUtils::currentKey(), std::nullopt);

        EncryptUtils::initAes(examKey);
        // A key of a refused length leaves the earlier key in place; it does not clear it.
        EncryptUtils::initAes(QStringLiteral("0123456789abcdefghij"));
        QCOMPARE(EncryptUtils::currentKey(), std::optional<QByteArray>(examKey.toUtf8()));
        const QString encrypted = EncryptUtils::encryptAes(QStringLiteral("kept"));
        QCOMPARE(cipherFor(examKey).decrypt(encrypted), QStringLiteral("kept"));

        // 16 characters, 32 bytes in UTF-8: accepted, and then every operation fails.
        EncryptUtils::initAes(QString(16, QChar(0x00e9)));
        // initAes() goes by the number of characters but keeps the UTF-8 bytes: 16 characters of
        // two bytes each are stored as 32 bytes.
        QCOMPARE(EncryptUtils::currentKey()->size(), 32);
        EncryptUtils::initAes(QString(32, QChar(0x00e9)));
        QCOMPARE(EncryptUtils::currentKey()->size(), 64);
        // 64 bytes is no AES key size. initAes() gives no sign of that; the error comes with the
        // first use of the key.
        QCOMPARE(failureLevel([] { EncryptUtils::encryptAes(QStringLiteral("x")); }), Level::KeyLength);
        QCOMPARE(failureLevel([&] { EncryptUtils::decryptAes(encrypted); }), Level::KeyLength);
    }

    void examRoundTrip()
    {
        const AesEcbCipher cipher = cipherFor(examKey);
        const Exam exam = sampleExam();
        const QString axo = AxoHandle::jsonEncode(cipher, exam);
        QCOMPARE(AxoHandle::jsonDecode(cipher, axo).toJson(), exam.toJson());
        // The text inside is the compact JSON of toJson().
        QCOMPARE(cipher.decrypt(axo).toUtf8(), AxoHandle::examJsonText(exam));
    }

    void emptyExamDecodesToEightKeys()
    {
        const AesEcbCipher cipher = cipherFor(examKey);
        const ordered_json json = ordered_json::parse(cipher.decrypt(AxoHandle::jsonEncode(cipher, Exam())).toStdString());
        // An exam without questions is written without the "Questions" key, while an empty
        // ExamImgs is written as an empty list.
        QCOMPARE(json.size(), size_t(8));
        QVERIFY(!json.contains("Questions"));
        QCOMPARE(json.at("ExamImgs"), ordered_json::array());
    }

    void compactJsonEscaping()
    {
        ordered_json value = ordered_json::object();
        value["t"] = "é 試 / \" \\ \n\t\x01\x7f";
        QCOMPARE(QString::fromStdString(ExamJsonText::compact(value)),
                 QString::fromUtf8("{\"t\":\"é 試 / \\\" \\\\ \\n\\t\\u0001\x7f\"}"));
    }

    void documentFailuresAtTheirLevel_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<Level>("level");
        QTest::newRow("array") << QByteArray("[{\"ExamTitle\":\"x\"}]") << Level::NotObject;
        QTest::newRow("string") << QByteArray("\"exam\"") << Level::NotObject;
        QTest::newRow("not JSON") << QByteArray("{\"ExamTitle\":") << Level::Json;
        QTest::newRow("trailing garbage") << QByteArray("{} x") << Level::Json;
        QTest::newRow("plain text") << QByteArray("hello") << Level::Json;
        QTest::newRow("number beyond a double") << QByteArray("{\"Certification\":1e400}") << Level::Json;
        QTest::newRow("nested too deep") << QByteArray("{\"Certification\":") + QByteArray(100000, '[') << Level::Json;
        QTest::newRow("wrong field type") << QByteArray("{\"Questions\":[{\"ID\":2.0}]}") << Level::Document;
        QTest::newRow("entry not an object") << QByteArray("{\"Questions\":[1]}") << Level::Document;
    }
    void documentFailuresAtTheirLevel()
    {
        QFETCH(QByteArray, plain);
        QFETCH(Level, level);
        const AesEcbCipher cipher = cipherFor(examKey);
        // The bytes are encrypted properly, so Base64, block length and padding all pass and only
        // the document can fail. Bad syntax gives Json, another top-level type NotObject, and a
        // wrong field type Document.
        const QString axo = StrictBase64::encode(cipher.encryptBytes(plain));
        QCOMPARE(failureLevel([&] { AxoHandle::jsonDecode(cipher, axo); }), level);
    }

    void invalidUtf8BecomesReplacementCharacter()
    {
        const AesEcbCipher cipher = cipherFor(examKey);
        // The literal is split because "\xffb" would be read as one longer hexadecimal escape.
        const QByteArray plain = QByteArray("{\"ExamTitle\":\"a\xff") + "b\"}";
        const QString axo = StrictBase64::encode(cipher.encryptBytes(plain));
        QCOMPARE(cipher.decrypt(axo), QStringLiteral("{\"ExamTitle\":\"a\uFFFDb\"}"));
        QCOMPARE(*AxoHandle::jsonDecode(cipher, axo).ExamTitle, QStringLiteral("a\uFFFDb"));
    }

    void tokenKeyTextFailsWithExamKey()
    {
        const QString axo = AxoHandle::jsonEncode(cipherFor(tokenKey), sampleExam());
        const Level level = failureLevel([&] { AxoHandle::jsonDecode(cipherFor(examKey), axo); });
        // The wrong key turns the last block into noise, which seldom ends in valid padding. A
        // last byte of 1 would be enough to pass, though, and the noise would then fail as JSON,
        // so both levels are right.
        QVERIFY(level == Level::Padding || level == Level::Json);
    }

    void asyncFormsTakeTheKeyAtTheCall()
    {
        EncryptUtils::initAes(examKey);
        // The task has to take its key during this call, not when it is awaited. Otherwise a key
        // change in between would produce text that the caller cannot decrypt.
        QCoro::Task<QString> encoding = AxoHandle::jsonEncodeAXO(sampleExam());
        EncryptUtils::initAes(tokenKey); // too late to matter
        const QString axo = awaitResult(std::move(encoding));
        QCOMPARE(cipherFor(examKey).decrypt(axo).toUtf8(), AxoHandle::examJsonText(sampleExam()));

        EncryptUtils::initAes(examKey);
        QCoro::Task<Exam> decoding = AxoHandle::jsonDecodeAXO(axo);
        EncryptUtils::initAes(tokenKey);
        QCOMPARE(awaitResult(std::move(decoding)).toJson(), sampleExam().toJson());

        EncryptUtils::initAes(examKey);
        const QString text = awaitResult(AxoHandle::encodeAXO(QStringLiteral("plain")));
        QCOMPARE(awaitResult(AxoHandle::decodeAXO(text)), QStringLiteral("plain"));
    }

    void asyncFailureReachesTheCaller()
    {
        EncryptUtils::initAes(examKey);
        try {
            // Passes only if the exception gets out of the coroutine and through awaitResult(); it
            // is caught here as the original CodecError with its level.
            awaitResult(AxoHandle::jsonDecodeAXO(QStringLiteral("not base64!")));
            QFAIL("decoding should fail");
        } catch (const CodecError &error) {
            QCOMPARE(error.level(), Level::Base64);
        }
        EncryptUtils::reset();
        try {
            awaitResult(AxoHandle::decodeAXO(QStringLiteral("AAAA")));
            QFAIL("decoding should fail");
        } catch (const CodecError &error) {
            QCOMPARE(error.level(), Level::NoKey);
        }
    }

    void encodeTokenUsesTheTokenKeySetting()
    {
        TestEnvironment environment;
        const QString password = QStringLiteral("c2VjcmV0"); // Base64 of the password's UTF-8
        EncryptUtils::initAes(examKey);
        const QString token = Common::EncodeToken(password);
        // The token holds the Base64 text just as it was passed in; EncodeToken() does not decode
        // it first.
        QCOMPARE(cipherFor(tokenKey).decrypt(token), password);
        // EncodeToken() leaves the token key behind as the current key. Code that works with exams
        // after it has to call initAes() again.
        QCOMPARE(EncryptUtils::currentKey(), std::optional<QByteArray>(tokenKey.toUtf8()));

        const QString otherKey = QStringLiteral("ZYXWVUTSRQPONMLKJIHGFEDCBA987654");
        // The setting is read at each call, so the new key counts at once. It has 32 characters;
        // initAes() ignores keys of unsuitable length.
        environment.setVariable("QUIZMERE_TOKEN_KEY", otherKey);
        QCOMPARE(cipherFor(otherKey).decrypt(Common::EncodeToken(password)), password);
    }
};

// Creates a QCoreApplication, which the event loop in awaitResult() needs, without requiring a
// display.
QTEST_GUILESS_MAIN(TestAxoCodec)
#include "tst_axocodec.moc"
