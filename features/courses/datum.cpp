// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/courses/datum.h"

#include "core/utils/json_reader.h"

namespace lumora {

Datum Datum::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "Datum");
    Datum d;
    d.id = r.integer("id");
    d.description = r.text("description");
    d.price = r.real("price");
    d.image = r.text("image");
    d.status = r.text("status");
    d.name = r.text("name");
    d.howMuchWebinarCanSelect = r.integer("how_much_webinar_can_select");
    d.type = r.text("type");
    return d;
}

boost::json::object Datum::toJson() const
{
    JsonWriter w;
    w.put("id", id)
        .put("description", description)
        .put("price", price)
        .put("image", image)
        .put("status", status)
        .put("name", name)
        .put("how_much_webinar_can_select", howMuchWebinarCanSelect)
        .put("type", type);
    return w.take();
}

} // namespace lumora
