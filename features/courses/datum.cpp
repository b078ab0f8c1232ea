// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/courses/datum.h"

#include "core/utils/json_fields.h"

namespace lumora {

// Reads and writes the catalogue's package record through one table of JSON keys and member
// pointers, which fromJson and toJson share. A member added to Datum needs an entry here, or it is
// skipped in both directions.
const auto kDatumFields = std::tuple{
    field("id", &Datum::id),
    field("description", &Datum::description),
    field("price", &Datum::price),
    field("image", &Datum::image),
    field("status", &Datum::status),
    field("name", &Datum::name),
    field("how_much_webinar_can_select", &Datum::howMuchWebinarCanSelect),
    field("type", &Datum::type),
};

Datum Datum::fromJson(const boost::json::object &json)
{
    return readRecord<Datum>(json, "Datum", kDatumFields);
}

boost::json::object Datum::toJson() const
{
    return writeRecord(*this, kDatumFields);
}

} // namespace lumora
