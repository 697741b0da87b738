#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

class QTcpSocket;

// One HTTP/1.1 request and its answer over a connection of its own ("Connection: close").
// The request target is sent exactly as the URL writes it: QNetworkAccessManager normalizes
// the path ("//login" becomes "/login"), which the account service's addresses must not be.
// No time-out: the exchange waits as long as the peer keeps the connection open.
class HttpExchange : public QObject
{
    Q_OBJECT
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Result
    {
        int status = 0; // 0: no complete HTTP answer
        Headers headers;
        QByteArray body;
        QString error; // set when status is 0
    };

    static constexpr qsizetype maxAnswerBytes = 16 * 1024 * 1024;

    HttpExchange(QByteArray method, QUrl url, Headers headers, QByteArray body, QObject *parent = nullptr);
    ~HttpExchange() override;

    // Connects and sends. finished() follows later, never from inside start().
    void start();
    bool isFinished() const { return m_finished; }
    const Result &result() const { return m_result; }

    // The request target of a URL: its path and query as written, "/" when it has no path.
    static QByteArray requestTarget(const QUrl &url);

signals:
    void finished();

private:
    void send();
    void receive();
    void connectionClosed();
    void socketFailed();
    // Parses what has arrived; true once the answer is complete.
    bool parseAnswer();
    bool parseHead(qsizetype headEnd);
    bool parseChunkedBody();
    void fail(const QString &error);
    void finish();

    enum class BodyMode { Length, Chunked, UntilClose };

    QByteArray m_method;
    QUrl m_url;
    Headers m_requestHeaders;
    QByteArray m_requestBody;
    QPointer<QTcpSocket> m_socket;
    QByteArray m_buffer;
    bool m_headDone = false;
    BodyMode m_bodyMode = BodyMode::UntilClose;
    qsizetype m_contentLength = 0;
    bool m_finished = false;
    Result m_result;
};
