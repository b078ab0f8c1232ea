// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <boost/json.hpp>

#include <QString>
#include <optional>

namespace lumora {

// A package of the catalogue.
struct Datum {
    std::optional<qint64> id;
    std::optional<QString> description;
    std::optional<double> price;
    std::optional<QString> image;
    std::optional<QString> status;
    std::optional<QString> name;
    std::optional<qint64> howMuchWebinarCanSelect;
    std::optional<QString> type;

    static Datum fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

} // namespace lumora
