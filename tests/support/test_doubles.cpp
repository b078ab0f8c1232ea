// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/test_doubles.h"

#include <qcoro/qcorotimer.h>

#include <stdexcept>

namespace lumora::test {

// These fakes answer from public fields that a test sets beforehand or changes between calls.
// Their coroutines finish without waiting, except for a credential read with a delay. Where calls
// are counted, the count rises before availability is checked, so refused calls count too.
QCoro::Task<QStringList> FakeConnectivity::checkConnectivity()
{
    if (failCheck)
        throw std::runtime_error("connectivity check failed");
    // A copy: QCoro's return_value(U &&) moves from a member lvalue, which
    // would empty `kinds` after the first check.
    co_return QStringList(kinds);
}

// `reason` is written only on refusal.
QCoro::Task<bool> FakeKeepAwake::enable(QString *reason)
{
    ++calls;
    if (!available)
        *reason = QStringLiteral("no screen saver service");
    co_return available;
}

QCoro::Task<bool> FakeMediaCheck::check(QString *error)
{
    ++calls;
    // Runs before `missing` is read, so the hook can still change the answer.
    if (whenAsked)
        whenAsked();
    *error = missing;
    co_return missing.isEmpty();
}

QCoro::Task<CredentialStore::ReadResult> InMemoryCredentialStore::read(const QString &key)
{
    // The wait comes before the checks, so changes made meanwhile to `available` or `entries`
    // decide the answer.
    if (readDelayMs > 0)
        co_await QCoro::sleepFor(std::chrono::milliseconds(readDelayMs));
    if (!available)
        co_return ReadResult{Status::Unavailable, {}, QStringLiteral("no credential store in this test")};
    // Tests for the key, not the value, so a stored empty secret is still Found.
    if (!entries.contains(key))
        co_return ReadResult{Status::NotFound, {}, {}};
    co_return ReadResult{Status::Found, entries.value(key), {}};
}

// An empty result means success; either failure leaves `entries` as it was.
QCoro::Task<QString> InMemoryCredentialStore::write(const QString &key, const QString &secret)
{
    ++writes;
    if (!available)
        co_return QStringLiteral("no credential store in this test");
    if (!writeError.isEmpty())
        co_return writeError;
    entries.insert(key, secret);
    co_return QString();
}

QCoro::Task<QString> InMemoryCredentialStore::remove(const QString &key)
{
    ++removes;
    if (!available)
        co_return QStringLiteral("no credential store in this test");
    // Removing an absent key also succeeds.
    entries.remove(key);
    co_return QString();
}

} // namespace lumora::test
