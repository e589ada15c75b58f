#pragma once

// parseJson turns one JSON value into one typed value. A value of the wrong kind is reported as a content error and
// nothing is thrown. A type joins in with an overload of its own, or with a constructor from a JSON value.

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <nlohmann/json.hpp>

#include <array>
#include <concepts>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// Booleans count as numbers, and null as an empty array or object.
bool isJsonNumeric(const nlohmann::json& json);
bool isJsonArray(const nlohmann::json& json);
bool isJsonObject(const nlohmann::json& json);
// As the last two, with a report when the answer is no.
bool requireJsonArray(const nlohmann::json& json);
bool requireJsonMap(const nlohmann::json& json);
// Null when there is no such member, or the value is no object.
const nlohmann::json& getJsonMember(const nlohmann::json& json, const std::string& key);

// After a mismatch, `out` is unchanged.
void parseJson(const nlohmann::json& json, int& out);
void parseJson(const nlohmann::json& json, float& out);
void parseJson(const nlohmann::json& json, double& out);
void parseJson(const nlohmann::json& json, bool& out);
void parseJson(const nlohmann::json& json, std::uint8_t& out);
// A string, or an object whose "value" is one.
void parseJson(const nlohmann::json& json, std::string& out);
void parseJson(const nlohmann::json& json, std::wstring& out);
void parseJson(const nlohmann::json& json, std::wregex& out);
void parseJson(const nlohmann::json& json, engine::Vec2& out);
void parseJson(const nlohmann::json& json, engine::Vec3& out);
// Arrays of integers from 0 to 255.
void parseJson(const nlohmann::json& json, engine::Color3& out);
void parseJson(const nlohmann::json& json, engine::Color4& out);
void parseJson(const nlohmann::json& json, engine::ColorF& out);

// Fills at most `count` floats, from the first.
void parseJson(const nlohmann::json& json, int count, float* out);
void parseJson(const nlohmann::json& json, std::set<std::wstring>& out);

template <typename T>
concept JsonRecord = std::is_class_v<T> && std::constructible_from<T, const nlohmann::json&>;

template <JsonRecord Record>
void parseJson(const nlohmann::json& json, Record& out);
template <typename Record>
void parseJson(const nlohmann::json& json, std::unique_ptr<Record>& out);
template <typename Record>
void parseJson(const nlohmann::json& json, std::shared_ptr<Record>& out);
template <std::size_t Count>
void parseJson(const nlohmann::json& json, std::array<float, Count>& out);
// A list is emptied in any case; a map only when the value is an object.
template <typename T>
void parseJson(const nlohmann::json& json, std::vector<T>& out);
template <typename Key, typename T>
void parseJson(const nlohmann::json& json, std::map<Key, T>& out);
template <typename Key, typename T>
void parseJson(const nlohmann::json& json, std::unordered_map<Key, T>& out);

// parseJson into a new value.
template <typename T>
T fromJson(const nlohmann::json& json)
{
    if constexpr (std::default_initializable<T>) {
        T value{};
        parseJson(json, value);
        return value;
    } else {
        return T(json);
    }
}

template <typename Map>
void parseJsonMap(const nlohmann::json& json, Map& out)
{
    if (!requireJsonMap(json)) {
        return;
    }
    out.clear();
    for (const auto& member : json.items()) {
        out.emplace(fromJson<typename Map::key_type>(member.key()),
                    fromJson<typename Map::mapped_type>(member.value()));
    }
}

template <JsonRecord Record>
void parseJson(const nlohmann::json& json, Record& out)
{
    out = Record(json);
}

template <typename Record>
void parseJson(const nlohmann::json& json, std::unique_ptr<Record>& out)
{
    out = std::make_unique<Record>(json);
}

template <typename Record>
void parseJson(const nlohmann::json& json, std::shared_ptr<Record>& out)
{
    out = std::make_shared<Record>(json);
}

template <std::size_t Count>
void parseJson(const nlohmann::json& json, std::array<float, Count>& out)
{
    parseJson(json, static_cast<int>(Count), out.data());
}

template <typename T>
void parseJson(const nlohmann::json& json, std::vector<T>& out)
{
    out.clear();
    if (requireJsonArray(json)) {
        for (const nlohmann::json& element : json) {
            out.push_back(fromJson<T>(element));
        }
    }
}

template <typename Key, typename T>
void parseJson(const nlohmann::json& json, std::map<Key, T>& out)
{
    parseJsonMap(json, out);
}

template <typename Key, typename T>
void parseJson(const nlohmann::json& json, std::unordered_map<Key, T>& out)
{
    parseJsonMap(json, out);
}
