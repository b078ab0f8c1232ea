// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform/connectivity.h"
#include "core/platform/keep_awake.h"
#include "core/platform/media_playback.h"
#include "core/services/credential_store.h"

#include <QHash>
#include <QStringList>
#include <functional>

namespace lumora::test {

// A connectivity facility whose kinds the test sets and changes.
class FakeConnectivity : public Connectivity
{
    Q_OBJECT
public:
    QStringList kinds{QStringLiteral("wifi")};
    bool failCheck = false;

    QCoro::Task<QStringList> checkConnectivity() override;
    void change(const QStringList &newKinds)
    {
        kinds = newKinds;
        emit connectivityChanged(kinds);
    }
};

class FakeKeepAwake : public KeepAwake
{
    Q_OBJECT
public:
    bool available = true;
    int calls = 0;
    QCoro::Task<bool> enable(QString *reason) override;
};

// A media check that answers as the test says.
class FakeMediaCheck : public MediaCheck
{
    Q_OBJECT
public:
    QString missing; // empty: the player's libraries are present
    int calls = 0;
    std::function<void()> whenAsked;
    QCoro::Task<bool> check(QString *error) override;
};

// An OS credential store in memory: tests never reach the real keyring.
class InMemoryCredentialStore : public CredentialStore
{
public:
    bool available = true;  // false: answers like a desktop without a keyring
    QString writeError;     // non-empty: writes fail with it
    int readDelayMs = 0;    // > 0: reads answer this late (a keyring waiting to be unlocked)
    QHash<QString, QString> entries;
    int writes = 0;
    int removes = 0;

    QCoro::Task<ReadResult> read(const QString &key) override;
    QCoro::Task<QString> write(const QString &key, const QString &secret) override;
    QCoro::Task<QString> remove(const QString &key) override;
};

} // namespace lumora::test
