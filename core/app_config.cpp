// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/app_config.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QSettings>
#include <QSslCertificate>
#include <QStandardPaths>

namespace lumora {

namespace {
// Builds the program's settings from a file, the environment and the command line, checks them,
// and keeps one copy for the process. The kFields table drives the text settings: each row names
// an option, a variable and the AppConfig member that both fill, so a new text setting needs just
// the member and a row. load works on the caller's AppConfig and does not touch the shared one;
// setCurrent must be called before current() returns the loaded values. isAllowedUrl is the rule
// load applies to the API and site addresses.
struct Field {
    const char *option;
    const char *env;
    const char *description;
    QString AppConfig::*member;
};

// The option name is also the key in the settings file, so renaming one renames both.
const Field kFields[] = {
    {"api-base", "LUMORA_API_BASE", "Base URL of the platform's REST API (ends in /).", &AppConfig::apiBaseUrl},
    {"api-key", "LUMORA_API_KEY", "API key sent with every request.", &AppConfig::apiKey},
    {"site-url", "LUMORA_SITE_URL", "Web site address for media and documents.", &AppConfig::siteUrl},
    {"badge-icon-base-url", "LUMORA_BADGE_ICON_BASE_URL", "Base address of blog badge icons.", &AppConfig::badgeIconBaseUrl},
    {"support-phone", "LUMORA_SUPPORT_PHONE", "Support phone number shown in the contact sheet.", &AppConfig::supportPhone},
    {"support-email", "LUMORA_SUPPORT_EMAIL", "Support e-mail address shown in the contact sheet.", &AppConfig::supportEmail},
    {"ca-file", "LUMORA_CA_FILE", "PEM file of certificate authorities trusted beside the system's.", &AppConfig::caFile},
};

// Made with AppConfig's defaults on first use. Nothing here locks it, so setCurrent must not run
// while another thread reads.
AppConfig &currentConfig()
{
    static AppConfig config;
    return config;
}
} // namespace

QString AppConfig::defaultConfigPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/lumora/lumora.conf");
}

// The values already in `config` are the defaults. True means the settings are ready; false means
// `message` holds text to show, with `isError` telling a failure from a plain help or version
// request. After false, `config` may be partly changed and should not be used.
bool AppConfig::load(const QStringList &arguments, const QProcessEnvironment &environment,
                     const QString &configPath, AppConfig &config, QString *message, bool *isError)
{
    *isError = false;
    // A file that does not exist reads as one without keys, so it is not an error.
    QSettings file(configPath, QSettings::IniFormat);
    for (const Field &f : kFields) {
        const QString key = QLatin1String(f.option);
        if (file.contains(key))
            config.*f.member = file.value(key).toString();
        // Comes after the file so that it wins: with A in the file, B in the environment and C as
        // an option, the result is C. A variable that is set but empty still replaces the file's
        // value.
        if (environment.contains(QLatin1String(f.env)))
            config.*f.member = environment.value(QLatin1String(f.env));
    }
    if (file.contains(QStringLiteral("request-timeout-ms")))
        config.requestTimeoutMs = file.value(QStringLiteral("request-timeout-ms")).toInt();
    // Text that is not a number becomes 0, which the check further down turns into the default.
    // With 5000 in the file and "abc" here the result is 60000, not 5000.
    if (environment.contains(QStringLiteral("LUMORA_REQUEST_TIMEOUT_MS")))
        config.requestTimeoutMs = environment.value(QStringLiteral("LUMORA_REQUEST_TIMEOUT_MS")).toInt();
    if (file.contains(QStringLiteral("max-response-bytes")))
        config.maxResponseBytes = file.value(QStringLiteral("max-response-bytes")).toLongLong();
    if (environment.contains(QStringLiteral("LUMORA_MAX_RESPONSE_BYTES")))
        config.maxResponseBytes = environment.value(QStringLiteral("LUMORA_MAX_RESPONSE_BYTES")).toLongLong();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lumora desktop client. Settings come from %1, then the environment "
        "variables named below, then these options.").arg(configPath));
    parser.addHelpOption();
    parser.addVersionOption();
    for (const Field &f : kFields)
        parser.addOption(QCommandLineOption(QLatin1String(f.option),
                                            QStringLiteral("%1 [env %2]").arg(QLatin1String(f.description),
                                                                                QLatin1String(f.env)),
                                            QStringLiteral("value")));
    const QCommandLineOption checkServer(QStringLiteral("check-server"),
                                         QStringLiteral("Check that the API answers as this client expects: "
                                                        "one line per endpoint, then exit (non-zero when one fails)."));
    const QCommandLineOption phone(QStringLiteral("phone"),
                                   QStringLiteral("With --check-server: sign in with this phone number and also "
                                                  "check the signed-in endpoints."),
                                   QStringLiteral("number"));
    const QCommandLineOption password(QStringLiteral("password"),
                                      QStringLiteral("With --check-server: the password of --phone; \"-\" reads it "
                                                     "from standard input (a password given here is visible to "
                                                     "other users of this computer)."),
                                      QStringLiteral("password"));
    const QCommandLineOption countryCode(QStringLiteral("country-code"),
                                         QStringLiteral("With --check-server: the dial code of --phone, e.g. 962."),
                                         QStringLiteral("code"));
    // The help text takes the default from `config` now, before --timeout-ms can replace it.
    const QCommandLineOption timeout(QStringLiteral("timeout-ms"),
                                     QStringLiteral("With --check-server: time-out of each try of a request "
                                                    "(default %1).").arg(config.check.timeoutMs),
                                     QStringLiteral("ms"));
    parser.addOptions({checkServer, phone, password, countryCode, timeout});
    parser.addPositionalArgument(QStringLiteral("link"), QStringLiteral("A lumora: link to open."), QStringLiteral("[link]"));
    // parse() only reports a problem, where process() would print it and end the program itself.
    // It skips the first argument, which must be the program's name.
    if (!parser.parse(arguments)) {
        *message = parser.errorText() + QLatin1Char('\n') + parser.helpText();
        *isError = true;
        return false;
    }
    // Answered before the checks below, so help still works when a setting is bad. `isError` stays
    // false.
    if (parser.isSet(QStringLiteral("help"))) {
        *message = parser.helpText();
        return false;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        *message = QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()
            + QLatin1Char('\n');
        return false;
    }
    // Options are copied last, once parsing has succeeded, and so override the file and the
    // environment.
    for (const Field &f : kFields)
        if (parser.isSet(QLatin1String(f.option)))
            config.*f.member = parser.value(QLatin1String(f.option));
    config.links = parser.positionalArguments();

    const auto fail = [&](const QString &text) {
        *message = text;
        *isError = true;
        return false;
    };
    config.check.requested = parser.isSet(checkServer);
    // The three sign-in options only work together: --check-server with --phone alone passes the
    // first check below and fails the second.
    const bool anySignIn = parser.isSet(phone) || parser.isSet(password) || parser.isSet(countryCode);
    if (!config.check.requested && (anySignIn || parser.isSet(timeout)))
        return fail(QStringLiteral("--phone, --password, --country-code and --timeout-ms go with --check-server."));
    if (anySignIn && !(parser.isSet(phone) && parser.isSet(password) && parser.isSet(countryCode)))
        return fail(QStringLiteral("Signing in needs all of --phone, --password and --country-code."));
    // Options that were not given read as empty text. A password of "-" is stored as it is; load
    // does not read standard input.
    config.check.phone = parser.value(phone);
    config.check.password = parser.value(password);
    config.check.countryCode = parser.value(countryCode);
    if (parser.isSet(timeout)) {
        bool ok = false;
        // "5s" fails to convert and "0" is not positive, so both are refused; the file's and
        // environment's time-out falls back to a default instead.
        config.check.timeoutMs = parser.value(timeout).toInt(&ok);
        if (!ok || config.check.timeoutMs <= 0)
            return fail(QStringLiteral("--timeout-ms needs a positive number of milliseconds."));
    }

    if (config.requestTimeoutMs <= 0)
        config.requestTimeoutMs = 60000;
    if (config.maxResponseBytes <= 0)
        config.maxResponseBytes = defaultMaxResponseBytes;
    // An empty path means no extra authorities and skips the check. A wrong path fails here, at
    // start, rather than at a later connection.
    if (!config.caFile.isEmpty() && QSslCertificate::fromPath(config.caFile, QSsl::Pem).isEmpty())
        return fail(QStringLiteral("--ca-file %1: no PEM certificate could be read from it.").arg(config.caFile));
    // Runs after all three sources are merged, so it sees the final values. An empty address is
    // refused too, because an empty QUrl is not valid.
    for (const QString &url : {config.apiBaseUrl, config.siteUrl}) {
        if (!isAllowedUrl(QUrl(url))) {
            *message = QStringLiteral("Refusing %1: use https (plain http only for loopback hosts).").arg(url);
            *isError = true;
            return false;
        }
    }
    return true;
}

// The reference is to the shared object itself, so one kept by a caller shows the new values after
// setCurrent.
const AppConfig &AppConfig::current()
{
    return currentConfig();
}

void AppConfig::setCurrent(const AppConfig &config)
{
    currentConfig() = config;
}

bool AppConfig::isAllowedUrl(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

} // namespace lumora
