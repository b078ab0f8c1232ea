// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/controller.h"
#include "features/auth/user_model.h"

#include <QVariantMap>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace lumora {

class HiveServices;
class SharedRemoteDatasources;

// Holds the signed-in user for the whole run, loads the profile and signs
// the user out.
class CurrentUserController : public lumora::Controller
{
    Q_OBJECT
    // The signed-in user as its JSON record (empty when nobody is signed in).
    Q_PROPERTY(QVariantMap desktopUser READ desktopUserMap NOTIFY desktopUserChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY desktopUserChanged)
    Q_PROPERTY(QString fullName READ fullName NOTIFY desktopUserChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY desktopUserChanged)
public:
    // Looks up HiveServices and SharedRemoteDatasources in the registry.
    explicit CurrentUserController(QObject *parent = nullptr);

    const std::optional<UserModel> &desktopUser() const { return m_desktopUser; }
    QVariantMap desktopUserMap() const;
    bool signedIn() const { return m_desktopUser.has_value(); }
    QString fullName() const;
    QString avatar() const;

    // Loads the profile. True when the user is held; false after a
    // Failure (sign-in has then been opened). Raises the request's error
    // when no response could be had.
    QCoro::Task<bool> getDesktopUser();
    // The start with a profile kept from an earlier run: waits for the
    // profile at most `wait`. True when the shell may open: the profile
    // loaded, or the server did not answer in time or at all (the kept
    // user is then held and the load goes on behind the shell). False
    // when the server refused the profile (sign-in has then been opened).
    QCoro::Task<bool> resumeSession(UserModel kept, std::chrono::milliseconds wait);
    // The profile kept from the last run of this session's account.
    std::optional<UserModel> keptUser() const;
    void setDesktopUser(const std::optional<UserModel> &user);
    // Sends the sign-out request without waiting, clears the store but for
    // the two preferences, forgets the user and opens sign-in. Completes
    // when the credential store no longer holds the token.
    QCoro::Task<> logUserOut();
    // Signs out the registered controller, if any: the response decoder's
    // answer to "Unauthenticated".
    static void signOutRegistered();

signals:
    void desktopUserChanged();
    // Back online: waiting actions sent and the profile loaded again.
    void resynced();

private:
    struct Resume;
    QCoro::Task<> loadBehindKept(UserModel kept, std::shared_ptr<Resume> resume);
    // Back online: send what waited, load the profile, refresh every screen.
    QCoro::Task<> resync();
    // While offline: ask for the profile to learn whether the server answers.
    QCoro::Task<> probe();

    HiveServices *m_hive;
    SharedRemoteDatasources *m_datasource;
    std::optional<UserModel> m_desktopUser;
    bool m_probing = false;
};

} // namespace lumora
