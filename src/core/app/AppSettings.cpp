// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/AppSettings.h"

#include "core/app/AppPaths.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include <optional>

// Gathers four settings, each taken from the environment, the settings file or the built-in
// default, in that order. The SettingInfo constants tie a setting's names together, so that
// loading, checking and the help text agree. load() reads without judging; problems() is a
// separate step for the caller to run. current() keeps one loaded copy until reload() replaces it.
const char *const AppSettings::defaultExamKey = "Tz4+Rb8wNq2-Ly6mPd3vGk9sXe1cFh7A";
const char *const AppSettings::defaultTokenKey = "Qm7-zT2pXr9LbV4nYc8=eW5kHa6uJd0S";
const char *const AppSettings::defaultAccountUrl = "http://127.0.0.1:8420/";
const char *const AppSettings::defaultImageUrl = "http://127.0.0.1:8420/images/";

namespace {

// The names under which one setting is looked up and shown. The pointers are not owned, so they
// must refer to text that lasts as long as the program, as string literals do.
struct SettingInfo
{
    const char *environmentVariable;
    const char *fileKey;
    const char *label;
    bool isKey;
};

const SettingInfo examKeyInfo{"QUIZMERE_EXAM_KEY", "exam_key", "exam key", true};
const SettingInfo tokenKeyInfo{"QUIZMERE_TOKEN_KEY", "token_key", "token key", true};
const SettingInfo accountUrlInfo{"QUIZMERE_ACCOUNT_URL", "account_url", "account service URL", false};
const SettingInfo imageUrlInfo{"QUIZMERE_IMAGE_URL", "image_url", "image server URL", false};

// Names a setting together with both places where it can be set, so a problem text tells the user
// where to change it.
QString settingName(const SettingInfo &info)
{
    return QStringLiteral("%1 (%2, or %3 in %4)")
        .arg(QString::fromLatin1(info.label), QString::fromLatin1(info.environmentVariable),
             QString::fromLatin1(info.fileKey), AppPaths::configFile());
}

QString valueOf(const SettingInfo &info, const QSettings &file, const char *fallback)
{
    // A variable that is set but empty still wins over the file and gives an empty text, which
    // problems() then reports.
    if (qEnvironmentVariableIsSet(info.environmentVariable))
        return qEnvironmentVariable(info.environmentVariable);
    const QVariant fromFile = file.value(QString::fromLatin1(info.fileKey));
    if (fromFile.isValid())
        return fromFile.toString();
    return QString::fromLatin1(fallback);
}

std::optional<QString> keyProblem(const SettingInfo &info, const QString &value)
{
    // Bytes count, not characters: 16 characters with one "é" among them make 17 bytes and are
    // refused.
    const qsizetype bytes = value.toUtf8().size();
    if (bytes == 16 || bytes == 24 || bytes == 32)
        return std::nullopt;
    // The value is left out of the text, unlike in urlProblem(), because it is a key.
    return QStringLiteral("%1: must be 16, 24 or 32 bytes long in UTF-8").arg(settingName(info));
}

std::optional<QString> urlProblem(const SettingInfo &info, const QString &value)
{
    const QUrl url(value, QUrl::StrictMode);
    const bool httpScheme = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (url.isValid() && httpScheme && !url.host().isEmpty() && url.path().endsWith(QLatin1Char('/')))
        return std::nullopt;
    // Both texts go in with one arg() call, so an escape such as %10 in the URL is not taken for a
    // place marker.
    return QStringLiteral("%1: \"%2\" is not an http or https URL whose path ends in \"/\"")
        .arg(settingName(info), value);
}

// A function-local static is made when first asked for, so it does not depend on the order in
// which other static objects are set up.
std::optional<AppSettings> &cached()
{
    static std::optional<AppSettings> settings;
    return settings;
}

} // namespace

// QSettings treats a missing file as empty, so the defaults then fill what the environment leaves
// open.
AppSettings AppSettings::load()
{
    const QSettings file(AppPaths::configFile(), QSettings::IniFormat);
    AppSettings settings;
    settings.examKey = valueOf(examKeyInfo, file, defaultExamKey);
    settings.tokenKey = valueOf(tokenKeyInfo, file, defaultTokenKey);
    settings.accountUrl = valueOf(accountUrlInfo, file, defaultAccountUrl);
    settings.imageUrl = valueOf(imageUrlInfo, file, defaultImageUrl);
    return settings;
}

// The reference stays valid after reload(), but its contents change with it; copy what must stay
// fixed.
const AppSettings &AppSettings::current()
{
    if (!cached())
        cached() = load();
    return *cached();
}

void AppSettings::reload()
{
    cached() = load();
}

// All four checks run before the loop, so the user sees the problems together and not one per
// start. An empty list means that each check passed.
QStringList AppSettings::problems() const
{
    QStringList result;
    for (const auto &problem : {keyProblem(examKeyInfo, examKey), keyProblem(tokenKeyInfo, tokenKey),
                                urlProblem(accountUrlInfo, accountUrl), urlProblem(imageUrlInfo, imageUrl)}) {
        if (problem)
            result << *problem;
    }
    return result;
}

QString AppSettings::helpText()
{
    // The default comes in as text so that the key settings can show a description in place of the
    // key itself.
    auto line = [](const SettingInfo &info, const QString &fallback) {
        return QStringLiteral("  %1 (file key %2)\n      %3, default %4\n")
            .arg(QString::fromLatin1(info.environmentVariable), QString::fromLatin1(info.fileKey),
                 QString::fromLatin1(info.label), fallback);
    };
    return QStringLiteral("Settings (environment variable, else the settings file %1, else the default):\n")
               .arg(AppPaths::configFile())
        + line(examKeyInfo, QStringLiteral("the built-in exam key"))
        + line(tokenKeyInfo, QStringLiteral("the built-in token key"))
        + line(accountUrlInfo, QString::fromLatin1(defaultAccountUrl))
        + line(imageUrlInfo, QString::fromLatin1(defaultImageUrl))
        + QStringLiteral("  QUIZMERE_CONFIG names another settings file; QUIZMERE_DATA_DIR another data directory.\n");
}
