// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/account/UrlUtils.h"

#include "core/account/HttpClient.h"
#include "core/account/HttpUtil.h"
#include "core/app/AccountSession.h"
#include "core/app/AppSettings.h"
#include "core/common/Common.h"
#include "core/common/JsonErrorText.h"

#include <QDebug>

#include <exception>

// Talks to the account service by posting JSON through the shared HTTP client and turning the
// answer into a user, an outcome, a bool or a text. The public methods join the base address and a
// path, then pass everything by value to private static coroutines, so a request under way does
// not depend on the object that began it. Sign-in and registration both yield an AccountOutcome,
// which userOf() reduces to its user for the simpler methods. Passwords travel as tokens:
// registration sends the plain one, sign-in and password change the encoded one.
const QString UrlUtils::loginPath = QStringLiteral("/login");
const QString UrlUtils::modifyPwdPath = QStringLiteral("/modifypwd");
const QString UrlUtils::registerPath = QStringLiteral("/register");
const QString UrlUtils::hasUserPath = QStringLiteral("/hasuser");

// Only a missing base address falls back to the setting; an empty text counts as given. The
// setting is copied here, so a later AppSettings::reload() does not reach this object.
UrlUtils::UrlUtils(std::optional<QString> baseUrl)
    : m_baseUrl(baseUrl ? *baseUrl : AppSettings::current().accountUrl)
{
}

QString UrlUtils::plainToken(const QString &password)
{
    // The Base64 alphabet is ASCII, so reading it as Latin-1 loses nothing: the password "abc"
    // gives "YWJj".
    return QString::fromLatin1(password.toUtf8().toBase64());
}

QString UrlUtils::encodedToken(const QString &password)
{
    return Common::EncodeToken(plainToken(password));
}

std::optional<nlohmann::ordered_json> UrlUtils::findUserObject(const nlohmann::ordered_json &data)
{
    if (data.is_object())
        return data.empty() ? std::nullopt : std::optional(data);
    // The object may come wrapped in a JSON string. Only one such layer is opened: a string found
    // inside the parsed text is not parsed again.
    if (data.is_string()) {
        const QString text = QString::fromStdString(data.get<std::string>()).trimmed();
        // Text that does not begin like an object or an array is taken as a message. Leaving here
        // keeps a text such as "no such user" from the parser, which would throw on it.
        if (!text.startsWith(QLatin1Char('{')) && !text.startsWith(QLatin1Char('[')))
            return std::nullopt;
        // Throws on text that begins well but is cut short, such as {"email": with nothing after
        // it; _login() catches that and reports a refusal.
        const auto parsed = nlohmann::ordered_json::parse(text.toStdString());
        if (parsed.is_object())
            return parsed.empty() ? std::nullopt : std::optional(parsed);
        if (parsed.is_array() && !parsed.empty() && parsed.front().is_object())
            return parsed.front();
        return std::nullopt;
    }
    if (data.is_array() && !data.empty() && data.front().is_object())
        return data.front();
    return std::nullopt;
}

namespace {

// A user object's sync credential, if it holds one.
QString credentialOf(const nlohmann::ordered_json &user)
{
    // A missing key and a value that is not a string both give an empty text, so an answer without
    // a credential does not spoil the sign-in.
    const auto it = user.find("credential");
    return it != user.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

QCoro::Task<User> UrlUtils::login(const QString &email, const QString &password) const
{
    // These public methods are not coroutines themselves: the arguments are copied into the
    // coroutine's own parameters before the call returns, so the caller's strings need not outlive
    // it.
    return userOf(_login(m_baseUrl + loginPath, email, password, Credential::No));
}

QCoro::Task<User> UrlUtils::Register(const QString &email, const QString &password, const QString &name) const
{
    return userOf(_register(m_baseUrl + registerPath, email, password, name, Credential::No));
}

QCoro::Task<AccountOutcome> UrlUtils::loginOutcome(const QString &email, const QString &password,
                                                   Credential credential) const
{
    return _login(m_baseUrl + loginPath, email, password, credential);
}

QCoro::Task<AccountOutcome> UrlUtils::registerOutcome(const QString &email, const QString &password,
                                                      const QString &name, Credential credential) const
{
    return _register(m_baseUrl + registerPath, email, password, name, credential);
}

QCoro::Task<User> UrlUtils::userOf(QCoro::Task<AccountOutcome> outcome)
{
    // The task is held as a parameter, in this coroutine's frame, which keeps the request alive
    // until it ends. The failure reason and any credential are dropped here.
    co_return (co_await std::move(outcome)).user;
}

QCoro::Task<bool> UrlUtils::CkExistEmail(const QString &email) const
{
    return _ckExistEmail(m_baseUrl + hasUserPath, email);
}

QCoro::Task<QString> UrlUtils::ModifyPwd(const QString &email, const QString &password) const
{
    return _modifyPwd(m_baseUrl + modifyPwdPath, email, password);
}

QCoro::Task<AccountOutcome> UrlUtils::_login(QString url, QString email, QString password, Credential credential)
{
    // Kept beside the body, which is moved into the request, because the same token goes into the
    // user once the answer is in.
    const QString token = encodedToken(password);
    nlohmann::ordered_json body;
    body["email"] = email.toStdString();
    body["token"] = token.toStdString();
    if (credential == Credential::Ask)
        body["credential"] = true;
    const HttpResponse response = co_await HttpUtil::getHttpClient().postJson(url, std::move(body));
    if (!response.ok || response.status != 200) {
        qDebug().noquote() << "login failed:" << (response.ok ? QStringLiteral("status %1").arg(response.status) : response.error);
        co_return AccountOutcome::failed(response);
    }
    // Callers are promised an outcome and no exception, so whatever findUserObject() or
    // User::fromJson() throws ends here. The JSON handler must come first: its exceptions derive
    // from std::exception, and the general handler would otherwise take them.
    try {
        const auto object = findUserObject(response.data);
        // Status 200 alone is not a sign-in: an answer of "false", for instance, holds no user and
        // ends as a refusal.
        if (!object) {
            qDebug().noquote() << "login failed: no user in the answer";
            co_return AccountOutcome::refused();
        }
        User user = User::fromJson(*object);
        // Set after fromJson(), so that it replaces any token the answer carried.
        user.token = token;
        co_return AccountOutcome{user, AccountOutcome::Failure::None, std::nullopt, credentialOf(*object)};
    } catch (const nlohmann::json::exception &error) {
        qDebug().noquote() << "login failed: unreadable answer:" << QString::fromStdString(JsonErrorText::describe(error));
        co_return AccountOutcome::refused();
    } catch (const std::exception &error) {
        qDebug().noquote() << "login failed: unreadable answer:" << error.what();
        co_return AccountOutcome::refused();
    }
}

QCoro::Task<AccountOutcome> UrlUtils::_register(QString url, QString email, QString password, QString name,
                                                Credential credential)
{
    const QString token = plainToken(password);
    nlohmann::ordered_json body;
    body["email"] = email.toStdString();
    body["name"] = name.toStdString();
    body["token"] = token.toStdString();
    if (credential == Credential::Ask)
        body["credential"] = true;
    const HttpResponse response = co_await HttpUtil::getHttpClient().postJson(url, std::move(body));
    // Stricter than _login(): the data must itself be a non-empty object, and neither text nor an
    // array is unwrapped. The checks also make sure that the code below has an object to work on.
    if (!response.ok || response.status != 200 || !response.data.is_object() || response.data.empty()) {
        qDebug().noquote() << "register failed:"
                           << (response.ok ? QStringLiteral("status %1 or no user in the answer").arg(response.status)
                                           : response.error);
        // Once a response is ok, it counts as a refusal here whatever its status, where _login()
        // hands a status other than 200 to failed().
        co_return response.ok ? AccountOutcome::refused() : AccountOutcome::failed(response);
    }
    try {
        User user = User::fromJson(response.data);
        // Takes the plain token through the same step as encodedToken(), so a user fresh from
        // registration holds the same form of token as one who signed in.
        user.token = Common::EncodeToken(token);
        co_return AccountOutcome{user, AccountOutcome::Failure::None, std::nullopt, credentialOf(response.data)};
    } catch (const nlohmann::json::exception &error) {
        qDebug().noquote() << "register failed: unreadable answer:" << QString::fromStdString(JsonErrorText::describe(error));
        co_return AccountOutcome::refused();
    } catch (const std::exception &error) {
        qDebug().noquote() << "register failed: unreadable answer:" << error.what();
        co_return AccountOutcome::refused();
    }
}

QCoro::Task<bool> UrlUtils::_ckExistEmail(QString url, QString email)
{
    nlohmann::ordered_json body;
    body["email"] = email.toStdString();
    const HttpResponse response = co_await HttpUtil::getHttpClient().postJson(url, std::move(body));
    if (!response.ok) {
        qDebug().noquote() << "hasuser failed:" << response.error;
        co_return false;
    }
    // Decided by exclusion, ignoring case: "False" gives false, while "true" or any other text
    // counts as an address already taken.
    co_return response.dataText().toLower() != QLatin1String("false");
}

QCoro::Task<QString> UrlUtils::_modifyPwd(QString url, QString email, QString password)
{
    const QString token = encodedToken(password);
    nlohmann::ordered_json body;
    body["email"] = email.toStdString();
    body["token"] = token.toStdString();
    const HttpResponse response = co_await HttpUtil::getHttpClient().postJson(url, std::move(body));
    if (!response.ok) {
        qDebug().noquote() << "modifypwd failed:" << response.error;
        co_return response.error;
    }
    // Only status 200 moves the current user to the new token, the very one just sent. With
    // another status the old token stays, and the answer's text still goes back to the caller.
    if (response.status == 200)
        AccountSession::passwordChanged(token);
    co_return response.dataText();
}
