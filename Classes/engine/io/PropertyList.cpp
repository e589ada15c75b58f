/*
 * Loads an XML property list through files() and converts its elements to JSON recursively, with
 * null for what it does not recognise.
 */
#include "engine/io/PropertyList.h"

#include "engine/io/Files.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <charconv>

namespace engine {
namespace {

constexpr int kMaxDepth = 16;

// The top value has depth 0; a value at depth 17 becomes null, which bounds the recursion on
// deeply nested input.
nlohmann::json convert(pugi::xml_node node, int depth)
{
    const std::string_view kind = node.name();
    const std::string_view text = node.child_value();
    nlohmann::json value;
    if (depth > kMaxDepth)
        return value;
    if (kind == "dict") {
        value = nlohmann::json::object();
        // Keys and values are alternating siblings: a key "a" followed by an integer 3 gives {"a":
        // 3.0}. A repeated key keeps its last value.
        for (const pugi::xml_node key : node.children("key"))
            value[key.child_value()] = convert(key.next_sibling(), depth + 1);
    } else if (kind == "array") {
        value = nlohmann::json::array();
        for (const pugi::xml_node item : node.children())
            value.push_back(convert(item, depth + 1));
    } else if (kind == "integer" || kind == "real") {
        double number = 0;
        std::from_chars(text.data(), text.data() + text.size(), number);
        // Integers are stored as doubles too, and text that is no number gives 0.
        value = number;
    } else if (kind == "true" || kind == "false") {
        value = kind == "true";
    } else if (kind == "string") {
        value = text;
    }
    return value;
}

} // namespace

nlohmann::json readPropertyList(const std::string& name)
{
    pugi::xml_document document;
    if (!document.load_string(files().read(name).c_str()))
        return {};
    return convert(document.child("plist").first_child(), 0);
}

} // namespace engine
