// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <boost/json.hpp>

namespace lumora::test {

inline QString serializedJson(const boost::json::value &v)
{
    return QString::fromStdString(boost::json::serialize(v));
}

// The same JSON text with Boost's own number spelling, so texts compare.
inline QString canonicalJson(const QString &text)
{
    return serializedJson(boost::json::parse(text.toStdString()));
}

} // namespace lumora::test
