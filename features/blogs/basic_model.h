// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <boost/json.hpp>

#include <QString>
#include <optional>

namespace lumora {

// A blog category.
struct BasicModel {
    std::optional<qint64> id;
    std::optional<QString> title;

    static BasicModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

} // namespace lumora
