// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/services/credential_store.h"

#include <qt6keychain/keychain.h>
#include <qcoro/qcorosignal.h>

#include <memory>

namespace lumora {

namespace {

// Runs each credential operation as one QtKeychain job inside a coroutine. makeJob configures the
// job, the coroutine starts it and suspends until it has finished, then maps the job's error to a
// result. The service name and key are used before the suspension, and afterwards only the
// coroutine's own job is read.
template<class JobT> std::unique_ptr<JobT> makeJob(const QString &service, const QString &key)
{
    auto job = std::make_unique<JobT>(service);
    // The unique_ptr owns the job; self-deletion would free it twice and take away the error that
    // is read after finishing.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

} // namespace

QCoro::Task<CredentialStore::ReadResult> KeychainCredentialStore::read(const QString &key)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    // Listen before starting: a job without a backend may finish at once.
    auto finished = qCoro(job.get(), &QKeychain::Job::finished);
    job->start();
    co_await finished;
    switch (job->error()) {
    case QKeychain::NoError:
        co_return ReadResult{Status::Found, job->textData(), {}};
    case QKeychain::EntryNotFound:
        co_return ReadResult{Status::NotFound, {}, {}};
    // Any other error, such as denied access, lands here, so callers can tell it from a missing
    // entry.
    default:
        co_return ReadResult{Status::Unavailable, {}, job->errorString()};
    }
}

QCoro::Task<QString> KeychainCredentialStore::write(const QString &key, const QString &secret)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(secret);
    auto finished = qCoro(job.get(), &QKeychain::Job::finished);
    job->start();
    co_await finished;
    co_return job->error() == QKeychain::NoError ? QString() : job->errorString();
}

QCoro::Task<QString> KeychainCredentialStore::remove(const QString &key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    auto finished = qCoro(job.get(), &QKeychain::Job::finished);
    job->start();
    co_await finished;
    const auto error = job->error();
    // A missing entry counts as removed, so deleting twice still returns an empty text.
    co_return (error == QKeychain::NoError || error == QKeychain::EntryNotFound) ? QString() : job->errorString();
}

} // namespace lumora
