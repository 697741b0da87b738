#pragma once

#include "AccountService.h"
#include "AccountStore.h"
#include "ImageStore.h"
#include "RequestLog.h"
#include "ServerSettings.h"

#include <QAbstractHttpServer>

#include <memory>

// The account service and the image server on one port:
//   GET  /                 "quizmere-server" (a liveness answer)
//   POST /login, /register, /hasuser, /modifypwd   (also with leading "//", as the client sends them)
//   GET  /images/unique-code/image-path
// Routing is done here rather than by QHttpServer's router so that every request, answered or
// not, gets exactly one log line and paths with doubled slashes reach their endpoint.
class QuizmereServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    explicit QuizmereServer(ServerSettings settings, RequestLog log = RequestLog(), QObject *parent = nullptr);
    ~QuizmereServer() override;

    // Opens the storage, installs the demo data when asked, and listens. Gives the bound port;
    // throws std::runtime_error with a message for the operator when any step fails.
    quint16 start();
    quint16 port() const { return m_port; }
    const ServerSettings &settings() const { return m_settings; }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    HttpReply dispatch(const QHttpServerRequest &request, const QByteArray &path);
    static void respond(QTcpSocket *socket, const HttpReply &reply);

    ServerSettings m_settings;
    RequestLog m_log;
    std::unique_ptr<AccountStore> m_store;
    std::unique_ptr<AccountService> m_accounts;
    std::unique_ptr<ImageStore> m_images;
    quint16 m_port = 0;
};
