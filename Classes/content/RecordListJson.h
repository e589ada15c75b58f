#pragma once

#include "content/RecordList.h"
#include "core/json/JsonValues.h"

// Replaces the list with one record for each element; the earlier records are retired. Each constructor also gets the
// further arguments.
template <typename Record, typename... Arguments>
void parseJson(const nlohmann::json& json, RecordList<Record>& out, const Arguments&... arguments)
{
    out.retireAll();
    if (requireJsonArray(json)) {
        for (const nlohmann::json& element : json) {
            out.emplace(element, arguments...);
        }
    }
}
