// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demo_store.h"
#include "demo_store_json.h"
#include "same_secret.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

// The accounts and the users: sign-in, passwords, profiles and instructors.

namespace lumora::demo {

namespace {

// Keeps the people of the demo and answers for their sign-in, passwords and profiles. loadUsers()
// gives each person a public record in m_users, and those listed as accounts also an entry in
// m_accounts under the same id, with phone, salt and hash. Phone numbers are compared through
// phoneKey(), so stored and typed numbers get the same cleaning. Salt, iteration count and hash
// belong together: setPassword() replaces all three, and checkPassword() derives the hash again
// from the first two.
QByteArray pbkdf2(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, 32);
}

// Also assumed for loaded accounts without "_iterations", so after a change here their stored
// hashes need that field or must be made anew.
constexpr int kPasswordIterations = 20000;

} // namespace

bool DemoStore::loadUsers(const js::object &root, QString *error)
{
    const js::object *groups = root.if_contains("groups") ? root.at("groups").if_object() : nullptr;
    // Shared by the four lists, which differ only in the default role. A false return has already
    // set *error.
    auto add = [&](const js::value &entry, const char *defaultRole) -> bool {
        if (!entry.is_object()) {
            *error = QStringLiteral("users.json: a user is not an object");
            return false;
        }
        const js::object &u = entry.get_object();
        const int id = int(intOf(u, "id"));
        // Accounts, instructors, students and staff share one range of ids, so a number used in
        // one list is refused in the next.
        if (id <= 0 || m_users.contains(id)) {
            *error = QStringLiteral("users.json: missing or repeated id %1").arg(id);
            return false;
        }
        const QString role = u.contains("role_name") ? textOf(u, "role_name") : QLatin1String(defaultRole);
        // JSON objects keep the order of insertion, so the order of these lines is the order the
        // client receives. profile() also relies on the "offline" key being present.
        js::object record;
        record["id"] = id;
        record["full_name"] = valueOr(u, "full_name");
        record["role_name"] = u8(role);
        record["bio"] = valueOr(u, "bio");
        record["offline"] = valueOr(u, "offline", false);
        record["offline_message"] = valueOr(u, "offline_message");
        // Teachers count as verified unless their entry says otherwise.
        record["verified"] = valueOr(u, "verified", role == QLatin1String("teacher"));
        record["rate"] = valueOr(u, "rate");
        record["avatar"] = u8(url(QStringLiteral("/store/avatars/%1.svg").arg(id)));
        record["meeting_status"] = valueOr(u, "meeting_status", "no");
        const QString group = textOf(u, "_group");
        record["user_group"] = groups && !group.isEmpty() ? valueOr(*groups, u8(group)) : js::value(nullptr);
        record["address"] = valueOr(u, "address");
        m_users.insert(id, record);
        return true;
    };

    for (const js::value &entry : arrayOf(root, "accounts")) {
        if (!add(entry, "user"))
            return false;
        const js::object &u = entry.get_object();
        Account account;
        account.email = textOf(u, "email");
        account.countryCode = textOf(u, "_country_code");
        account.mobile = normalizeMobile(account.countryCode, textOf(u, "_mobile"));
        account.salt = QByteArray::fromHex(textOf(u, "_salt").toLatin1());
        account.passwordHash = QByteArray::fromHex(textOf(u, "_password_hash").toLatin1());
        account.iterations = int(intOf(u, "_iterations", kPasswordIterations));
        // Checked after cleaning and decoding, so a phone made only of zeros or a salt without hex
        // digits is refused as well.
        if (account.mobile.isEmpty() || account.salt.isEmpty() || account.passwordHash.isEmpty()) {
            *error = QStringLiteral("users.json: account %1 lacks a phone or password").arg(intOf(u, "id"));
            return false;
        }
        m_accounts.insert(int(intOf(u, "id")), account);
    }
    for (const js::value &entry : arrayOf(root, "instructors")) {
        if (!add(entry, "teacher"))
            return false;
        // m_users is a hash without a fixed order. This list keeps the order of the file for
        // instructors().
        m_instructorIds << int(intOf(entry.get_object(), "id"));
    }
    for (const js::value &entry : arrayOf(root, "students"))
        if (!add(entry, "user"))
            return false;
    for (const js::value &entry : arrayOf(root, "staff"))
        if (!add(entry, "admin"))
            return false;
    return true;
}

// Reduces a typed number to its national digits. With code 12, "0012 034567890" loses "0012" and
// then the leading zero, which leaves "34567890".
QString DemoStore::normalizeMobile(const QString &countryCode, const QString &mobile)
{
    QString digits;
    for (const QChar c : mobile)
        if (c.isDigit())
            digits += QChar(u'0' + c.digitValue()); // Arabic-Indic digits too
    QString code;
    for (const QChar c : countryCode)
        if (c.isDigit())
            code += QChar(u'0' + c.digitValue());
    // A dial code without "00" is cut only if at least eight digits remain, because a local number
    // may begin with the same digits. With code 12, "12345678" stays whole and "121234567890"
    // becomes "1234567890".
    if (digits.startsWith(QStringLiteral("00") + code) && !code.isEmpty())
        digits = digits.mid(2 + code.size());
    else if (!code.isEmpty() && digits.startsWith(code) && digits.size() - code.size() >= 8)
        digits = digits.mid(code.size());
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits;
}

// The dial code stays in the key, so equal national numbers of two countries do not match.
QString DemoStore::phoneKey(const QString &countryCode, const QString &mobile)
{
    QString code;
    for (const QChar c : countryCode)
        if (c.isDigit())
            code += QChar(u'0' + c.digitValue());
    return QLatin1Char('+') + code + normalizeMobile(countryCode, mobile);
}

std::optional<int> DemoStore::findAccount(const QString &countryCode, const QString &mobile) const
{
    const QString key = phoneKey(countryCode, mobile);
    for (auto it = m_accounts.cbegin(); it != m_accounts.cend(); ++it)
        if (phoneKey(it->countryCode, it->mobile) == key)
            return it.key();
    return std::nullopt;
}

bool DemoStore::checkPassword(int accountId, const QString &password) const
{
    const auto it = m_accounts.constFind(accountId);
    if (it == m_accounts.constEnd())
        return false;
    return sameSecret(pbkdf2(password, it->salt, it->iterations), it->passwordHash);
}

void DemoStore::setPassword(int accountId, const QString &password)
{
    const auto it = m_accounts.find(accountId);
    if (it == m_accounts.end())
        return;
    QByteArray salt(16, Qt::Uninitialized);
    // Fills the 16 bytes as four 32-bit words. The size must stay a multiple of four, or the last
    // bytes would remain uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    it->salt = salt;
    it->iterations = kPasswordIterations;
    it->passwordHash = pbkdf2(password, salt, it->iterations);
}

QString DemoStore::phoneOf(int accountId) const
{
    // An unknown id yields an empty Account and thus just "+".
    const Account account = m_accounts.value(accountId);
    return phoneKey(account.countryCode, account.mobile);
}

js::object DemoStore::userRecord(int userId) const
{
    return m_users.value(userId);
}

js::object DemoStore::profile(int accountId) const
{
    // The e-mail only goes to its owner, at its place among the user keys.
    js::object record;
    // A new key goes to the end of an object, so the record is rebuilt member by member to put the
    // e-mail right after "offline".
    for (const auto &member : m_users.value(accountId)) {
        record[member.key()] = member.value();
        if (member.key() == "offline")
            record["email"] = textOrNull(m_accounts.value(accountId).email);
    }
    return record;
}

js::array DemoStore::instructors() const
{
    js::array out;
    for (const int id : m_instructorIds)
        out.push_back(userRecord(id));
    return out;
}

} // namespace lumora::demo
