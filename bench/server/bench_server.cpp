// Requests per second of the bundled server on loopback, from concurrent clients in the same
// process: image downloads, and logins (each one scrypt check). Run by hand:
//   bench_server [requests] [clients]

#include "core/app/AppSettings.h"
#include "core/common/Common.h"
#include "server/QuizmereServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {

struct Outcome
{
    int failed = 0;
    double seconds = 0;
};

// Sends `requests` requests spread over `clients` managers, all at once, and waits for all.
template<typename Send>
Outcome run(int requests, int clients, Send send)
{
    std::vector<std::unique_ptr<QNetworkAccessManager>> managers;
    for (int c = 0; c < clients; ++c)
        managers.push_back(std::make_unique<QNetworkAccessManager>());
    QEventLoop loop;
    Outcome outcome;
    int finished = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < requests; ++i) {
        QNetworkReply *reply = send(*managers[size_t(i % clients)], i);
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply] {
            if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
                ++outcome.failed;
            reply->deleteLater();
            if (++finished == requests)
                loop.quit();
        });
    }
    loop.exec();
    outcome.seconds = double(timer.nsecsElapsed()) / 1e9;
    return outcome;
}

void report(QTextStream &out, const char *what, int requests, const Outcome &outcome)
{
    out << what << ": " << requests << " requests in " << QString::number(outcome.seconds, 'f', 2) << " s, "
        << QString::number(requests / outcome.seconds, 'f', 0) << " per second, " << outcome.failed << " failed\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int requests = arguments.value(1, QStringLiteral("400")).toInt();
    const int clients = arguments.value(2, QStringLiteral("8")).toInt();
    QTextStream out(stdout);

    QTemporaryDir dir;
    ServerSettings settings;
    settings.port = 0;
    settings.dataDirectory = dir.path();
    settings.tokenKey = AppSettings::current().tokenKey.toUtf8();
    QuizmereServer server(settings, RequestLog([](const QString &) {}));
    server.start();
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.port());

    const QString imagePath = QDir(server.settings().imagesDirectory).filePath(QStringLiteral("BENCH/q.jpg"));
    QDir().mkpath(QFileInfo(imagePath).absolutePath());
    QFile image(imagePath);
    image.open(QIODevice::WriteOnly);
    image.write(QByteArray(20 * 1024, 'x'));
    image.close();

    const QString password = QStringLiteral("bench1234");
    const QByteArray token = Common::EncodeToken(QString::fromLatin1(password.toUtf8().toBase64())).toLatin1();
    const QByteArray plain = password.toUtf8().toBase64();
    auto post = [&](QNetworkAccessManager &manager, const QString &path, const QByteArray &body) {
        QNetworkRequest request(QUrl(base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        return manager.post(request, body);
    };
    run(1, 1, [&](QNetworkAccessManager &manager, int) {
        return post(manager, QStringLiteral("//register"),
                    "{\"email\":\"bench@example.com\",\"name\":\"Bench\",\"token\":\"" + plain + "\"}");
    });

    report(out, "images (20 KiB)", requests, run(requests, clients, [&](QNetworkAccessManager &manager, int) {
        return manager.get(QNetworkRequest(QUrl(base + QStringLiteral("/images/BENCH/q.jpg"))));
    }));
    const int logins = qMax(1, requests / 4);
    report(out, "logins", logins, run(logins, clients, [&](QNetworkAccessManager &manager, int) {
        return post(manager, QStringLiteral("//login"), "{\"email\":\"bench@example.com\",\"token\":\"" + token + "\"}");
    }));
    return 0;
}
