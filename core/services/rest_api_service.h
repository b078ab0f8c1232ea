// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/services/api_response.h"
#include "core/services/request_scope.h"

#include <boost/json.hpp>

#include <QByteArray>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <qcoro/qcorotask.h>

namespace lumora {

// A request that got no response. Network errors and time-outs are retried;
// anything else (a refused URL, a TLS failure, an answer beyond the size
// limit, a malformed answer, a cancelled load) is not.
class RestError : public std::runtime_error
{
public:
    enum class Kind { Network, Timeout, Other, Canceled };
    RestError(Kind kind, const QString &text) : std::runtime_error(text.toStdString()), m_kind(kind) {}
    Kind kind() const { return m_kind; }
    bool isRetryable() const { return m_kind == Kind::Network || m_kind == Kind::Timeout; }

private:
    Kind m_kind;
};

// The one way to the platform's REST server: joins the path to the API
// base, adds the common headers, retries tries that failed on the network,
// and hands back the raw response whatever its status. Requests share the
// kept-alive connections of one HTTP client per thread (at most 6 HTTP/1.1
// connections to the server, or one HTTP/2 connection where TLS offers it);
// every try is still exactly one request on the wire.
class RestApiService
{
public:
    using Query = QList<std::pair<QString, QString>>;
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    static constexpr int maxTries = 4;

    // A load started with a `scope` ends (kind Canceled) when the scope is
    // cancelled or destroyed. `extra`: headers added to the common ones (a
    // conditional GET's validators).
    static QCoro::Task<ApiResponse> get(const QString &path, const Query &query = {}, RequestScope *scope = nullptr,
                                        const Headers &extra = {});
    static QCoro::Task<ApiResponse> post(const QString &path,
                                         const std::optional<boost::json::object> &body = std::nullopt);
    // The headers of one request, built anew for every call.
    static Headers getHeaders();

    // Form encoding: letters, digits and - . _ ~ kept, a space as "+",
    // everything else as %-escaped UTF-8; a bare name for an empty value.
    static QByteArray encodeQuery(const Query &query);
    // The body as text, in the charset its Content-Type names.
    static QString decodeBody(const QByteArray &body, const QByteArray &contentType);
    // The wait before retry n (after the n-th failed try), r in [0.75, 1.25).
    static std::chrono::milliseconds retryDelay(int n, double r);

    // Reports every failed try (tests, diagnostics). Nothing of the request
    // itself is passed on.
    struct FailedTry {
        int attempt;          // 1-based
        RestError::Kind kind;
        QString error;
        std::chrono::milliseconds wait; // before the next try; 0 when none follows
    };
    static void setFailedTryObserver(std::function<void(const FailedTry &)> observer);
};

} // namespace lumora
