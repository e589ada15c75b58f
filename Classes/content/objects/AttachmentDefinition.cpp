/*
 * Fills an attachment's record from JSON, with getAttachmentType turning the type name into its
 * enum value. Only type and source are required; an omitted scale, for instance, stays 1.
 */
#include "content/objects/AttachmentDefinition.h"

#include "core/json/JsonParser.h"

AttachmentDefinition::AttachmentDefinition(const nlohmann::json& json)
{
    const JsonParser parser("AttachmentDefinition", json);
    parser.get("type", type, getAttachmentType);
    parser.get("node", node, kOptional);
    parser.get("source", source);
    parser.get("rootBody", rootBody, kOptional);
    parser.get("offset", offset, kOptional);
    parser.get("scale", scale, kOptional);
    parser.get("breakable", breakable, kOptional);
    parser.get("rotate", rotate, kOptional);
}
