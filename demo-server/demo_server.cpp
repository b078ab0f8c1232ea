// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demo_server.h"

#include "demo_log.h"
#include "demo_store_json.h"
#include "json_text.h"
#include "same_secret.h"

#include <boost/json/parse.hpp>

#include <QDateTime>
#include <QHttpServerResponder>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrl>

namespace lumora::demo {

// Answers the demo platform's HTTP requests: a JSON API, the files under "/store/" and one plain
// page for the web site's addresses. handleRequest() turns a request into a Call, resolves its
// bearer token to an account and passes it to handle(), which chooses the branch; api() then
// searches the route table filled by the constructor and runs one handler. Handlers check their
// input, read or change m_store and m_sessions, and return a Reply, while caching headers and the
// request log stay in handleRequest(). A handler registered with needsUser may dereference
// call.account; the others must allow for none.
Q_LOGGING_CATEGORY(lcDemo, "lumora.demo")

namespace js = boost::json;

namespace {

// One text in both languages, found by its key in text(). A "%1" stands for the field or parameter
// name and has to appear in both languages or in neither, since the argument is put in only where
// the marker is present.
struct Message {
    const char *key;
    const char *ar;
    const char *en;
};

// The server's own texts in the two languages of the "x-locale" header.
constexpr Message kMessages[] = {
    {"invalidApiKey", "مفتاح الواجهة البرمجية غير صالح.", "Invalid API key."},
    {"notFound", "المورد المطلوب غير موجود.", "The requested resource was not found."},
    {"methodNotAllowed", "هذه الطريقة غير مسموحة لهذا المسار.", "This method is not allowed on this path."},
    {"badBody", "يجب أن يكون جسم الطلب كائن JSON.", "The request body must be a JSON object."},
    {"fieldRequired", "الحقل %1 مطلوب.", "The %1 field is required."},
    {"fieldInvalid", "قيمة الحقل %1 غير صالحة.", "The %1 field is invalid."},
    {"parameterInvalid", "قيمة المعامل %1 غير صالحة.", "The %1 parameter is invalid."},
    {"loggedIn", "تم تسجيل الدخول بنجاح.", "Signed in successfully."},
    {"profile", "تم جلب بيانات الحساب.", "Profile loaded."},
    {"loggedOut", "تم تسجيل الخروج.", "Signed out."},
    {"ok", "تمت العملية بنجاح.", "Done."},
    {"otpSent", "إذا كان هذا الرقم مسجلاً لدينا فقد أرسلنا إليه رمز التحقق.",
     "If this number belongs to an account, a verification code has been sent to it."},
    {"phoneInvalid", "رقم الهاتف غير صالح.", "The phone number is not valid."},
    {"codeInvalid", "رمز التحقق غير صحيح أو انتهت صلاحيته.", "The verification code is wrong or has expired."},
    {"passwordShort", "يجب ألا تقل كلمة المرور عن 8 أحرف.", "The password must be at least 8 characters."},
    {"passwordMismatch", "تأكيد كلمة المرور غير مطابق.", "The password confirmation does not match."},
    {"passwordChanged", "تم تغيير كلمة المرور بنجاح.", "Your password has been changed."},
    {"notificationSeen", "تم تعليم الإشعار كمقروء.", "The notification is marked as read."},
    {"notificationNotFound", "الإشعار غير موجود.", "The notification was not found."},
    {"courseNotFound", "الدورة غير موجودة.", "The course was not found."},
    {"coursePurchaseRequired", "يجب شراء هذه الدورة للوصول إلى محتواها.",
     "Buy this course to open its content."},
    {"itemNotFound", "الدرس غير موجود في هذه الدورة.", "This course has no such lesson."},
    {"readUpdated", "تم تحديث حالة القراءة.", "The read mark has been updated."},
    {"blogNotFound", "المقال غير موجود.", "The article was not found."},
    {"commentNotFound", "التعليق غير موجود.", "The comment was not found."},
    {"commentTooLong", "يجب ألا يزيد النص على 2000 حرف.", "The text may not be longer than 2000 characters."},
    {"commentSaved", "تم نشر تعليقك بنجاح.", "Your comment has been published."},
    {"replySaved", "تم نشر ردك بنجاح.", "Your reply has been published."},
    {"reportSaved", "شكراً لك، سيراجع فريقنا هذا التعليق.", "Thank you. Our team will review this comment."},
};

// Counted in UTF-16 units after trimming. The "commentTooLong" texts above spell out the same
// number, so both have to change together.
constexpr int kMaxTextLength = 2000;
// A larger limit is lowered to this and not refused: limit=200 returns at most 50 entries.
constexpr qint64 kMaxPageSize = 50;

// Used for the request log only; routing compares the enum values.
const char *methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    default: return "OTHER";
    }
}

// A non-negative whole number in decimal, or none.
std::optional<qint64> wholeNumber(const QString &text)
{
    // At most 15 digits, so the value fits in 64 bits and the conversion below cannot overflow.
    // "0" and "007" pass; an empty text, "-1", "+5" and "1.5" do not.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,15}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

// An id sent as a JSON integer or as decimal text.
std::optional<qint64> idValue(const js::value *value)
{
    // Accepts 12 and " 12 " sent as text. A missing key, null, a boolean or a number with a
    // fraction such as 12.5 gives none, which callers report as an invalid field.
    if (!value)
        return std::nullopt;
    if (value->is_int64() && value->get_int64() > 0)
        return value->get_int64();
    if (value->is_uint64())
        return qint64(value->get_uint64());
    if (value->is_string())
        return wholeNumber(qs(value->get_string()).trimmed());
    return std::nullopt;
}

std::optional<QString> textField(const js::object &body, std::string_view key)
{
    const js::value *value = body.if_contains(key);
    // A missing key and a value of another type both give none, so callers answer the two cases
    // with the same field error. An empty string is returned as it is and needs its own check.
    if (!value || !value->is_string())
        return std::nullopt;
    return qs(value->get_string());
}

bool flagParameter(const QString &value)
{
    // Anything else, including an empty value, counts as false and is not an error.
    return value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

const QByteArray kJsonType = "application/json; charset=utf-8";

} // namespace

// m_sessions reads the file name from m_options because the parameter has been moved from by then;
// m_options therefore has to be initialised before m_sessions.
DemoServer::DemoServer(DemoStore &store, Options options, QObject *parent)
    : QAbstractHttpServer(parent), m_store(store), m_options(std::move(options)), m_sessions(m_options.sessionsFile)
{
    addRoutes();
}

void DemoServer::addRoutes()
{
    using M = QHttpServerRequest::Method;
    // The pattern is split once here, and api() compares it segment by segment. A "{}" stands for
    // exactly one segment, whose text reaches the handler in args, in the order of the
    // placeholders.
    const auto route = [this](M method, const char *pattern, bool needsUser, Handler handler) {
        m_routes << Route{method, QString::fromLatin1(pattern).split(QLatin1Char('/')), needsUser, std::move(handler)};
    };
    // Adapts a handler that takes only the call to the common signature, dropping the empty
    // argument list.
    const auto plain = [](auto member) {
        return [member](Call &call, const QStringList &) { return member(call); };
    };

    route(M::Post, "login", false, plain([this](Call &c) { return login(c); }));
    route(M::Get, "panel/profile-setting", true, plain([this](Call &c) { return profile(c); }));
    route(M::Post, "logout", true, plain([this](Call &c) { return logout(c); }));
    route(M::Get, "is-in-review", false, plain([this](Call &c) {
              return success(c, "ok", js::object{{"is_reviewing", m_options.reviewing}});
          }));
    route(M::Post, "send-otp", false, plain([this](Call &c) { return sendOtp(c); }));
    route(M::Post, "reset-password-mobile", false, plain([this](Call &c) { return resetPassword(c); }));
    route(M::Get, "panel/webinars/purchases", true, plain([this](Call &c) {
              return success(c, "ok", js::object{{"purchases", m_store.purchases(*c.account)}});
          }));
    // Each notification must be an object with a text "status", because the count of unread ones
    // reads it without checking.
    route(M::Get, "panel/notifications", true, plain([this](Call &c) {
              js::array list = m_store.notifications(*c.account);
              const auto unread = std::count_if(list.begin(), list.end(), [](const js::value &n) {
                  return n.get_object().at("status").as_string() == "unread";
              });
              // The size is read before the list is moved into the answer; afterwards the array
              // would be empty.
              const auto count = qint64(list.size());
              return success(c, "ok", js::object{{"count", count}, {"unread_count", unread},
                                                 {"notifications", std::move(list)}});
          }));
    route(M::Post, "panel/notifications/{}/seen", true,
          [this](Call &c, const QStringList &args) { return notificationSeen(c, args.at(0)); });
    route(M::Get, "courses", false, plain([this](Call &c) { return catalogue(c, false); }));
    route(M::Get, "bundles", false, plain([this](Call &c) { return catalogue(c, true); }));
    route(M::Get, "featured-courses", false,
          plain([this](Call &c) { return success(c, "ok", m_store.featuredCourses(c.account)); }));
    route(M::Get, "pakages", false, plain([this](Call &c) { return success(c, "ok", m_store.packages()); }));
    route(M::Get, "instructors", false, plain([this](Call &c) {
              js::array users = m_store.instructors();
              // Taken before the move below, as for the notifications.
              const auto count = qint64(users.size());
              return success(c, "ok", js::object{{"count", count}, {"users", std::move(users)}});
          }));
    route(M::Get, "courses/{}/content", true,
          [this](Call &c, const QStringList &args) { return courseContent(c, args.at(0)); });
    route(M::Post, "courses/{}/toggle", true,
          [this](Call &c, const QStringList &args) { return toggleRead(c, args.at(0)); });
    route(M::Get, "blogs", false, plain([this](Call &c) { return blogs(c); }));
    // Does not clash with "blogs", because api() compares only patterns with the same number of
    // segments.
    route(M::Get, "blogs/categories", false,
          plain([this](Call &c) { return success(c, "ok", m_store.blogCategories()); }));
    route(M::Post, "panel/comments", true, plain([this](Call &c) { return saveComment(c); }));
    route(M::Post, "panel/comments/{}/report", true,
          [this](Call &c, const QStringList &args) { return reportComment(c, args.at(0)); });
}

// ---- plumbing --------------------------------------------------------------------

bool DemoServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // The steps below depend on their order: the headers must be read before the token is
    // resolved, the account must be known before the handler runs, and the validator is computed
    // from the finished body.
    Call call;
    call.method = request.method();
    const QUrl url = request.url();
    // Repeated slashes inside a path mean one.
    static const QRegularExpression repeatedSlashes(QStringLiteral("/{2,}"));
    call.path = url.path(QUrl::FullyDecoded).replace(repeatedSlashes, QStringLiteral("/"));
    // Kept encoded until it has been split, so that an encoded "&" or "=" stays part of its value:
    // "title=a%26b" is one pair with the value "a&b".
    call.encodedQuery = url.query(QUrl::FullyEncoded);
    for (const QString &pair : call.encodedQuery.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // Only the first "=" separates, so "a=b=c" has the value "b=c". A name without "=" gets an
        // empty value, which flagParameter() reads as false.
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        auto decode = [](QString part) {
            // Plus signs become spaces before the percent codes are decoded; the other way round,
            // a "%2B" meant as a real plus would turn into a space.
            part.replace(QLatin1Char('+'), QLatin1Char(' '));
            return QUrl::fromPercentEncoding(part.toUtf8());
        };
        call.query.append({decode(pair.left(equals < 0 ? pair.size() : equals)),
                           equals < 0 ? QString() : decode(pair.mid(equals + 1))});
    }
    call.body = request.body();
    QByteArray ifNoneMatch;
    for (const auto &[name, value] : request.headers()) {
        // Header names are case-insensitive in HTTP, so they are compared in lower case.
        const QByteArray key = name.toLower();
        if (key == "if-none-match") {
            ifNoneMatch = value.trimmed();
        } else if (key == "x-api-key") {
            call.apiKey = value;
        } else if (key == "host") {
            call.host = value.trimmed();
        } else if (key == "referer") {
            call.referer = value.trimmed();
        } else if (key == "x-locale") {
            // "en" and "en-US" select English; any other value selects Arabic.
            call.english = value.trimmed().toLower().startsWith("en");
        } else if (key == "authorization") {
            const QByteArray v = value.trimmed();
            // "bearer " is seven characters long, so a longer value is needed for there to be a
            // token. The scheme is matched in any letter case, while the token keeps its own.
            if (v.size() > 7 && v.left(7).toLower() == "bearer ")
                call.token = v.mid(7).trimmed();
        }
    }
    // The client sends "Bearer null" before anyone has signed in.
    if (call.token == "null")
        call.token.clear();
    // Without a token, or with one that has no account, the call goes on as a guest; only routes
    // that need a user refuse it, in api().
    if (!call.token.isEmpty())
        call.account = m_sessions.accountOf(call.token);

    Reply reply = handle(call);
    // An API answer carries a validator: a client that kept it asks again
    // with If-None-Match and gets 304 without a body while nothing changed.
    // The answer depends on the account and the language, and so does the body.
    const bool isApi = call.path.startsWith(QLatin1String(kApiBase));
    QByteArray etag;
    if (isApi && call.method == QHttpServerRequest::Method::Get && reply.status == 200) {
        // The validator is the first 32 hex digits of the body's SHA-256, in the quotes the
        // header's syntax requires. It is computed before the reply may be replaced below, so a
        // 304 still carries it.
        etag = '"' + QCryptographicHash::hash(reply.body, QCryptographicHash::Sha256).toHex().left(32) + '"';
        // The header may list several validators separated by commas; one match is enough, and "*"
        // matches whatever the body is.
        for (const QByteArray &tag : ifNoneMatch.split(','))
            if (tag.trimmed() == etag || tag.trimmed() == "*")
                reply = Reply{304, {}, {}};
    }

    // Logged after the 304 decision, so the line shows the status that is really sent. The path is
    // the one the client wrote, before repeated slashes were merged.
    const QString query = call.encodedQuery.isEmpty() ? QString() : QLatin1Char('?') + call.encodedQuery;
    qCInfo(lcDemo).noquote() << QStringLiteral("%1 %2%3 %4")
                             .arg(QLatin1String(methodName(call.method)), url.path(QUrl::FullyEncoded), query)
                             .arg(reply.status);

    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    // A 304 has no body, so there is no type to state.
    if (reply.status != 304)
        responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    if (!etag.isEmpty())
        responder.writeHeader("ETag", etag);
    // API answers are the account's own: kept by the client alone, and
    // asked for again (conditionally) before they are used.
    responder.writeHeader("Cache-Control", call.path.startsWith(QLatin1String("/store/")) ? "max-age=3600"
                                           : isApi                                       ? "private, no-cache"
                                                                                         : "no-store");
    responder.writeBody(reply.body);
    // Tells the base class that the request has been answered, including the cases answered with
    // an error status.
    return true;
}

// Required by QAbstractHttpServer, which calls it when handleRequest() returns false.
// handleRequest() here returns true for each request, so the usual 404 answers come from handle()
// and api().
void DemoServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

DemoServer::Reply DemoServer::handle(Call &call)
{
    const QString apiBase = QLatin1String(kApiBase);
    if (call.path.startsWith(apiBase)) {
        // Checked before routing, so a request with a wrong key gets 401 whether or not its path
        // exists.
        if (!sameSecret(call.apiKey, m_options.apiKey.toUtf8()))
            return failure(call, 401, "invalidApiKey");
        return api(call, call.path.mid(apiBase.size()));
    }
    if (call.path.startsWith(QLatin1String("/store/"))) {
        if (call.method != QHttpServerRequest::Method::Get)
            return Reply{405, "text/plain; charset=utf-8", "method not allowed\n"};
        return storeFile(call, call.path);
    }
    // A request for "//store/..." (a site address ending in "/" followed by
    // a link starting with "/") reaches us with "store" taken for a host
    // name and gone from the path; serve it as the file it names.
    if (call.method == QHttpServerRequest::Method::Get && call.path != QLatin1String("/")) {
        // "/a.png" is looked up as "/store/a.png". Only a 404 falls through to the pages below; a
        // refusal by storeFile() is returned as the answer.
        const Reply reply = storeFile(call, QStringLiteral("/store") + call.path);
        if (reply.status != 404)
            return reply;
    }
    // The web site's pages that records and notifications link to: one
    // plain page, since the site itself is not part of this server.
    static const QRegularExpression sitePage(
        QStringLiteral("^/(|courses|course/[\\w-]+|bundles/[\\w-]+|blog(/\\d+)?|privacy)$"));
    // The empty alternative in the pattern covers "/" itself. "/course/intro-1" and "/blog/12"
    // match, while "/course/" does not, since a name of at least one character must follow.
    if (call.method == QHttpServerRequest::Method::Get && sitePage.match(call.path).hasMatch()) {
        return Reply{200, "text/html; charset=utf-8",
                     "<!doctype html><html lang=\"ar\" dir=\"rtl\"><meta charset=\"utf-8\">"
                     "<title>Lumora</title><body style=\"font-family:sans-serif;color:#191552;margin:3em\">"
                     "<h1 style=\"color:#762D51\">لومورا</h1>"
                     "<p>هذا هو الخادم التجريبي لمنصة لومورا التعليمية. تابع دروسك من تطبيق سطح المكتب.</p>"
                     "<p dir=\"ltr\">This is the Lumora demo server; the platform's web pages are not part of it. "
                     "The REST API lives under <code>/api/development/</code>.</p></body></html>\n"};
    }
    return Reply{404, "text/plain; charset=utf-8", "not found\n"};
}

DemoServer::Reply DemoServer::storeFile(const Call &call, const QString &path) const
{
    const auto file = m_store.storeFile(path, m_options.mediaDirectory);
    if (!file)
        return Reply{404, "text/plain; charset=utf-8", "not found\n"};
    // Like the platform's media host: playlists and segments only for the
    // site's own pages, whose address is the one this request reached.
    static const QRegularExpression stream(QStringLiteral("\\.(m3u8|ts|vtt)$"));
    // Other files, such as pictures, skip this test and are served without a referer.
    if (stream.match(path).hasMatch()) {
        const QUrl referer(QString::fromUtf8(call.referer), QUrl::StrictMode);
        const QString scheme = m_options.tls ? QStringLiteral("https") : QStringLiteral("http");
        const int defaultPort = m_options.tls ? 443 : 80;
        const QUrl site(scheme + QStringLiteral("://") + QString::fromUtf8(call.host), QUrl::StrictMode);
        // Scheme, host and port must all agree. A missing Host or Referer header fails the test
        // and leads to 403, as does a referer that carries a user name.
        const bool fromSite = !call.host.isEmpty() && referer.isValid() && site.isValid()
            && referer.scheme() == scheme && referer.host() == site.host()
            && referer.port(defaultPort) == site.port(defaultPort) && referer.userInfo().isEmpty();
        if (!fromSite)
            return Reply{403, "text/plain; charset=utf-8", "forbidden\n"};
    }
    return Reply{200, file->contentType, file->body};
}

DemoServer::Reply DemoServer::api(Call &call, const QString &relativePath)
{
    QString path = relativePath;
    // "courses/" is treated like "courses"; the split below would otherwise add an empty last
    // segment and no pattern would fit.
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QStringList segments = path.split(QLatin1Char('/'));
    // Remembers that some route has this path, even if for another method. This separates 405 from
    // 404 at the end: a DELETE on "courses" is 405, an unknown path 404.
    bool pathKnown = false;
    for (const Route &route : std::as_const(m_routes)) {
        if (route.pattern.size() != segments.size())
            continue;
        QStringList args;
        bool match = true;
        for (qsizetype i = 0; i < segments.size() && match; ++i) {
            // For "courses/12/content" the first and third segments must be equal to the
            // pattern's, and args becomes ["12"]. Handlers check the argument themselves, since
            // any text matches here.
            if (route.pattern.at(i) == QLatin1String("{}"))
                args << segments.at(i);
            else
                match = route.pattern.at(i) == segments.at(i);
        }
        if (!match)
            continue;
        pathKnown = true;
        // Goes on searching, because the same path may be registered again with another method.
        if (route.method != call.method)
            continue;
        // Ensures that a handler with needsUser finds an account. The body is a bare message
        // without "success", unlike the answers from failure().
        if (route.needsUser && !call.account)
            return json(401, js::object{{"message", "Unauthenticated."}});
        return route.handler(call, args);
    }
    return pathKnown ? failure(call, 405, "methodNotAllowed") : failure(call, 404, "notFound");
}

QString DemoServer::text(const Call &call, const char *key, const QString &argument) const
{
    for (const Message &m : kMessages) {
        if (qstrcmp(m.key, key) == 0) {
            QString t = QString::fromUtf8(call.english ? m.en : m.ar);
            // arg() prints a warning when the text has no marker, so it is called only when there
            // is one.
            return t.contains(QLatin1String("%1")) ? t.arg(argument) : t;
        }
    }
    // A key with no entry in the table comes back as the message itself, which makes the gap
    // visible in the answer.
    return QString::fromLatin1(key);
}

DemoServer::Reply DemoServer::json(int status, const js::value &body) const
{
    return Reply{status, kJsonType, QByteArray::fromStdString(toJsonText(body))};
}

DemoServer::Reply DemoServer::success(const Call &call, const char *messageKey, js::value data) const
{
    js::object body{{"success", true}, {"message", u8(text(call, messageKey))}};
    // A null value leaves "data" out of the answer entirely, as for logout, which has nothing to
    // return.
    if (!data.is_null())
        body["data"] = std::move(data);
    return json(200, body);
}

DemoServer::Reply DemoServer::failure(const Call &call, int status, const char *messageKey,
                                      const QString &argument) const
{
    return json(status, js::object{{"success", false}, {"message", u8(text(call, messageKey, argument))}});
}

DemoServer::Reply DemoServer::fieldError(const Call &call, const char *field, const char *messageKey) const
{
    // The same sentence is used twice: as the overall message and in the list under the field's
    // name, giving for example "errors": {"code": ["..."]}.
    const std::string message = u8(text(call, messageKey, QString::fromLatin1(field)));
    return json(422, js::object{{"success", false},
                                {"message", message},
                                {"errors", js::object{{field, js::array{js::value(message)}}}}});
}

std::optional<js::object> DemoServer::bodyObject(const Call &call) const
{
    boost::system::error_code ec;
    // With an error code passed in, bad syntax is reported through ec and not thrown. An empty
    // body counts as bad syntax, and valid JSON that is not an object, such as "[]", is refused as
    // well.
    js::value value = js::parse(js::string_view(call.body.constData(), std::size_t(call.body.size())), ec);
    if (ec || !value.is_object())
        return std::nullopt;
    return std::move(value.get_object());
}

// ---- sign-in and account ------------------------------------------------------------

DemoServer::Reply DemoServer::login(Call &call)
{
    const auto body = bodyObject(call);
    if (!body)
        return failure(call, 422, "badBody");
    const auto username = textField(*body, "username");
    const auto password = textField(*body, "password");
    const auto countryCode = textField(*body, "country_code");
    // Blank user names count as missing. The password is checked only for being empty, because
    // spaces may be part of it, and the country code only has to be present as text.
    if (!username || username->trimmed().isEmpty())
        return fieldError(call, "username", "fieldRequired");
    if (!password || password->isEmpty())
        return fieldError(call, "password", "fieldRequired");
    if (!countryCode)
        return fieldError(call, "country_code", "fieldRequired");

    const auto account = m_store.findAccount(*countryCode, *username);
    // An unknown account and a wrong password give the same answer. The account is tested first
    // because checkPassword() needs one.
    if (!account || !m_store.checkPassword(*account, *password)) {
        // The client turns exactly this message into its own
        // "invalid credentials" text.
        return json(401, js::object{{"success", false}, {"status", "unauthorized"},
                                    {"message", "auth.unauthorized"}});
    }
    const QByteArray token = m_sessions.issueToken(*account);
    return json(200, js::object{{"success", true},
                                {"status", "login"},
                                {"message", u8(text(call, "loggedIn"))},
                                {"data", js::object{{"token", token.toStdString()},
                                                    {"user", m_store.profile(*account)}}}});
}

DemoServer::Reply DemoServer::profile(Call &call)
{
    return success(call, "profile", js::object{{"user", m_store.profile(*call.account)}});
}

DemoServer::Reply DemoServer::logout(Call &call)
{
    // Passes on the token this request came with; the route needs a user, so it is not empty here.
    m_sessions.revoke(call.token);
    return success(call, "loggedOut");
}

DemoServer::Reply DemoServer::sendOtp(Call &call)
{
    const auto body = bodyObject(call);
    if (!body)
        return failure(call, 422, "badBody");
    const auto mobile = textField(*body, "mobile");
    const auto countryCode = textField(*body, "country_code");
    if (!mobile || mobile->trimmed().isEmpty())
        return fieldError(call, "mobile", "fieldRequired");
    if (!countryCode || countryCode->trimmed().isEmpty())
        return fieldError(call, "country_code", "fieldRequired");
    const QString digits = DemoStore::normalizeMobile(*countryCode, *mobile);
    // Measured on the normalised number and not on what was typed, so spaces or prefixes that the
    // normalisation removes do not count.
    if (digits.size() < 6 || digits.size() > 12)
        return fieldError(call, "mobile", "phoneInvalid");

    // resetPassword() builds its key with the same function from the same two fields; if the two
    // differed, an issued code would not be found again.
    const QString phone = DemoStore::phoneKey(*countryCode, *mobile);
    // Same answer whether or not the number has an account, so the form
    // cannot be used to find out who is registered.
    if (m_store.findAccount(*countryCode, *mobile)) {
        const QString code = m_sessions.issueCode(phone, QDateTime::currentSecsSinceEpoch());
        // The log is where the code is delivered: whoever runs the server reads it there.
        qCInfo(lcDemo).noquote() << QStringLiteral("one-time code for %1: %2").arg(phone, code);
    } else {
        qCInfo(lcDemo).noquote() << QStringLiteral("no account for %1; no code sent").arg(phone);
    }
    return success(call, "otpSent");
}

DemoServer::Reply DemoServer::resetPassword(Call &call)
{
    const auto body = bodyObject(call);
    if (!body)
        return failure(call, 422, "badBody");
    const auto mobile = textField(*body, "mobile");
    const auto countryCode = textField(*body, "country_code");
    const auto password = textField(*body, "password");
    const auto confirmation = textField(*body, "password_confirmation");
    const auto code = textField(*body, "code");
    if (!mobile || mobile->trimmed().isEmpty())
        return fieldError(call, "mobile", "fieldRequired");
    if (!countryCode || countryCode->trimmed().isEmpty())
        return fieldError(call, "country_code", "fieldRequired");
    if (!code || code->trimmed().isEmpty())
        return fieldError(call, "code", "fieldRequired");
    if (!password || password->isEmpty())
        return fieldError(call, "password", "fieldRequired");
    // Counted in UTF-16 units, and the "passwordShort" texts name the same minimum of 8. The field
    // checks come before the code is looked at, so a short password or a mismatched confirmation
    // does not reach consumeCode().
    if (password->size() < 8)
        return fieldError(call, "password", "passwordShort");
    if (!confirmation || *confirmation != *password)
        return fieldError(call, "password_confirmation", "passwordMismatch");

    const auto account = m_store.findAccount(*countryCode, *mobile);
    // The code is trimmed, so spaces copied along with it do no harm, and the current time lets
    // the session store judge its age.
    const auto check = m_sessions.consumeCode(DemoStore::phoneKey(*countryCode, *mobile), code->trimmed(),
                                              QDateTime::currentSecsSinceEpoch());
    // An unknown number and a code that was not accepted get the same field error. The password is
    // changed only when both tests pass.
    if (!account || check != SessionStore::CodeCheck::Accepted)
        return fieldError(call, "code", "codeInvalid");
    m_store.setPassword(*account, *password);
    return success(call, "passwordChanged");
}

// ---- catalogue -------------------------------------------------------------------------

DemoServer::Reply DemoServer::catalogue(Call &call, bool bundles)
{
    // Matches names such as "filter_option[12]". The names were decoded in handleRequest(), so
    // brackets sent as "%5B" and "%5D" match too.
    static const QRegularExpression filterOption(QStringLiteral("^filter_option\\[\\d+\\]$"));
    CourseQuery query;
    // Parameters not named here are ignored. A repeated one overwrites the earlier value, except
    // for the filter options, which are collected in the order sent.
    for (const auto &[name, value] : std::as_const(call.query)) {
        if (name == QLatin1String("offset")) {
            const auto n = wholeNumber(value);
            if (!n)
                return failure(call, 422, "parameterInvalid", name);
            query.offset = *n;
        } else if (name == QLatin1String("limit")) {
            const auto n = wholeNumber(value);
            // An offset of 0 is the first page and valid, but a limit of 0 would ask for nothing
            // and is refused.
            if (!n || *n == 0)
                return failure(call, 422, "parameterInvalid", name);
            query.limit = std::min(*n, kMaxPageSize);
        } else if (name == QLatin1String("upcoming")) {
            query.upcoming = flagParameter(value);
        } else if (name == QLatin1String("free")) {
            query.free = flagParameter(value);
        } else if (name == QLatin1String("discount")) {
            query.discount = flagParameter(value);
        } else if (name == QLatin1String("downloadable")) {
            query.downloadable = flagParameter(value);
        } else if (name == QLatin1String("reward")) {
            query.reward = flagParameter(value);
        } else if (name == QLatin1String("sort")) {
            query.sort = value;
        } else if (filterOption.match(name).hasMatch()) {
            query.filterOptions << value;
        }
    }
    // The two answers differ in shape: bundles are wrapped in an object under "bundles", while the
    // courses are the data itself.
    if (bundles)
        return success(call, "ok", js::object{{"bundles", m_store.bundles(query, call.account)}});
    return success(call, "ok", m_store.courses(query, call.account));
}

DemoServer::Reply DemoServer::notificationSeen(Call &call, const QString &id)
{
    const auto n = wholeNumber(id);
    // An id that is not a number is treated like one the store does not know, so both give 404.
    if (!n || !m_store.markNotificationSeen(*call.account, *n))
        return failure(call, 404, "notificationNotFound");
    return success(call, "notificationSeen");
}

// ---- course content -------------------------------------------------------------------

DemoServer::Reply DemoServer::courseContent(Call &call, const QString &id)
{
    const auto courseId = wholeNumber(id);
    // An id that is not a number becomes UnknownCourse and returns just below, so courseId holds a
    // value wherever it is dereferenced later.
    const auto access = courseId ? m_store.contentAccess(*courseId, *call.account)
                                 : DemoStore::ContentAccess::UnknownCourse;
    if (access == DemoStore::ContentAccess::UnknownCourse)
        return failure(call, 404, "courseNotFound");
    if (access == DemoStore::ContentAccess::NotPurchased)
        return failure(call, 403, "coursePurchaseRequired");
    return success(call, "ok", m_store.content(*courseId, *call.account));
}

DemoServer::Reply DemoServer::toggleRead(Call &call, const QString &id)
{
    const auto courseId = wholeNumber(id);
    // The same gate as in courseContent(). It comes before the body is parsed, so an account
    // without the course gets 403 even when the body is malformed.
    const auto access = courseId ? m_store.contentAccess(*courseId, *call.account)
                                 : DemoStore::ContentAccess::UnknownCourse;
    if (access == DemoStore::ContentAccess::UnknownCourse)
        return failure(call, 404, "courseNotFound");
    if (access == DemoStore::ContentAccess::NotPurchased)
        return failure(call, 403, "coursePurchaseRequired");
    const auto body = bodyObject(call);
    if (!body)
        return failure(call, 422, "badBody");
    const auto item = textField(*body, "item");
    // The accepted names are a closed list, and the chosen one tells setItemRead() which kind of
    // item the id belongs to.
    if (!item || !QStringList{QStringLiteral("text_lesson_id"), QStringLiteral("file_id"),
                              QStringLiteral("session_id")}.contains(*item))
        return fieldError(call, "item", "fieldInvalid");
    const auto itemId = idValue(body->if_contains("item_id"));
    if (!itemId)
        return fieldError(call, "item_id", "fieldInvalid");
    const js::value *status = body->if_contains("status");
    // Must be a real JSON boolean; 1, "1" and "true" are refused, unlike in query parameters.
    if (!status || !status->is_bool())
        return fieldError(call, "status", "fieldInvalid");
    if (!m_store.setItemRead(*courseId, *call.account, *item, *itemId, status->get_bool()))
        return failure(call, 404, "itemNotFound");
    // The progress is read after the mark has been stored, so the client receives the percentage
    // that includes this change.
    return success(call, "readUpdated",
                   js::object{{"progress", m_store.progressPercent(*courseId, *call.account)}});
}

// ---- blog ------------------------------------------------------------------------------

DemoServer::Reply DemoServer::blogs(Call &call)
{
    qint64 offset = 0;
    // Stays empty when the client sends no limit, and the store is then told that none was given.
    std::optional<qint64> limit;
    for (const auto &[name, value] : std::as_const(call.query)) {
        if (name == QLatin1String("offset") || name == QLatin1String("limit")) {
            const auto n = wholeNumber(value);
            // Both parameters have to be whole numbers, and only the limit must also be above
            // zero. As in the catalogue, a limit over the maximum is lowered.
            if (!n || (name == QLatin1String("limit") && *n == 0))
                return failure(call, 422, "parameterInvalid", name);
            if (name == QLatin1String("offset"))
                offset = *n;
            else
                limit = std::min(*n, kMaxPageSize);
        }
    }
    return success(call, "ok", m_store.blogs(offset, limit));
}

DemoServer::Reply DemoServer::saveComment(Call &call)
{
    const auto body = bodyObject(call);
    if (!body)
        return failure(call, 422, "badBody");
    const auto itemName = textField(*body, "item_name");
    // Articles are the one kind of item that can be commented on here.
    if (!itemName || *itemName != QLatin1String("blog"))
        return fieldError(call, "item_name", "fieldInvalid");
    const auto blogId = idValue(body->if_contains("item_id"));
    if (!blogId)
        return fieldError(call, "item_id", "fieldInvalid");
    if (!m_store.hasBlog(*blogId))
        return failure(call, 404, "blogNotFound");
    const auto comment = textField(*body, "comment");
    if (!comment || comment->trimmed().isEmpty())
        return fieldError(call, "comment", "fieldRequired");
    // The length is taken after trimming, as is the text that gets stored, so surrounding spaces
    // do not count towards the limit.
    if (comment->trimmed().size() > kMaxTextLength)
        return fieldError(call, "comment", "commentTooLong");
    std::optional<qint64> replyTo;
    // A "reply_id" of null means the same as leaving it out: the comment starts a thread of its
    // own.
    if (const js::value *reply = body->if_contains("reply_id"); reply && !reply->is_null()) {
        replyTo = idValue(reply);
        if (!replyTo)
            return fieldError(call, "reply_id", "fieldInvalid");
        // Compares two optionals, so this refuses both a comment that does not exist and one that
        // belongs to another article. Replies thus stay under the article of the comment they
        // answer.
        if (m_store.blogOfComment(*replyTo) != blogId)
            return failure(call, 404, "commentNotFound");
    }
    const qint64 id = m_store.addComment(*call.account, *blogId, replyTo, comment->trimmed());
    // The new comment's id is returned, and the message depends on whether it was a reply.
    return success(call, replyTo ? "replySaved" : "commentSaved", js::object{{"id", id}});
}

DemoServer::Reply DemoServer::reportComment(Call &call, const QString &id)
{
    const auto commentId = wholeNumber(id);
    // The comment is looked up before the body is read, so an unknown id gives 404 whatever was
    // sent with it.
    if (!commentId || !m_store.blogOfComment(*commentId))
        return failure(call, 404, "commentNotFound");
    const auto body = bodyObject(call);
    if (!body)
        return failure(call, 422, "badBody");
    const auto message = textField(*body, "message");
    if (!message || message->trimmed().isEmpty())
        return fieldError(call, "message", "fieldRequired");
    // Reports share the limit and the message of comments.
    if (message->trimmed().size() > kMaxTextLength)
        return fieldError(call, "message", "commentTooLong");
    m_store.addReport(*call.account, *commentId, message->trimmed());
    // Only the comment's id is logged here; the text of the report goes to the store.
    qCInfo(lcDemo).noquote() << QStringLiteral("comment %1 reported for review").arg(*commentId);
    return success(call, "reportSaved");
}

} // namespace lumora::demo
