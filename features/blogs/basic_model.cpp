// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/blogs/basic_model.h"

#include "core/utils/json_reader.h"

namespace lumora {

BasicModel BasicModel::fromJson(const boost::json::object &json)
{
    const JsonReader r(json, "BasicModel");
    BasicModel m;
    m.id = r.integer("id");
    m.title = r.text("title");
    return m;
}

boost::json::object BasicModel::toJson() const
{
    JsonWriter w;
    w.put("id", id).put("title", title);
    return w.take();
}

} // namespace lumora
