// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a generated GIFT bank and a generated Moodle XML bank of about 50 MB each, as whole
// processes (bench_bankread_probe: the reading alone; quizmere-cli pack: reading, building,
// encrypting and writing the exam), beside `xmllint --noout` on the XML bank in the same run:
// wall time and peak memory, and the peak beside the file's size.
//   bench_bankread [MEGABYTES [PROBE [CLI]]]   (default 50; PROBE, CLI: the bench_bankread_probe
//                                              and quizmere-cli of another build, such as an
//                                              older one, timed in the same run)
// Each time is the best of several rounds. Build with -DCMAKE_BUILD_TYPE=Release.
#include "BenchProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Every command in the program is run this many times, the xmllint reference included, so each
// ratio compares the best of equally many runs.
constexpr int rounds = 3;

// Questions of every kind a bank holds, over and over: single and multiple choice (with weights
// and feedback), true/false, HTML with markup and entities, and now and then a matching one.
QByteArray giftBank(qsizetype bytes)
{
    QByteArray out = "// generated\n$CATEGORY: $course$/top/Bench/Generated\n\n";
    for (int i = 0; out.size() < bytes; ++i) {
        const QByteArray n = QByteArray::number(i);
        switch (i % 5) {
        case 0:
            out += "::Port " + n + "::Which port does service " + n + " use? {\n  =443 # right\n  ~80 # no\n  ~22\n  ####It listens on 443.\n}\n\n";
            break;
        case 1:
            // The doubled backslash puts a backslash and an n into the bank, GIFT's own escape for
            // a line break, rather than a real newline. The two right answers weigh 50 each and
            // add up to 100, while the wrong one takes 100 away.
            out += "::Ranges " + n + "::Which two ranges are private in case " + n + "?\\nChoose two. {\n  ~%50%10.0.0.0/8\n  ~%-100%8.8.8.0/24\n"
                   "  ~%50%172.16.0.0/12\n}\n\n";
            break;
        case 2:
            out += "Telnet " + n + " encrypts its traffic.{FALSE####Telnet sends everything in clear text.}\n\n";
            break;
        case 3:
            out += "::HTML " + n + "::[html]<p>Which protocol is <b>connectionless</b> &amp; fast?</p><p>Pick one of " + n + ".</p> {\n"
                   "  =UDP\n  ~TCP\n  ~%50%QUIC\n}\n\n";
            break;
        default:
            // Of the numbers that land here (4, 9, 14 and so on), only 4, 104, 204 and so on make
            // a matching question, which is one in a hundred of the whole bank. The others put the
            // answers in the middle of the sentence, the missing-word form.
            out += i % 100 == 4 ? "::Match " + n + "::Match the ports. {\n  =HTTPS -> 443\n  =SSH -> 22\n  = -> 25\n}\n\n"
                                : "The {~hub =switch ~repeater} learns MAC addresses in network " + n + ".\n\n";
        }
    }
    return out;
}

// Works to the same size rule as giftBank, but the closing tag comes on top after the loop, as the
// document must be well formed for xmllint to accept it.
QByteArray xmlBank(qsizetype bytes)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n  <question type=\"category\">\n    <category>\n"
                     "      <text>$course$/top/Bench/Generated</text>\n    </category>\n  </question>\n";
    for (int i = 0; out.size() < bytes; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Numbers 2, 5, 8 and so on become true/false questions, so there are two multiple choice
        // questions to each of them.
        if (i % 3 == 2) {
            out += "  <question type=\"truefalse\">\n    <name><text>Telnet " + n + "</text></name>\n"
                   "    <questiontext format=\"moodle_auto_format\"><text>Telnet encrypts\nits traffic (" + n + ").</text></questiontext>\n"
                   "    <generalfeedback format=\"html\"><text>Clear text.</text></generalfeedback>\n"
                   "    <answer fraction=\"0\" format=\"moodle_auto_format\"><text>true</text></answer>\n"
                   "    <answer fraction=\"100\" format=\"moodle_auto_format\"><text>false</text></answer>\n  </question>\n";
            continue;
        }
        // The HTML sits in CDATA sections because its tags are meant as text and because XML
        // itself does not define the nbsp entity; outside CDATA, xmllint would report an error and
        // the reference run would fail.
        out += "  <question type=\"multichoice\">\n    <name><text>Question " + n + "</text></name>\n"
               "    <questiontext format=\"html\"><text><![CDATA[<p dir=\"ltr\">Which port does <b>service " + n +
               "</b> use?</p><p>Pick&nbsp;one.</p>]]></text></questiontext>\n"
               "    <generalfeedback format=\"html\"><text><![CDATA[<p>It listens on port <b>443</b>.</p>]]></text></generalfeedback>\n"
               "    <defaultgrade>1.0000000</defaultgrade>\n    <penalty>0.3333333</penalty>\n    <hidden>0</hidden>\n"
               "    <single>true</single>\n    <shuffleanswers>true</shuffleanswers>\n    <answernumbering>abc</answernumbering>\n"
               "    <answer fraction=\"100\" format=\"html\"><text><![CDATA[<p>443</p>]]></text>"
               "<feedback format=\"html\"><text>Right.</text></feedback></answer>\n"
               "    <answer fraction=\"0\" format=\"html\"><text>80</text></answer>\n"
               "    <answer fraction=\"50\" format=\"html\"><text>8443</text></answer>\n"
               "    <answer fraction=\"0\" format=\"html\"><text>22</text></answer>\n  </question>\n";
    }
    return out + "</quiz>\n";
}

// Prints one row of the table. The reference must be a successful run, since its time is the
// divisor: 1.2 s beside a reference of 0.4 s prints as 3.00 x, and a peak of 150 MB for a 50 MB
// file also as 3.00 x.
void line(const char *what, const BenchProcess::Run &run, const BenchProcess::Run &reference, double fileMB)
{
    // A failed run has no figures worth dividing, so it gets a row saying so and the rows after it
    // are still measured.
    if (!run.ok) {
        std::printf("%-44s failed\n", what);
        return;
    }
    std::printf("%-44s %8.3f s %8.1f MB peak   %5.2f x the reference's time, peak %5.2f x the file\n", what, run.seconds, run.peakMB,
                run.seconds / reference.seconds, run.peakMB / fileMB);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Fractions are accepted, so 0.5 gives banks of about 524,288 bytes. Text that is no number
    // converts to 0, which leaves banks without questions.
    const double megabytes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 50.0;
    const auto size = qsizetype(megabytes * 1024 * 1024);
    // The directory and all files in it are removed when main returns, on the early returns too.
    QTemporaryDir dir;
    const QString gift = dir.filePath(QStringLiteral("bank.gift"));
    const QString xml = dir.filePath(QStringLiteral("bank.xml"));
    const QString sink = dir.filePath(QStringLiteral("out"));
    // Both banks are built in memory before the first is written, and are released when the loop
    // ends, before any process is timed. Each QFile closes at the end of its turn, so the data is
    // flushed before the sizes are read below.
    for (const auto &[path, bytes] : {std::pair(gift, giftBank(size)), std::pair(xml, xmlBank(size))}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    // The real sizes on disk, a little above the requested one, are what the peaks are divided by.
    const double giftMB = double(QFile(gift).size()) / (1024 * 1024);
    const double xmlMB = double(QFile(xml).size()) / (1024 * 1024);
    std::printf("GIFT bank %.1f MB, Moodle XML bank %.1f MB; best of %d rounds\n", giftMB, xmlMB, rounds);

    // This has to come first: every later row is divided by this time, so without it there is
    // nothing to report and the program stops.
    const BenchProcess::Run xmllint = BenchProcess::bestRun(rounds, {QStringLiteral("xmllint"), QStringLiteral("--noout"), xml}, sink);
    if (!xmllint.ok) {
        std::fprintf(stderr, "xmllint --noout failed (install libxml2-utils)\n");
        return 1;
    }
    const QString probe = QStringLiteral(QUIZMERE_PROBE_PATH);
    const QString cli = QStringLiteral(QUIZMERE_CLI_PATH);
    const QString axo = dir.filePath(QStringLiteral("out.axo"));
    // The program is a parameter so that another build gets exactly the same arguments. Every run
    // writes to the same out.axo, so only the last result remains.
    const auto pack = [&](const QString &format, const QString &path, const QString &program) {
        return BenchProcess::bestRun(rounds, {program, QStringLiteral("pack"), QStringLiteral("--from"), format, path, QStringLiteral("--unique-code"),
                                              QStringLiteral("BENCH"), QStringLiteral("-o"), axo},
                                     sink);
    };
    // The reference is measured against itself, so its time ratio is 1.00; the peak beside the
    // file's size is the figure to read here.
    line("xmllint --noout, XML bank (reference)", xmllint, xmllint, xmlMB);
    line("reading the XML bank", BenchProcess::bestRun(rounds, {probe, QStringLiteral("moodle-xml"), xml}, sink), xmllint, xmlMB);
    // The time is still compared with xmllint on the XML bank, but the peak is set against the
    // GIFT file's own size.
    line("reading the GIFT bank", BenchProcess::bestRun(rounds, {probe, QStringLiteral("gift"), gift}, sink), xmllint, giftMB);
    // The optional arguments go by position, so another CLI can only be given after another probe.
    if (argc > 2) {
        const QString other = QString::fromLocal8Bit(argv[2]);
        line("reading the XML bank, the other probe", BenchProcess::bestRun(rounds, {other, QStringLiteral("moodle-xml"), xml}, sink), xmllint, xmlMB);
        line("reading the GIFT bank, the other probe", BenchProcess::bestRun(rounds, {other, QStringLiteral("gift"), gift}, sink), xmllint, giftMB);
    }
    line("quizmere-cli pack, XML bank", pack(QStringLiteral("moodle-xml"), xml, cli), xmllint, xmlMB);
    line("quizmere-cli pack, GIFT bank", pack(QStringLiteral("gift"), gift, cli), xmllint, giftMB);
    if (argc > 3) {
        const QString other = QString::fromLocal8Bit(argv[3]);
        line("quizmere-cli pack, XML bank, the other build", pack(QStringLiteral("moodle-xml"), xml, other), xmllint, xmlMB);
        line("quizmere-cli pack, GIFT bank, the other build", pack(QStringLiteral("gift"), gift, other), xmllint, giftMB);
    }
    // Once the reference has succeeded the exit code is 0, even if a later row says failed; a
    // script has to look at the rows.
    return 0;
}
