// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes a generated exam of about 10 MB of AXO text into an Exam and encodes it back, and
// times `openssl enc -d -aes-256-ecb -a -A` decrypting the same text in the same run. Then the
// whole processes: `quizmere-cli check` and `unpack` on the same file beside that openssl
// command, each with its wall time and peak memory, and the same on a document of 3,600 short
// questions (about 7.7 MB), where the reading of many small records counts most.
//   bench_codec [MEGABYTES [OTHER_CLI]]   (default 10; OTHER_CLI: another build of quizmere-cli
//                                          timed in the same run)
// Each figure is the best of several rounds. Build with -DCMAKE_BUILD_TYPE=Release.
#include "BenchProcess.h"
#include "BenchTiming.h"

#include "core/app/AppSettings.h"
#include "core/exam/AesEcbCipher.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/ExamJsonText.h"
#include "core/exam/StrictBase64.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "core/exam/ExamJsonWriter.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Used both for the timings inside this process and for the whole-process runs, so the two kinds
// of figure rest on equally many tries.
constexpr int rounds = 5;

ChoicesItems choice(const QString &label, const QString &text, bool correct)
{
    ChoicesItems c;
    c.ChoiceLabel = label;
    c.ChoiceText = text;
    c.IsCorrect = correct;
    c.showLabel = label;
    return c;
}

// Makes a fixed 140 by 44 box and derives its relative position and size from a 600 by 320
// picture, the Width and Height that generatedExam sets. With x = 430 and y = 260, the largest
// values used there, the box ends at 570 and 304, still inside the picture.
Coordinate area(const QString &label, qint64 x, qint64 y)
{
    Coordinate c;
    c.Label = label;
    c.PlaceX = x;
    c.PlaceY = y;
    c.SizeWidth = 140;
    c.SizeHeight = 44;
    c.ScalePlaceX = double(x) / 600;
    c.ScalePlaceY = double(y) / 320;
    c.ScaleSizeWidth = 140.0 / 600;
    c.ScaleSizeHeight = 44.0 / 320;
    return c;
}

Exam emptyExam(const QString &title, const QString &code, const QString &uniqueCode)
{
    Exam exam;
    exam.ExamTitle = title;
    exam.ExamCode = code;
    exam.ExamVersion = QStringLiteral("1.0");
    exam.UniqueCode = uniqueCode;
    return exam;
}

// A question of each kind in turn, with texts of realistic length (some outside ASCII).
Exam generatedExam(qsizetype targetJsonBytes)
{
    Exam exam = emptyExam(QStringLiteral("Generated benchmark exam"), QStringLiteral("BENCH-1"), QStringLiteral("bench-codec"));
    const QString filler = QStringLiteral("A company runs its web shop on virtual machines in two regions — "
                                          "Zürich and Tōkyō — and wants to lower its costs without losing availability. ");
    qsizetype bytes = 0;
    for (qint64 id = 1; bytes < targetJsonBytes; ++id) {
        auto q = std::make_shared<Questions>();
        q->ID = id;
        q->QuestionType = id % 5;
        q->Ask = filler.repeated(2) + QStringLiteral("Question %1?").arg(id);
        q->AskHtml = filler + QStringLiteral("<br/><img src=\"[HTTPPATH]q%1.jpg\" /><br/>Question %1?").arg(id);
        q->Explanation = filler.repeated(3);
        q->AnswerContentHtml = QStringLiteral("B<br/>") + filler;
        q->uniqueCode = exam.UniqueCode;
        if (*q->QuestionType <= 1) {
            for (int i = 0; i < 5; ++i)
                q->ChoicesItems.append(choice(QString(QChar(u'A' + i)), filler.left(60 + i * 10), i == 1 || (i == 3 && *q->QuestionType == 1)));
        } else if (*q->QuestionType <= 3) {
            ImagesItems image;
            image.Category = 2;
            image.PictureName = QStringLiteral("q%1.jpg").arg(id);
            image.Width = 600;
            image.Height = 320;
            for (int i = 0; i < 6; ++i) {
                image.SelectedCoordinates.append(area(QStringLiteral("Label %1").arg(i / 2), 20, 60 + 40 * i));
                image.PlacedCoordinates.append(area(QStringLiteral("Label %1").arg(i / 2), 430, 60 + 40 * i));
            }
            q->ImagesItems.append(image);
            exam.ExamImgs.append(*image.PictureName);
        }
        bytes += qsizetype(q->toJson().dump().size());
        exam.Questions.append(q);
    }
    return exam;
}

// The shape of a question bank turned exam: many short questions, each a long text, an
// explanation and four choices (3,600 of them make a file of about 7.8 MB).
Exam manySmallQuestions(int count)
{
    Exam exam =
        emptyExam(QStringLiteral("Generated bank of small questions"), QStringLiteral("BENCH-2"), QStringLiteral("bench-codec-small"));
    const QString sentence = QStringLiteral("A company in Zürich stores its invoices in object storage and must keep "
                                            "them for ten years at the lowest cost — retrieval within a day. ");
    for (qint64 id = 1; id <= count; ++id) {
        auto q = std::make_shared<Questions>();
        q->ID = id;
        q->QuestionType = id % 10 == 0 ? Questions::multipleChoice : Questions::singleChoice;
        q->Ask = sentence.repeated(3) + QStringLiteral("Which storage class should it choose (%1)?").arg(id);
        q->Explanation = sentence.repeated(2);
        q->uniqueCode = exam.UniqueCode;
        for (int i = 0; i < 4; ++i)
            q->ChoicesItems.append(choice(QString(QChar(u'A' + i)), sentence.left(40 + i * 8), i == 2 || (i == 0 && id % 10 == 0)));
        exam.Questions.append(q);
    }
    return exam;
}

double bestSeconds(const std::function<void()> &work)
{
    return BenchTiming::bestMilliseconds(rounds, work) / 1e3;
}

using ProcessRun = BenchProcess::Run;

ProcessRun bestRun(const QStringList &command, const QString &outputPath)
{
    return BenchProcess::bestRun(rounds, command, outputPath);
}

bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toLatin1()) != text.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// quizmere-cli check and unpack on the file as whole processes beside openssl decrypting it:
// wall time and peak memory above each program's start-up.
// With `other`, that build of quizmere-cli (an earlier one, say) runs the same commands in the
// same run.
bool wholeProcesses(const QString &axoPath, const QByteArray &key, const QTemporaryDir &dir, const QString &other)
{
    const QString cli = QStringLiteral(QUIZMERE_CLI_PATH);
    const QString sink = dir.filePath(QStringLiteral("out"));
    const double fileMB = double(QFileInfo(axoPath).size()) / (1024.0 * 1024.0);
    const ProcessRun opensslRun = bestRun({QStringLiteral("openssl"), QStringLiteral("enc"), QStringLiteral("-d"),
                                           QStringLiteral("-aes-256-ecb"), QStringLiteral("-a"), QStringLiteral("-A"),
                                           QStringLiteral("-K"), QString::fromLatin1(key.toHex()),
                                           QStringLiteral("-in"), axoPath},
                                          sink);
    const ProcessRun checkRun = bestRun({cli, QStringLiteral("check"), axoPath}, sink);
    const ProcessRun unpackRun = bestRun({cli, QStringLiteral("unpack"), axoPath, QStringLiteral("-o"),
                                          dir.filePath(QStringLiteral("unpacked.json"))},
                                         sink);
    // Each program's own start-up memory, from a run that reads no file.
    const ProcessRun opensslStart = bestRun({QStringLiteral("openssl"), QStringLiteral("version")}, sink);
    const ProcessRun cliStart = bestRun({cli, QStringLiteral("--version")}, sink);
    std::printf("whole processes on the %.1f MiB file (wall time, peak memory; start-up memory: openssl %.1f MiB, "
                "quizmere-cli %.1f MiB):\n",
                fileMB, opensslStart.peakMB, cliStart.peakMB);
    const auto line = [&](const char *name, const ProcessRun &run, const ProcessRun &start) {
        if (!run.ok || !start.ok) {
            std::printf("  %-22s failed\n", name);
            return;
        }
        const double above = run.peakMB - start.peakMB;
        std::printf("  %-22s %7.1f ms  %6.1f MiB, %6.1f MiB above start-up  time %5.2f x openssl, memory above start-up "
                    "%4.2f x file\n",
                    name, run.seconds * 1e3, run.peakMB, above, run.seconds / opensslRun.seconds, above / fileMB);
    };
    line("openssl enc -d", opensslRun, opensslStart);
    line("quizmere-cli check", checkRun, cliStart);
    line("quizmere-cli unpack", unpackRun, cliStart);
    if (!other.isEmpty()) {
        const ProcessRun otherCheck = bestRun({other, QStringLiteral("check"), axoPath}, sink);
        const ProcessRun otherUnpack = bestRun({other, QStringLiteral("unpack"), axoPath, QStringLiteral("-o"),
                                                dir.filePath(QStringLiteral("unpacked.json"))},
                                               sink);
        const ProcessRun otherStart = bestRun({other, QStringLiteral("--version")}, sink);
        line("other build's check", otherCheck, otherStart);
        line("other build's unpack", otherUnpack, otherStart);
    }
    std::printf("  (targets: at most 2 x openssl's time, memory above start-up at most 2 x the file's size)\n");
    return opensslRun.ok && checkRun.ok && unpackRun.ok && opensslStart.ok && cliStart.ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const double megabytes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 10.0;
    const QString otherCli = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // The benchmark uses the built-in exam key; nothing is read from the settings.
    const QByteArray key = QByteArray(AppSettings::defaultExamKey);
    const AesEcbCipher cipher(key);

    // AXO text is 4/3 of the JSON (Base64), so aim the JSON at three quarters of the size.
    const Exam exam = generatedExam(qsizetype(megabytes * 1e6 * 3 / 4));
    const QString axo = AxoHandle::jsonEncode(cipher, exam);
    const double axoMB = double(axo.size()) / 1e6;

    QTemporaryDir dir;
    const QString axoPath = dir.filePath(QStringLiteral("bench.axo"));
    if (!writeText(axoPath, axo))
        return 1;

    qsizetype decodedQuestions = 0;
    const double decode = bestSeconds([&] { decodedQuestions = AxoHandle::jsonDecode(cipher, axo).Questions.size(); });
    const Exam decoded = AxoHandle::jsonDecode(cipher, axo);
    qsizetype encodedSize = 0;
    const double encode = bestSeconds([&] { encodedSize = AxoHandle::jsonEncode(cipher, decoded).size(); });
    if (decodedQuestions != exam.Questions.size() || encodedSize != axo.size()) {
        std::fprintf(stderr, "round trip changed the document\n");
        return 1;
    }

    bool opensslOk = true;
    const double openssl = bestSeconds([&] {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral("openssl"),
                      {QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-256-ecb"), QStringLiteral("-a"),
                       QStringLiteral("-A"), QStringLiteral("-K"), QString::fromLatin1(key.toHex()),
                       QStringLiteral("-in"), axoPath});
        opensslOk = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    });

    std::printf("AXO text:        %.2f MB, %lld questions\n", axoMB, static_cast<long long>(exam.Questions.size()));
    std::printf("decode to Exam:  %8.1f ms  %7.1f MB/s\n", decode * 1e3, axoMB / decode);
    std::printf("encode to AXO:   %8.1f ms  %7.1f MB/s\n", encode * 1e3, axoMB / encode);
    if (!opensslOk) {
        std::printf("openssl enc -d:  failed (is openssl installed?)\n");
        return 1;
    }
    std::printf("openssl enc -d:  %8.1f ms  %7.1f MB/s (process included)\n", openssl * 1e3, axoMB / openssl);
    // Where the decoding time goes.
    QByteArray cipherBytes, plain;
    nlohmann::ordered_json document;
    const double base64 = bestSeconds([&] { cipherBytes = StrictBase64::decode(axo); });
    const double aes = bestSeconds([&] { plain = cipher.decryptBytes(cipherBytes); });
    const double direct = bestSeconds([&] { decodedQuestions = AxoHandle::examFromJsonText(plain).Questions.size(); });
    std::printf("  of which Base64 %.1f ms, AES %.1f ms, JSON to records %.1f ms\n", base64 * 1e3, aes * 1e3, direct * 1e3);
    // The full parser and the record reading over its tree, the road taken by documents the
    // direct reader leaves to it (errors included).
    const double parse = bestSeconds([&] { document = ExamJsonText::parse(plain); });
    const double records = bestSeconds([&] { decodedQuestions = AxoHandle::examFromDocument(document).Questions.size(); });
    std::printf("  full parser: JSON parse %.1f ms, records %.1f ms\n", parse * 1e3, records * 1e3);
    std::printf("decode / openssl: %.2f (target: at most 3)\n", decode / openssl);

    // Where the encoding time goes.
    QByteArray jsonText, encrypted;
    const double writer = bestSeconds([&] { jsonText = ExamJsonWriter::compact(decoded); });
    const double aesEncrypt = bestSeconds([&] { encrypted = cipher.encryptBytes(jsonText); });
    const double base64Encode = bestSeconds([&] { encodedSize = StrictBase64::encode(encrypted).size(); });
    std::printf("  encoding: JSON writer %.1f ms, AES %.1f ms, Base64 %.1f ms; encode / decode %.2f (target: at most 2)\n",
                writer * 1e3, aesEncrypt * 1e3, base64Encode * 1e3, encode / decode);

    // Whole processes on the same file, then on a document of many small questions. The CLI
    // gets the built-in key and no settings file.
    qunsetenv("QUIZMERE_EXAM_KEY");
    qputenv("QUIZMERE_CONFIG", dir.filePath(QStringLiteral("none.conf")).toLocal8Bit());
    bool ok = wholeProcesses(axoPath, key, dir, otherCli);

    const Exam small = manySmallQuestions(3600);
    const QString smallPath = dir.filePath(QStringLiteral("small-questions.axo"));
    if (!writeText(smallPath, AxoHandle::jsonEncode(cipher, small)))
        return 1;
    std::printf("\n%lld short questions, each with a long text, an explanation and four choices:\n",
                static_cast<long long>(small.Questions.size()));
    ok = wholeProcesses(smallPath, key, dir, otherCli) && ok;
    return ok ? 0 : 1;
}
