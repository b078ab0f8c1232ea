// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/blogs/basic_model.h"

#include "core/utils/json_fields.h"

namespace lumora {

// Reads and writes a record of id and title through one shared field table, so both directions use
// the same keys and a new member needs a line there.
const auto kBasicModelFields = std::tuple{
    field("id", &BasicModel::id),
    field("title", &BasicModel::title),
};

BasicModel BasicModel::fromJson(const boost::json::object &json)
{
    return readRecord<BasicModel>(json, "BasicModel", kBasicModelFields);
}

boost::json::object BasicModel::toJson() const
{
    return writeRecord(*this, kBasicModelFields);
}

} // namespace lumora
