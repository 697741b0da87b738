// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/account/AccountOutcome.h"
#include "core/app/User.h"

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// The four requests of the account service. Made afresh for each action that calls the
// service; none of them throws: a failure gives the empty User, false or a diagnostic text.
class UrlUtils
{
public:
    // `baseUrl` defaults to the account service setting; a request goes to the base text
    // followed directly by the path text, so a base ending in "/" gives "//login".
    explicit UrlUtils(std::optional<QString> baseUrl = std::nullopt);

    static const QString loginPath;
    static const QString modifyPwdPath;
    static const QString registerPath;
    static const QString hasUserPath;

    QString baseUrl() const { return m_baseUrl; }

    // The user the service answered with, its token set to the encoded token; empty on failure.
    QCoro::Task<User> login(const QString &email, const QString &password) const;
    // Sends the plain token; the user it gives back holds the encoded one. Empty on failure.
    QCoro::Task<User> Register(const QString &email, const QString &password, const QString &name) const;
    // Whether a sign-in asks the service for a sync credential (SyncCredential); older
    // services ignore the question.
    enum class Credential { No, Ask };
    // The same two requests, with why they failed.
    QCoro::Task<AccountOutcome> loginOutcome(const QString &email, const QString &password,
                                             Credential credential = Credential::No) const;
    QCoro::Task<AccountOutcome> registerOutcome(const QString &email, const QString &password, const QString &name,
                                                Credential credential = Credential::No) const;
    // True when the address is taken; false when the service says "false" or cannot be asked.
    QCoro::Task<bool> CkExistEmail(const QString &email) const;
    // The service's answer as text ("true" on success), or a short description of the failure.
    QCoro::Task<QString> ModifyPwd(const QString &email, const QString &password) const;

    // Base64 of the password's UTF-8 bytes.
    static QString plainToken(const QString &password);
    // The plain token encrypted with the token key (Common::EncodeToken).
    static QString encodedToken(const QString &password);

    // The user object in the data of a login answer: a non-empty object; a text holding one
    // (or an array whose first element is one); an array whose first element is an object.
    // Throws nlohmann::json::exception when such a text is not JSON.
    static std::optional<nlohmann::ordered_json> findUserObject(const nlohmann::ordered_json &data);

private:
    static QCoro::Task<AccountOutcome> _login(QString url, QString email, QString password, Credential credential);
    static QCoro::Task<AccountOutcome> _register(QString url, QString email, QString password, QString name,
                                                 Credential credential);
    static QCoro::Task<User> userOf(QCoro::Task<AccountOutcome> outcome);
    static QCoro::Task<bool> _ckExistEmail(QString url, QString email);
    static QCoro::Task<QString> _modifyPwd(QString url, QString email, QString password);

    QString m_baseUrl;
};
