#pragma once

// Reading JSON content. Nothing here throws or stops: each fault goes to reportContentError, the field keeps its
// default and reading goes on. A record reads like its table:
//
//   const JsonParser parser("Cup", json);
//   parser.get("id", id);
//   parser.get("levels", levels, kOptional);
//   parser.get("type", type, getEventUnlockType, kOptional);

#include "core/json/JsonValues.h"

#include <string>

constexpr bool kOptional = true;
constexpr bool kMandatory = false;

// The members of one JSON object, which must outlive the parser. The name is for error messages.
class JsonParser {
public:
    JsonParser(std::string contextName, const nlohmann::json& object, bool everyKeyOptional = false);
    JsonParser(std::string, nlohmann::json&&, bool = false) = delete;

    // The member, or null. These and all the readers below report a mandatory member that is missing.
    const nlohmann::json* find(const std::string& key, bool optional = kMandatory) const;
    bool exists(const std::string& key, bool optional = kMandatory) const { return find(key, optional) != nullptr; }
    bool hasArray(const std::string& key) const;
    bool hasMap(const std::string& key) const;

    // Reads whatever parseJson can: values, lists, maps and records. False when the member is absent.
    template <typename T>
    bool get(const std::string& key, T& out, bool optional = kMandatory) const
    {
        const nlohmann::json* member = find(key, optional);
        if (member) {
            parseJson(*member, out);
        }
        return member != nullptr;
    }

    // Reads a text and converts it, as for an enumeration.
    template <typename T, std::invocable<const std::string&> Convert>
    bool get(const std::string& key, T& out, Convert convert, bool optional = kMandatory) const
    {
        const nlohmann::json* member = find(key, optional);
        if (member) {
            out = convert(fromJson<std::string>(*member));
        }
        return member != nullptr;
    }

    // get(), under names that say what is read.
    bool getFile(const std::string& key, std::string& out, bool optional = kMandatory) const;
    template <typename List>
    bool getArray(const std::string& key, List& out, bool optional = kMandatory) const
    {
        return get(key, out, optional);
    }
    template <typename Map>
    bool getMap(const std::string& key, Map& out, bool optional = kMandatory) const
    {
        return get(key, out, optional);
    }
    // Fills at most `count` floats.
    bool getArray(const std::string& key, int count, float* out, bool optional = kMandatory) const;

private:
    std::string name;
    const nlohmann::json* value;
    bool allOptional;
};

// From the assets, or from the cache of what the server sent.
std::string getJsonString(const std::string& path, bool fromCache);

// Comments are allowed. A text that does not parse gives null.
nlohmann::json parseJsonString(const std::string& text, bool expectArray = false);
nlohmann::json parseJsonFile(const std::string& path, bool expectArray = false, bool fromCache = false);
// Without a report: false, with the reader's message in `error`, when the text does not parse.
bool tryParseJson(const std::string& text, nlohmann::json& out, std::string& error);
