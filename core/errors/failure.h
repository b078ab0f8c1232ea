// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <utility>
#include <variant>

namespace lumora {

enum class FailureKind { Network, Validation, Auth, Server, Unknown, Parsing };

// The outcome of a remote operation that went wrong; its message is what the
// user is shown.
struct Failure {
    FailureKind kind = FailureKind::Unknown;
    QString message;

    QString toString() const { return QStringLiteral("Failure(message: ") + message + QLatin1Char(')'); }
    bool operator==(const Failure &) const = default;
};

inline Failure NetworkFailure(QString m) { return {FailureKind::Network, std::move(m)}; }
inline Failure ValidationFailure(QString m) { return {FailureKind::Validation, std::move(m)}; }
inline Failure AuthFailure(QString m) { return {FailureKind::Auth, std::move(m)}; }
inline Failure ServerFailure(QString m) { return {FailureKind::Server, std::move(m)}; }
inline Failure UnknownFailure(QString m) { return {FailureKind::Unknown, std::move(m)}; }
inline Failure ParsingFailure(QString m) { return {FailureKind::Parsing, std::move(m)}; }

// For operations whose success carries no value.
struct Unit {
    bool operator==(const Unit &) const = default;
};

// Either a Failure (the left side) or a value of T.
template<class T>
class Result
{
public:
    Result(Failure failure) : m_value(std::in_place_index<0>, std::move(failure)) {}
    Result(T value) : m_value(std::in_place_index<1>, std::move(value)) {}

    bool isFailure() const { return m_value.index() == 0; }
    bool isSuccess() const { return m_value.index() == 1; }
    const Failure &failure() const { return std::get<0>(m_value); }
    const T &value() const { return std::get<1>(m_value); }
    T &value() { return std::get<1>(m_value); }

    template<class OnFailure, class OnValue>
    auto fold(OnFailure &&onFailure, OnValue &&onValue) const
    {
        return isFailure() ? onFailure(failure()) : onValue(value());
    }

private:
    std::variant<Failure, T> m_value;
};

} // namespace lumora
