// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/shared/server_check.h"

#include "core/errors/failure_messages.h"
#include "core/service_registry.h"
#include "core/services/api_response_handler.h"
#include "core/services/hive_services.h"
#include "core/services/rest_api_service.h"
#include "core/utils/json_reader.h"
#include "features/auth/login_answer.h"
#include "features/auth/user_model.h"
#include "features/blogs/basic_model.h"
#include "features/blogs/blog_model.h"
#include "features/courses/course_model.h"
#include "features/courses/datum.h"
#include "features/courses/notification_model.h"
#include "features/courses/purchase_course_model.h"
#include "features/shared/shared_remote_datasources.h"

#include <QUrl>
#include <stdexcept>
#include <vector>

namespace lumora {

namespace json = boost::json;

namespace {

using Outcome = ServerCheck::Outcome;
using Verdict = ServerCheck::Verdict;
// Reads a decoded 2xx answer; returns what the report says of it, or
// throws CheckError saying what is wrong.
using Reader = std::function<QString(const ApiResponse &, const json::value &)>;

// Sends the client's own requests to the configured server, prints a line for each and ends with a
// summary and an exit value. Every request goes through check(), which hands a decoded 2xx body to
// a Reader; the Reader returns the text to report or throws this exception, whose text becomes the
// failure detail. run() first covers the requests that need no account, then, given a phone
// number, checkSignedIn() logs in, tries the panel and logs out. report() masks secrets, prints,
// and gathers the outcomes that run() counts at the end.
class CheckError : public std::runtime_error
{
public:
    explicit CheckError(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// CheckError stores its text as UTF-8, so decoding it as UTF-8 here brings non-Latin text back
// unchanged.
QString text(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

QString records(qsizetype n)
{
    return n == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(n);
}

QString wrongType(const QString &where, const QString &what)
{
    return QStringLiteral("wrong type at %1: %2").arg(where, what);
}

// What the client would make of `path` in `body`, named for the report.
QString kindAt(const json::value &body, const QString &path)
{
    const json::value *v = ApiResponseHandler::_getNestedJsonValue(body, path);
    return v ? QString::fromLatin1(jsonKindName(*v)) : QStringLiteral("nothing");
}

// The list at `path` (the whole body when it is no object), each element
// through T::fromJson, exactly as the client's list decoder does it.
template<class T>
Reader listAt(const QString &path)
{
    return [path](const ApiResponse &response, const json::value &body) {
        const QString where = body.is_object() ? path : QStringLiteral("the top level");
        // Counts the elements that decoded without an error, which makes it the index of the one
        // that failed: if elements 0 to 2 are read and the next throws, it stands at 3 and the
        // report says "data[3]".
        qsizetype decoded = 0;
        auto decoder = [&decoded](const json::object &o) {
            T record = T::fromJson(o);
            // Must come after fromJson; counting first would name the element after the faulty
            // one.
            ++decoded;
            return record;
        };
        std::optional<Result<QList<T>>> result;
        try {
            result = ApiResponseHandler::handleListResponse<T>(response, decoder, path);
        } catch (const std::exception &e) {
            throw CheckError(wrongType(QStringLiteral("%1[%2]").arg(where).arg(decoded), text(e)));
        }
        // Reached when no element threw but the decoder still returned a failure; the message then
        // names the kind of value found in place of a list.
        if (result->isFailure())
            throw CheckError(wrongType(where, QStringLiteral("expected a list, got ")
                                                  + (body.is_object() ? kindAt(body, path) : QString::fromLatin1(jsonKindName(body)))));
        return records(result->value().size());
    };
}

// The record at `path`, as the client's single-record decoder reads it.
template<class T>
std::optional<T> recordAt(const ApiResponse &response, const json::value &body, const QString &path)
{
    std::optional<Result<T>> result;
    try {
        result = ApiResponseHandler::handleSingleResponse<T>(response, &T::fromJson, path);
    } catch (const std::exception &e) {
        throw CheckError(wrongType(path, text(e)));
    }
    if (result->isFailure())
        throw CheckError(wrongType(path, QStringLiteral("expected an object, got ")
                                             + (body.is_object() ? kindAt(body, path) : QString::fromLatin1(jsonKindName(body)))));
    return result->value();
}

// The record itself is dropped, since only whether it can be read matters here; the overload above
// throws when it cannot.
template<class T>
Reader recordAt(const QString &path)
{
    return [path](const ApiResponse &response, const json::value &body) {
        recordAt<T>(response, body, path);
        return records(1);
    };
}

// The blog's answers: the client shows nothing unless "success" is true.
template<class T>
Reader blogListAt(const QString &path)
{
    return [path](const ApiResponse &response, const json::value &body) {
        // Only the JSON boolean true passes: a 1 or the string "true" fails here, as does a body
        // that is not an object.
        const json::value *success = body.is_object() ? body.get_object().if_contains("success") : nullptr;
        if (!success || !success->is_bool() || !success->get_bool())
            throw CheckError(QStringLiteral("\"success\" is %1, not true: the client shows nothing")
                                 .arg(success ? jsonToText(*success) : QStringLiteral("missing")));
        return listAt<T>(path)(response, body);
    };
}

QString reviewFlag(const ApiResponse &, const json::value &body)
{
    const QString path = QStringLiteral("data.is_reviewing");
    const json::value *v = ApiResponseHandler::_getNestedJsonValue(body, path);
    // A missing or null flag is reported as a failure even though the client would carry on with
    // false, because the server did not really answer the question.
    if (!v || v->is_null())
        throw CheckError(QStringLiteral("%1 is missing (the client takes false)").arg(path));
    // Booleans, integers and strings go on to the client's own reviewFlag; a fraction, list or
    // object is turned away.
    if (!v->is_bool() && !v->is_int64() && !v->is_uint64() && !v->is_string())
        throw CheckError(wrongType(path, QStringLiteral("expected a flag, got ") + QLatin1String(jsonKindName(*v))));
    return QStringLiteral("is_reviewing: %1")
        .arg(SharedRemoteDatasources::reviewFlag(v) ? QStringLiteral("true") : QStringLiteral("false"));
}

QString statusError(const ApiResponse &response)
{
    const int status = response.statusCode;
    // The fallback is chosen by status class: 404 gives the validation text, 503 the server text,
    // and anything outside 400 to 599, such as 302, the unknown one.
    const QString fallback = status >= 400 && status <= 499 ? FailureMessages::validation
        : status >= 500 && status <= 599                    ? FailureMessages::server
                                                            : FailureMessages::unknown;
    QString message;
    try {
        message = ApiResponseHandler::serverMessage(ApiResponseHandler::decodeJson(response), fallback);
    } catch (const std::exception &) {
        // An error page in HTML, for instance, cannot be decoded, so the fallback stands in and
        // the note tells why the server's own words are absent.
        message = fallback + QStringLiteral(" (the body is not JSON)");
    }
    return QStringLiteral("HTTP %1: %2").arg(status).arg(message);
}

QString requestError(const std::exception &e)
{
    // Only time-outs and network errors are reported with the number of tries; other RestError
    // kinds, and exceptions of other types, leave the switch or skip it and end in the general
    // text.
    if (const auto *rest = dynamic_cast<const RestError *>(&e)) {
        switch (rest->kind()) {
        case RestError::Kind::Timeout:
            return QStringLiteral("time-out: %1 (%2 tries)").arg(text(e)).arg(RestApiService::maxTries);
        case RestError::Kind::Network:
            return QStringLiteral("no connection: %1 (%2 tries)").arg(text(e)).arg(RestApiService::maxTries);
        case RestError::Kind::Other:
        case RestError::Kind::Canceled:
            break;
        }
    }
    return QStringLiteral("request failed: ") + text(e);
}

// One request, sent as the client sends it, and its answer read by `read`
// (without one, any 2xx answer passes).
QCoro::Task<Outcome> check(QByteArray verb, QString path, RestApiService::Query query,
                           std::optional<json::object> body, Reader read)
{
    // The failing exits below fill in only `detail` and leave the verdict as Outcome starts it; Ok
    // is set solely on the two passing paths. The parameters are taken by value because the
    // coroutine still uses them after it has been suspended.
    Outcome outcome;
    outcome.endpoint = QString::fromLatin1(verb) + QLatin1Char(' ') + path;
    // The query is part of the name so that the several "courses" requests can be told apart in
    // the report.
    if (!query.isEmpty())
        outcome.endpoint += QLatin1Char('?') + QString::fromLatin1(RestApiService::encodeQuery(query));
    std::optional<ApiResponse> response;
    try {
        // Two statements: g++ 12 mishandles co_await inside ?:.
        if (verb == "GET")
            response = co_await RestApiService::get(path, query);
        else
            response = co_await RestApiService::post(path, body);
    } catch (const std::exception &e) {
        outcome.detail = requestError(e);
        co_return outcome;
    }
    if (!ApiResponseHandler::isSuccess(response->statusCode)) {
        outcome.detail = statusError(*response);
        co_return outcome;
    }
    // The body is not even decoded here, so an empty or non-JSON answer passes as well.
    if (!read) {
        outcome.verdict = Verdict::Ok;
        outcome.detail = QStringLiteral("HTTP %1").arg(response->statusCode);
        co_return outcome;
    }
    json::value decoded;
    try {
        decoded = ApiResponseHandler::decodeJson(*response);
    } catch (const std::exception &e) {
        outcome.detail = QStringLiteral("not JSON: ") + text(e);
        co_return outcome;
    }
    try {
        // The verdict is set after the reader returns, so a reader that throws cannot leave an Ok
        // behind.
        outcome.detail = read(*response, decoded);
        outcome.verdict = Verdict::Ok;
    } catch (const CheckError &e) {
        outcome.detail = text(e);
    } catch (const std::exception &e) {
        // Catches what a reader did not turn into a CheckError itself, so one odd answer costs one
        // line of the report and not the whole run.
        outcome.detail = QStringLiteral("cannot read the answer: ") + text(e);
    }
    co_return outcome;
}

// Not a coroutine itself: it passes on the task of check(). QCoro tasks start when called, so the
// request is under way before anyone awaits it.
QCoro::Task<Outcome> checkGet(QString path, Reader read, RestApiService::Query query = {})
{
    return check("GET", std::move(path), std::move(query), std::nullopt, std::move(read));
}

// Uses the data source's own query builder, so the check cannot drift from the parameters the
// client sends.
RestApiService::Query catalogueQuery(ClassesOptions options)
{
    return SharedRemoteDatasources::classesQuery(options);
}

ClassesOptions sorted(const char *sort)
{
    ClassesOptions options;
    options.sort = QString::fromLatin1(sort);
    return options;
}

} // namespace

ServerCheck::ServerCheck(AppConfig::ServerCheck options, std::function<void(const QString &)> print)
    : m_options(std::move(options)), m_print(std::move(print))
{
}

ServerCheck::~ServerCheck() = default;

QString ServerCheck::redact(QString text, const QStringList &secrets)
{
    // Secrets shorter than four characters are passed over. That includes an empty one, such as
    // the token before sign-in, which would otherwise match between all characters and fill the
    // line with asterisks.
    for (const QString &secret : secrets)
        if (secret.size() >= 4)
            text.replace(secret, QStringLiteral("***"));
    return text;
}

void ServerCheck::report(const Outcome &outcome)
{
    m_outcomes.append(outcome);
    // Indexed by the verdict's numeric value, so the order of these tags has to follow the order
    // of the Verdict enumerators.
    static const char *tags[] = {"OK  ", "FAIL", "SKIP"};
    // The three texts go into one arg() call, which replaces all the markers in a single pass.
    // With chained calls, a percent sequence in an encoded query or in a server message could be
    // taken for a marker. An endpoint longer than 44 characters is not cut; it only pushes the
    // detail to the right.
    const QString line = QStringLiteral("%1  %2  %3")
                             .arg(QLatin1String(tags[int(outcome.verdict)]), outcome.endpoint.leftJustified(44),
                                  outcome.detail);
    // Masking is applied to the finished line, so a secret is covered whether it turns up in the
    // endpoint or in text the server sent back.
    m_print(redact(line, {AppConfig::current().apiKey, m_options.password, m_token}));
}

QCoro::Task<int> ServerCheck::run()
{
    // The check's own time-out, and a store of its own for the token.
    AppConfig config = AppConfig::current();
    // Changed on a copy and then set for the whole process, which has to happen before the first
    // request is created.
    config.requestTimeoutMs = m_options.timeoutMs;
    AppConfig::setCurrent(config);
    auto &registry = ServiceRegistry::instance();
    // A store that is already registered is reused; otherwise one is opened in a directory of the
    // check's own and registered before any request starts. Either way m_hive is set, which
    // checkSignedIn() relies on.
    if (registry.isRegistered<HiveServices>()) {
        m_hive = registry.find<HiveServices>();
    } else {
        m_hive = new HiveServices(m_storeDir.path());
        m_hive->open();
        registry.put(m_hive);
    }

    // This line does not pass through report() and its masking, so a user name and password in the
    // base URL are stripped here.
    m_print(QStringLiteral("Checking %1 (time-out %2 ms per try, up to %3 tries)")
                .arg(QUrl(config.apiBaseUrl).toString(QUrl::RemoveUserInfo))
                .arg(m_options.timeoutMs)
                .arg(RestApiService::maxTries));

    // The requests the client makes before anyone signs in, side by side
    // as at start-up; reported in this order.
    ClassesOptions free;
    free.free = true;
    ClassesOptions bundles;
    bundles.bundle = true;
    // Each push starts its request at once, so all of them are in flight before the first is
    // awaited. Awaiting each one as it is created would make them run one after another.
    std::vector<QCoro::Task<Outcome>> checks;
    checks.push_back(checkGet(QStringLiteral("is-in-review"), reviewFlag));
    checks.push_back(checkGet(QStringLiteral("courses"), listAt<CourseModel>(QStringLiteral("data")), catalogueQuery(free)));
    for (const char *sort : {"bestsellers", "best_rates", "newest"})
        checks.push_back(checkGet(QStringLiteral("courses"), listAt<CourseModel>(QStringLiteral("data")),
                             catalogueQuery(sorted(sort))));
    checks.push_back(checkGet(QStringLiteral("bundles"), listAt<CourseModel>(QStringLiteral("data.bundles")),
                         catalogueQuery(bundles)));
    checks.push_back(checkGet(QStringLiteral("featured-courses"), listAt<CourseModel>(QStringLiteral("data"))));
    checks.push_back(checkGet(QStringLiteral("pakages"), listAt<Datum>(QStringLiteral("data"))));
    checks.push_back(checkGet(QStringLiteral("instructors"), listAt<UserModel>(QStringLiteral("data.users"))));
    checks.push_back(checkGet(QStringLiteral("blogs"), blogListAt<BlogModel>(QStringLiteral("data")),
                         {{QStringLiteral("offset"), QStringLiteral("0")}, {QStringLiteral("limit"), QStringLiteral("10")}}));
    checks.push_back(checkGet(QStringLiteral("blogs/categories"), blogListAt<BasicModel>(QStringLiteral("data"))));
    // A request that finishes early keeps its outcome in its task until its turn comes.
    for (auto &task : checks)
        report(co_await task);

    // Without a phone number the signed-in endpoints are left out entirely, not marked as skipped:
    // the total is then 11 and the result can still be 0.
    if (!m_options.phone.isEmpty())
        co_await checkSignedIn();

    int failed = 0;
    int skipped = 0;
    for (const Outcome &outcome : std::as_const(m_outcomes)) {
        failed += outcome.verdict == Verdict::Failed;
        skipped += outcome.verdict == Verdict::Skipped;
    }
    // If every public request passes but the login fails, there are 16 outcomes, 1 failed and 4
    // skipped, which gives "11 of 16 endpoints OK, 1 failed, 4 skipped".
    const qsizetype passed = m_outcomes.size() - failed - skipped;
    QString summary = QStringLiteral("%1 of %2 endpoints OK").arg(passed).arg(m_outcomes.size());
    if (failed)
        summary += QStringLiteral(", %1 failed").arg(failed);
    if (skipped)
        summary += QStringLiteral(", %1 skipped").arg(skipped);
    m_print(summary + (failed || skipped ? QStringLiteral(": the server does not answer as this client expects.")
                                         : QStringLiteral(": the server answers as this client expects.")));
    // A skipped endpoint counts against the result as a failed one does, since it was never shown
    // to work.
    co_return failed || skipped ? 1 : 0;
}

QCoro::Task<> ServerCheck::checkSignedIn()
{
    // The country code is sent without its plus sign: "+962" goes out as "962", and "962" stays as
    // it is.
    const json::object body{
        {"username", toJsonString(m_options.phone)},
        {"password", toJsonString(m_options.password)},
        {"country_code", toJsonString(m_options.countryCode.startsWith(QLatin1Char('+')) ? m_options.countryCode.mid(1)
                                                                                         : m_options.countryCode)},
    };
    // Filled by the reader below through a reference, which stays valid because the login is
    // awaited to its end within this function.
    std::optional<QString> token;
    const Outcome login = co_await check("POST", QStringLiteral("login"), {}, body,
                                         [&token](const ApiResponse &response, const json::value &answer) {
        try {
            // Set before the user record is read, so a login can fail on `data.user` and still
            // leave a token here.
            token = loginTokenOf(answer);
        } catch (const std::exception &e) {
            throw CheckError(QStringLiteral("wrong type: ") + text(e));
        }
        if (!token)
            throw CheckError(QStringLiteral("data.token is missing: the client cannot stay signed in"));
        const std::optional<UserModel> user = recordAt<UserModel>(response, answer, QStringLiteral("data.user"));
        return QStringLiteral("signed in (user %1)").arg(user->id ? QString::number(*user->id) : QStringLiteral("without id"));
    });
    // Known before the report, so the report never shows it.
    if (token) {
        m_token = *token;
        // A token from a login that failed is remembered for masking only. The store receives it
        // just when the login passed, and the wait ends before the panel requests begin.
        if (login.verdict == Verdict::Ok)
            co_await m_hive->setToken(token);
    }
    report(login);

    const QList<std::pair<QString, Reader>> signedIn{
        {QStringLiteral("panel/profile-setting"), recordAt<UserModel>(QStringLiteral("data.user"))},
        {QStringLiteral("panel/webinars/purchases"), listAt<PurchaseCourseModel>(QStringLiteral("data.purchases"))},
        {QStringLiteral("panel/notifications"), listAt<NotificationModel>(QStringLiteral("data.notifications"))},
    };
    if (login.verdict != Verdict::Ok) {
        // Each endpoint that cannot be tried still gets a line, so the total is the same whether
        // or not the login worked.
        for (const auto &[path, read] : signedIn)
            report({QStringLiteral("GET ") + path, Verdict::Skipped, QStringLiteral("not signed in")});
        report({QStringLiteral("POST logout"), Verdict::Skipped, QStringLiteral("not signed in")});
        co_return;
    }
    std::vector<QCoro::Task<Outcome>> checks;
    for (const auto &[path, read] : signedIn)
        checks.push_back(checkGet(path, read));
    // All three answers are awaited before the logout goes out; sent alongside them, it could end
    // the session they depend on.
    for (auto &task : checks)
        report(co_await task);
    // The client does not read this answer; a server that refuses it keeps
    // the session alive, which a deployer wants to know.
    report(co_await check("POST", QStringLiteral("logout"), {}, std::nullopt, {}));
    // Comes after the logout has been answered, because that request still belongs to the session
    // whose token is being removed.
    co_await m_hive->clearPreferences();
}

} // namespace lumora
