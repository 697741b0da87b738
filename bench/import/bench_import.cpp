// SPDX-License-Identifier: GPL-3.0-or-later
// The whole import of a generated exam with many images from the bundled server on loopback,
// beside curl fetching the same URLs one after another in one process (one kept-alive
// connection), in the same run. The server runs as its own process for all of them. Three more
// references show where the import's time goes: curl writing each image to its own file (the
// import writes files too, curl's main figure discards the bytes), HttpTransfer on its own
// fetching the URLs one after another into memory on one handle (the program's libcurl client
// driven from the Qt event loop), and AxoImageDownloader on its own (the same client plus the
// temporary files).
// Run by hand:
//   bench_import [images] [kilobytes per image] [rounds]

#include "BenchTiming.h"

#include "core/app/AppSettings.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/importer/AxoImageDownloader.h"
#include "core/importer/AxoImportService.h"
#include "core/store/DbHelper.h"
#include "core/common/SyncWait.h"
#include "core/net/HttpTransfer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Fills a temporary directory with random image files, starts the bundled server on them, and
// writes an encrypted exam that names them all. Every round then times curl, the full import, curl
// writing files, HttpTransfer and AxoImageDownloader on the same images, and the medians over the
// rounds are compared at the end. Settings travel through environment variables, so
// AppSettings::reload has to follow each change before the code that uses them runs. Any failed
// step ends the program through qFatal, so no figure is printed for an incomplete round.
const QString uniqueCode = QStringLiteral("BENCH-IMAGES");

// Creates the missing parent directories first, so callers can name files in directories that
// don't exist yet. A short write counts as a failure too.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Port 0 lets the system choose an unused port. The probe is closed on return, which leaves the
// number free for the server to bind.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Tries up to 100 times, with at most 100 ms for connecting and a 50 ms pause after each failure.
// When connections are refused at once it gives up after about 5 seconds, and after about 15 if
// each try runs into its timeout.
bool waitUntilListening(quint16 port)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(100))
            return true;
        QThread::msleep(50);
    }
    return false;
}

// The clock starts before the process does, so curl's launch and exit are part of its time. The
// wait is limited to ten minutes.
double runCurl(const QString &configFile)
{
    QProcess curl;
    curl.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    // With --fail an HTTP error gives a non-zero exit code; otherwise curl would accept the error
    // page as a successful download.
    curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("--fail"), QStringLiteral("-K"), configFile});
    if (!curl.waitForFinished(600000) || curl.exitCode() != 0)
        qFatal("curl failed with exit code %d", curl.exitCode());
    return double(timer.nsecsElapsed()) / 1e9;
}

// The coroutine takes its own copy of the URLs but only a pointer to the transfer, which must
// therefore live until the task is done. Each request is awaited before the next one starts, as in
// curl's run. An empty body counts as a failure even if the request succeeded.
QCoro::Task<> fetchAll(HttpTransfer *transfer, QList<QUrl> urls)
{
    for (const QUrl &url : urls) {
        HttpRequest request;
        request.url = url.toString(QUrl::FullyEncoded);
        const HttpReply reply = co_await transfer->perform(std::move(request));
        if (!reply.succeeded() || reply.body.isEmpty())
            qFatal("HttpTransfer: %s (status %d)", qPrintable(reply.error), reply.status);
    }
}

// The transfer object is created before the clock starts, so only the requests are timed.
// SyncWait::wait blocks until the task is done, which keeps the transfer alive long enough.
double runTransfer(const QList<QUrl> &urls)
{
    HttpTransfer transfer;
    QElapsedTimer timer;
    timer.start();
    SyncWait::wait(fetchAll(&transfer, urls));
    return double(timer.nsecsElapsed()) / 1e9;
}

// Saves the images under their position in the list, 0.jpg, 1.jpg and so on, one after another. An
// empty string from download means success.
QCoro::Task<> downloadAll(AxoImageDownloader *downloader, QList<QUrl> urls, QString directory)
{
    for (int i = 0; i < urls.size(); ++i) {
        const QString error = co_await downloader->download(
            urls[i], QDir(directory).filePath(QStringLiteral("%1.jpg").arg(i)), directory);
        if (!error.isEmpty())
            qFatal("AxoImageDownloader: %s", qPrintable(error));
    }
}

double runDownloader(const QList<QUrl> &urls, const QString &directory)
{
    AxoImageDownloader downloader;
    // Emptying the directory comes before the clock starts: every round writes new files, and
    // removing the old ones isn't timed.
    QDir(directory).removeRecursively();
    QDir().mkpath(directory);
    QElapsedTimer timer;
    timer.start();
    SyncWait::wait(downloadAll(&downloader, urls, directory));
    return double(timer.nsecsElapsed()) / 1e9;
}

// Times in seconds. downloads is the part of whole between the two progress reports that runImport
// picks out, and failed counts images the import could not fetch although it finished as a whole.
struct ImportTiming
{
    double whole = 0;
    double downloads = 0;
    int failed = 0;
};

// Runs one import in the given data directory. The variable must be set before the settings are
// reloaded, and both come before the service is created. This preparation isn't timed.
ImportTiming runImport(const QString &dataDirectory, const QString &examFile)
{
    qputenv("QUIZMERE_DATA_DIR", dataDirectory.toUtf8());
    AppSettings::reload();
    DbHelper::reset();

    // Nanoseconds since the timer started, shared between the progress callback, which holds its
    // own references, and this function, which reads them after the wait.
    auto downloadStart = std::make_shared<qint64>(0);
    auto downloadEnd = std::make_shared<qint64>(0);
    QElapsedTimer timer;
    timer.start();
    AxoImportService service;
    const AxoImportResult result = SyncWait::wait(service.importAxoFileDetailed(
        examFile,
        [&timer, downloadStart, downloadEnd](const AxoImportProgress &progress) {
            // The download phase begins with the report that no image is complete yet, and ends
            // when the finishing stage is reported. With reports at 0.10 s and 0.60 s, downloads
            // is 0.50 s.
            if (progress.stage() == AxoImportStage::downloadingImages && progress.completed() == 0)
                *downloadStart = timer.nsecsElapsed();
            if (progress.stage() == AxoImportStage::finishing)
                *downloadEnd = timer.nsecsElapsed();
        }));
    ImportTiming timing;
    timing.whole = double(timer.nsecsElapsed()) / 1e9;
    timing.downloads = double(*downloadEnd - *downloadStart) / 1e9;
    // Only a failure of the import as a whole ends the program here. Single failed images are
    // handed to main, which refuses the round.
    if (result.failed())
        qFatal("the import failed with %s", qPrintable(axoImportErrorCodeName(*result.errorCode)));
    timing.failed = result.failedImageCount;
    return timing;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int images = arguments.size() > 1 ? arguments[1].toInt() : 500;
    const int kilobytes = arguments.size() > 2 ? arguments[2].toInt() : 50;
    const int rounds = arguments.size() > 3 ? arguments[3].toInt() : 3;
    QTextStream out(stdout);

    // Checked before the images are generated, so a missing curl is reported at once.
    if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty())
        qFatal("curl is not installed");
    QTemporaryDir directory;
    const QDir root(directory.path());
    qputenv("QUIZMERE_CONFIG", root.filePath(QStringLiteral("quizmere.conf")).toUtf8());

    // The pictures on the server and the exam naming them.
    const QString imagesDirectory = root.filePath(QStringLiteral("server/images"));
    QStringList entries;
    for (int i = 0; i < images; ++i) {
        // The size is a multiple of 1024, so filling whole 4-byte words covers the uninitialised
        // buffer completely: 50 KB are 12800 words. Random bytes can't be shrunk by compression,
        // and the content need not be a real JPEG for a download.
        QByteArray bytes(kilobytes * 1024, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        // Padded to four digits, as in img0007; larger numbers just get longer, so the names stay
        // unique.
        entries.append(QStringLiteral("img%1").arg(i, 4, 10, QLatin1Char('0')));
        writeFile(QDir(imagesDirectory).filePath(uniqueCode + QLatin1Char('/') + entries.last() + QStringLiteral(".jpg")),
                  bytes);
    }

    const quint16 port = freePort();
    QProcess server;
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(QStringLiteral(QUIZMERE_SERVER),
                 {QStringLiteral("--port"), QString::number(port), QStringLiteral("--data"),
                  root.filePath(QStringLiteral("server")), QStringLiteral("--images"), imagesDirectory});
    // waitForStarted only tells that the process exists. The connection test makes sure it accepts
    // requests before the first timed run.
    if (!server.waitForStarted() || !waitUntilListening(port))
        qFatal("the bundled server did not start");
    const QString imageUrl = QStringLiteral("http://127.0.0.1:%1/images/").arg(port);
    // The address is known only once the port has been chosen. It has to be in the settings before
    // the URLs are built below and before the first import.
    qputenv("QUIZMERE_IMAGE_URL", imageUrl.toUtf8());
    AppSettings::reload();

    nlohmann::ordered_json exam;
    exam["ExamTitle"] = "Benchmark";
    exam["UniqueCode"] = uniqueCode.toStdString();
    // A single minimal question keeps the exam itself small, so that the import's time goes mainly
    // to the images.
    exam["Questions"] = nlohmann::ordered_json::array({{{"ID", 1}, {"QuestionType", 0}}});
    exam["ExamImgs"] = nlohmann::ordered_json::array();
    // The exam names the images without an extension, while the files on the server and the URLs
    // built below end in .jpg.
    for (const QString &entry : entries)
        exam["ExamImgs"].push_back(entry.toStdString());
    // The cipher must be set up with the configured key before currentCipher is used for the exam
    // file.
    EncryptUtils::initAes(AppSettings::current().examKey);
    const QString examFile = root.filePath(QStringLiteral("bench.axo"));
    writeFile(examFile, AxoHandle::encode(EncryptUtils::currentCipher(), QString::fromStdString(exam.dump())).toUtf8());

    QByteArray curlConfig;
    QByteArray curlFilesConfig;
    QList<QUrl> urls;
    const QDir curlDirectory(root.filePath(QStringLiteral("curl")));
    for (const QString &entry : entries) {
        // Built by the import's own function, so curl and the other references request the URLs
        // the import would use.
        const QString url = AxoImportService::_buildExamImageUrl(uniqueCode, entry + QStringLiteral(".jpg"));
        urls.append(QUrl(url));
        // curl pairs each output line with a url line, so every URL needs its own; otherwise the
        // remaining bodies would go to standard output.
        curlConfig += "url = \"" + url.toUtf8() + "\"\noutput = \"/dev/null\"\n";
        curlFilesConfig += "url = \"" + url.toUtf8() + "\"\noutput = \"" + curlDirectory.filePath(entry).toUtf8() + ".jpg\"\n";
    }
    const QString configFile = root.filePath(QStringLiteral("curl.conf"));
    writeFile(configFile, curlConfig);
    const QString filesConfigFile = root.filePath(QStringLiteral("curl-files.conf"));
    writeFile(filesConfigFile, curlFilesConfig);

    out << images << " images of " << kilobytes << " KB from " << imageUrl << ", " << rounds << " rounds\n";
    // Flushed here and after each round, so progress is visible while the long runs are going on.
    out.flush();
    std::vector<double> curlTimes, curlFilesTimes, transferTimes, importTimes, downloadTimes, downloaderTimes;
    for (int round = 0; round < rounds; ++round) {
        // curl and the import side by side as before; the references after them.
        const double curlSeconds = runCurl(configFile);
        // A new data directory for each round, data-0, data-1 and so on, keeps an import from
        // finding the exam or images of an earlier one.
        const ImportTiming timing =
            runImport(root.filePath(QStringLiteral("data-%1").arg(round)), examFile);
        // Without --create-dirs curl doesn't make directories, so the target must exist again
        // before it runs. This work lies outside the timed call.
        QDir(curlDirectory.path()).removeRecursively();
        QDir().mkpath(curlDirectory.path());
        const double curlFilesSeconds = runCurl(filesConfigFile);
        const double transferSeconds = runTransfer(urls);
        const double downloaderSeconds = runDownloader(urls, root.filePath(QStringLiteral("downloader")));
        // A round with missing images would have moved less data than curl did, so its time could
        // not be compared.
        if (timing.failed != 0)
            qFatal("%d images failed", timing.failed);
        curlTimes.push_back(curlSeconds);
        curlFilesTimes.push_back(curlFilesSeconds);
        transferTimes.push_back(transferSeconds);
        downloaderTimes.push_back(downloaderSeconds);
        importTimes.push_back(timing.whole);
        downloadTimes.push_back(timing.downloads);
        out << "round " << round + 1 << ": curl " << QString::number(curlSeconds, 'f', 3) << " s, import "
            << QString::number(timing.whole, 'f', 3) << " s (downloads " << QString::number(timing.downloads, 'f', 3)
            << " s), ratio " << QString::number(timing.whole / curlSeconds, 'f', 2) << "; curl to files "
            << QString::number(curlFilesSeconds, 'f', 3) << " s, HttpTransfer alone "
            << QString::number(transferSeconds, 'f', 3) << " s, AxoImageDownloader alone "
            << QString::number(downloaderSeconds, 'f', 3) << " s\n";
        out.flush();
    }
    // The ratio printed below is that of the two medians, not the median of the rounds' ratios.
    // Medians of 0.40 s for curl and 0.50 s for the import give 1.25.
    const double curlMedian = BenchTiming::median(curlTimes);
    const double importMedian = BenchTiming::median(importTimes);
    out << "median: curl " << QString::number(curlMedian, 'f', 3) << " s, import " << QString::number(importMedian, 'f', 3)
        << " s (downloads " << QString::number(BenchTiming::median(downloadTimes), 'f', 3) << " s), ratio "
        << QString::number(importMedian / curlMedian, 'f', 2) << " (target 1.25)\n";
    const double curlFilesMedian = BenchTiming::median(curlFilesTimes);
    const double transferMedian = BenchTiming::median(transferTimes);
    // Each reference is set against the curl run that does similar work: HttpTransfer against the
    // run that discards the bytes, the downloader against the run that writes files.
    out << "        curl to files " << QString::number(curlFilesMedian, 'f', 3) << " s (import ratio "
        << QString::number(importMedian / curlFilesMedian, 'f', 2) << "), HttpTransfer alone "
        << QString::number(transferMedian, 'f', 3) << " s (ratio to curl " << QString::number(transferMedian / curlMedian, 'f', 2)
        << "), AxoImageDownloader alone " << QString::number(BenchTiming::median(downloaderTimes), 'f', 3) << " s (ratio to curl to files "
        << QString::number(BenchTiming::median(downloaderTimes) / curlFilesMedian, 'f', 2) << ")\n";

    // The server is stopped while its data directory still exists, since the temporary directory
    // is removed only when main returns. If it hasn't ended after 5 seconds, the QProcess
    // destructor kills it.
    server.terminate();
    server.waitForFinished(5000);
    return 0;
}
