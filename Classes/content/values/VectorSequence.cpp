/*
 * Builds one float sequence per component from a two-element array and sizes both components
 * together.
 */
#include "content/values/VectorSequence.h"

#include "core/json/JsonParser.h"

VectorSequence::VectorSequence(const nlohmann::json& json)
{
    if (json.is_array() && json.size() == 2) {
        parseJson(json[0], x);
        parseJson(json[1], y);
    }
}

void VectorSequence::setSize(int size)
{
    x.setSize(size);
    y.setSize(size);
}
