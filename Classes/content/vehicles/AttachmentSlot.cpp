/*
 * Fills a slot from JSON, where the offset alone may be left out.
 */
#include "content/vehicles/AttachmentSlot.h"

#include "core/json/JsonParser.h"

AttachmentSlot::AttachmentSlot(const nlohmann::json& json)
{
    const JsonParser parser("AttachmentSlot", json);
    parser.get("id", id);
    parser.get("node", node);
    parser.get("offset", offset, kOptional);
}
