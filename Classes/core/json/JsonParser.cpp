#include "core/json/JsonParser.h"

#include "core/ContentError.h"
#include "core/Utils.h"
#include "core/json/JsonCache.h"

#include <algorithm>

using Json = nlohmann::json;

namespace {

// Copying and printing a document recurse, so one that is nested without limit could overflow the stack.
constexpr int kMaxNesting = 64;

bool nestsDeeperThan(const Json& json, int levels)
{
    const auto tooDeep = [levels](const Json& child) { return nestsDeeperThan(child, levels - 1); };
    return json.is_structured() && (levels == 0 || std::any_of(json.begin(), json.end(), tooDeep));
}

void checkRoot(const Json& root, bool expectArray, const std::string& source)
{
    if (isJsonArray(root) != expectArray) {
        reportContentError(Utils::makeString("%s root is not an %s", source.c_str(), expectArray ? "array" : "object"));
    }
}

} // namespace

JsonParser::JsonParser(std::string contextName, const Json& object, bool everyKeyOptional)
    : name(std::move(contextName)), value(&object), allOptional(everyKeyOptional)
{
    if (!isJsonObject(object)) {
        reportContentError(Utils::makeString("%s is not an object.", name.c_str()));
    }
}

const Json* JsonParser::find(const std::string& key, bool optional) const
{
    if (const auto member = value->find(key); member != value->end()) {
        return &*member;
    }
    if (!optional && !allOptional) {
        reportContentError(Utils::makeString("Mandatory field \"%s\" missing from %s", key.c_str(), name.c_str()));
    }
    return nullptr;
}

bool JsonParser::hasArray(const std::string& key) const
{
    const Json* member = find(key);
    return member && isJsonArray(*member);
}

bool JsonParser::hasMap(const std::string& key) const
{
    const Json* member = find(key);
    return member && isJsonObject(*member);
}

bool JsonParser::getFile(const std::string& key, std::string& out, bool optional) const
{
    return get(key, out, optional);
}

bool JsonParser::getArray(const std::string& key, int count, float* out, bool optional) const
{
    const Json* member = find(key, optional);
    if (member) {
        parseJson(*member, count, out);
    }
    return member != nullptr;
}

std::string getJsonString(const std::string& path, bool fromCache)
{
    return fromCache ? JsonCache::getJson(path) : Utils::getFileContents(path);
}

bool tryParseJson(const std::string& text, Json& out, std::string& error)
{
    try {
        constexpr bool kThrow = true;
        constexpr bool kAllowComments = true;
        Json root = Json::parse(text, nullptr, kThrow, kAllowComments);
        if (!nestsDeeperThan(root, kMaxNesting)) {
            out = std::move(root);
            return true;
        }
        error = "values are nested too deeply";
    } catch (const Json::exception& failure) {
        error = failure.what();
    }
    return false;
}

Json parseJsonString(const std::string& text, bool expectArray)
{
    Json root;
    if (std::string error; tryParseJson(text, root, error)) {
        checkRoot(root, expectArray, text);
    } else {
        reportContentError(Utils::makeString("JSON parse error: %s", error.c_str()));
    }
    return root;
}

Json parseJsonFile(const std::string& path, bool expectArray, bool fromCache)
{
    Json root;
    if (std::string error; tryParseJson(getJsonString(path, fromCache), root, error)) {
        checkRoot(root, expectArray, path);
    } else {
        reportContentError(Utils::makeString("Couldn't parse %s: %s", path.c_str(), error.c_str()));
    }
    return root;
}
