// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

namespace lumora::test {

// The end of a task: its value, or the error it raised.
template<class T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;

    // The raised error as E, or null.
    template<class E> const E *errorAs() const
    {
        try {
            if (error)
                std::rethrow_exception(error);
        } catch (const E &e) {
            static thread_local std::optional<E> kept;
            kept.emplace(e);
            return &*kept;
        } catch (...) {
        }
        return nullptr;
    }
};

namespace detail {
template<class T> QCoro::Task<Outcome<T>> catching(QCoro::Task<T> task)
{
    Outcome<T> outcome;
    try {
        outcome.value.emplace(co_await task);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}
} // namespace detail

// Runs the task to its end in a nested event loop. Unlike QCoro::waitFor,
// a task that raises does not leave the loop running forever.
template<class T> Outcome<T> finish(QCoro::Task<T> task)
{
    return QCoro::waitFor(detail::catching(std::move(task)));
}

// A task without a value: its outcome holds true when it ended normally.
inline Outcome<bool> finish(QCoro::Task<> task)
{
    auto asBool = [](QCoro::Task<> t) -> QCoro::Task<bool> {
        co_await t;
        co_return true;
    };
    return finish(asBool(std::move(task)));
}

} // namespace lumora::test
