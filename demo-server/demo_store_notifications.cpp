// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demo_store.h"
#include "demo_store_json.h"

#include <algorithm>

// The accounts' notifications.

namespace lumora::demo {

// Lists the notifications meant for one account and records which of them it has seen. The
// notifications are shared by all accounts; the "_for" array of each names its readers. What an
// account has seen is kept apart in m_seenNotifications, so marking one changes its status for
// that account alone. The next list then shows it as "read".
js::array DemoStore::notifications(int accountId) const
{
    js::array out;
    // An account that has marked nothing gets an empty set, so its notifications all come out as
    // "unread".
    const QSet<qint64> seen = m_seenNotifications.value(accountId);
    for (const js::object &n : m_notifications) {
        const js::array &audience = arrayOf(n, "_for");
        // With "_for" as [3, 5], account 5 passes and account 4 is skipped. A missing or empty
        // "_for" hides the notification from everyone. The entries must be whole numbers, as
        // to_number throws on others.
        if (std::none_of(audience.begin(), audience.end(),
                         [&](const js::value &v) { return v.to_number<qint64>() == accountId; }))
            continue;
        const qint64 id = intOf(n, "id");
        // The answer is built field by field, so the internal "_for" stays out of it.
        js::object r;
        r["id"] = id;
        r["title"] = valueOr(n, "title");
        r["message"] = withSite(valueOr(n, "message"));
        r["type"] = valueOr(n, "type", "single");
        r["status"] = seen.contains(id) ? "read" : "unread";
        r["created_at"] = intOf(n, "created_at");
        out.push_back(std::move(r));
    }
    return out;
}

// True also when it was already seen, since the set takes a repeated id without change. An unknown
// id and another account's notification both give false.
bool DemoStore::markNotificationSeen(int accountId, qint64 id)
{
    for (const js::object &n : std::as_const(m_notifications)) {
        if (intOf(n, "id") != id)
            continue;
        const js::array &audience = arrayOf(n, "_for");
        if (std::none_of(audience.begin(), audience.end(),
                         [&](const js::value &v) { return v.to_number<qint64>() == accountId; }))
            return false;
        m_seenNotifications[accountId].insert(id);
        return true;
    }
    return false;
}

} // namespace lumora::demo
