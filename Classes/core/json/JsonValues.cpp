#include "core/json/JsonValues.h"

#include "core/ContentError.h"
#include "core/Utils.h"

#include <algorithm>
#include <optional>
#include <utility>

using namespace engine;
using Json = nlohmann::json;

namespace {

constexpr int kIndent = 3;

// The message's one "%s" is the value as styled text.
void reportInvalid(const char* format, const Json& json)
{
    const std::string text = json.dump(kIndent, ' ', false, Json::error_handler_t::replace);
    reportContentError(Utils::makeString(format, text.c_str()));
}

bool isInt(const Json& json)
{
    return json.is_number_unsigned() ? std::in_range<int>(json.get<std::uint64_t>())
                                     : json.is_number_integer() && std::in_range<int>(json.get<std::int64_t>());
}

// The library reads a boolean as an int or a float, but not as a double.
double numberOf(const Json& json)
{
    return json.is_boolean() ? json.get<bool>() : json.get<double>();
}

std::uint8_t byteOf(const Json& json)
{
    return static_cast<std::uint8_t>(json.get<int>());
}

bool isArrayOf(const Json& json, std::size_t count, bool (*accepts)(const Json&))
{
    return json.is_array() && json.size() == count && std::all_of(json.begin(), json.end(), accepts);
}

template <typename Number>
void parseNumber(const Json& json, Number& out, bool valid, const char* format)
{
    if (!valid) {
        return reportInvalid(format, json);
    }
    out = static_cast<Number>(numberOf(json));
}

template <typename Vector>
void parseVector(const Json& json, Vector& out, const char* format)
{
    if (!isArrayOf(json, Vector::length(), isJsonNumeric)) {
        return reportInvalid(format, json);
    }
    for (int i = 0; i < Vector::length(); ++i) {
        parseJson(json[i], out[i]);
    }
}

std::optional<std::string> readString(const Json& json)
{
    const Json& text = json.is_object() ? getJsonMember(json, "value") : json;
    if (!text.is_string()) {
        reportInvalid("JsonParser::parseJson: Invalid string definition: %s", json);
        return std::nullopt;
    }
    return text.get<std::string>();
}

} // namespace

bool isJsonNumeric(const Json& json)
{
    return json.is_number() || json.is_boolean();
}

bool isJsonArray(const Json& json)
{
    return json.is_array() || json.is_null();
}

bool isJsonObject(const Json& json)
{
    return json.is_object() || json.is_null();
}

bool requireJsonArray(const Json& json)
{
    if (!isJsonArray(json)) {
        reportContentError("JsonParser::parseJson: value is not an array.");
    }
    return isJsonArray(json);
}

bool requireJsonMap(const Json& json)
{
    if (!isJsonObject(json)) {
        reportContentError("JsonParser::parseJson: value is not a map.");
    }
    return isJsonObject(json);
}

const Json& getJsonMember(const Json& json, const std::string& key)
{
    static const Json null;
    const auto member = json.find(key);
    return member == json.end() ? null : *member;
}

void parseJson(const Json& json, int& out)
{
    parseNumber(json, out, isInt(json) || json.is_boolean(), "JsonParser::parseJson: Invalid int definition: %s");
}

void parseJson(const Json& json, float& out)
{
    parseNumber(json, out, isJsonNumeric(json), "JsonParser::parseJson: Invalid float definition: %s");
}

void parseJson(const Json& json, double& out)
{
    parseNumber(json, out, isJsonNumeric(json), "JsonParser::parseJson: Invalid double definition: %s");
}

void parseJson(const Json& json, bool& out)
{
    parseNumber(json, out, json.is_boolean(), "JsonParser::parseJson: Invalid bool definition: %s");
}

void parseJson(const Json& json, std::uint8_t& out)
{
    if (!isInt(json)) {
        return reportContentError("JsonParser::parseJson: Invalid GLubyte definition");
    }
    out = byteOf(json);
}

void parseJson(const Json& json, std::string& out)
{
    if (auto text = readString(json)) {
        out = std::move(*text);
    }
}

void parseJson(const Json& json, std::wstring& out)
{
    if (const auto text = readString(json)) {
        out = Utils::toUtf16(*text);
    }
}

void parseJson(const Json& json, std::wregex& out)
{
    if (!json.is_string()) {
        return reportInvalid("JsonParser::parseJson: Invalid regex definition: %s", json);
    }
    try {
        out = std::wregex(Utils::toUtf16(json.get<std::string>()));
    } catch (const std::regex_error&) {
        reportInvalid("JsonParser::parseJson: Invalid regex definition: %s", json);
    }
}

void parseJson(const Json& json, Vec2& out)
{
    parseVector(json, out, "JsonParser::parseJson: Invalid point definition: %s");
}

void parseJson(const Json& json, Vec3& out)
{
    parseVector(json, out, "JsonParser::parseJson: Invalid Vec3 definition: %s");
}

void parseJson(const Json& json, Color3& out)
{
    if (!isArrayOf(json, 3, isInt)) {
        return reportContentError("JsonParser::parseJson: Invalid Color3B definition");
    }
    out = {byteOf(json[0]), byteOf(json[1]), byteOf(json[2])};
}

void parseJson(const Json& json, Color4& out)
{
    if (!isArrayOf(json, 4, isInt)) {
        return reportContentError("JsonParser::parseJson: Invalid Color4B definition");
    }
    out = {byteOf(json[0]), byteOf(json[1]), byteOf(json[2]), byteOf(json[3])};
}

void parseJson(const Json& json, ColorF& out)
{
    if (!isArrayOf(json, 4, isInt)) {
        return reportContentError("JsonParser::parseJson: Invalid Color4F definition");
    }
    const auto channel = [&](int index) { return json[index].get<float>() / 255; };
    out = {channel(0), channel(1), channel(2), channel(3)};
}

void parseJson(const Json& json, int count, float* out)
{
    if (!requireJsonArray(json)) {
        return;
    }
    const int size = static_cast<int>(json.size());
    for (int i = 0; i < std::min(size, count); ++i) {
        parseJson(json[i], out[i]);
    }
    if (size > count) {
        reportContentError(Utils::makeString("Expected %d values in json array.", count));
    }
}

void parseJson(const Json& json, std::set<std::wstring>& out)
{
    const auto list = fromJson<std::vector<std::wstring>>(json);
    out = {list.begin(), list.end()};
}
