/*
 * Reads values out of scene JSON without throwing on members that are missing or of the wrong
 * kind. Everything goes through member(), which gives a shared null for an absent key, so that
 * lookups can be nested without checks between them. Numbers are taken as double and clamped when
 * narrowed to int or float. CustomProperties copies its values out of the JSON into typed
 * variants, and readImage combines all of these into one picture.
 */
#include "engine/physics/RubeJson.h"

#include "engine/physics/Box2DMath.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace engine::rube {
namespace {

// Casting a double that does not fit an int is undefined, hence the clamp first: 3e9 becomes
// 2147483647. Fractions are cut off, so 2.9 becomes 2.
int toInt(double value)
{
    return static_cast<int>(
        std::clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Keeps the result finite: 1e300 becomes the largest float instead of overflowing.
float toFloat(double value)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -kLargest, kLargest));
}

float numberOr(const Json& value, float fallback)
{
    return value.is_number() ? toFloat(value.get<double>()) : fallback;
}

// Other than four channels give the default colour. A channel that is no number counts as 255, 300
// is held at 255, and 127.9 becomes 127.
Color4 readTint(const Json& channels)
{
    if (channels.size() != 4)
        return {};
    const auto byte = [&](int i) {
        return static_cast<std::uint8_t>(std::clamp(numberOr(channels[i], 255), 0.0f, 255.0f));
    };
    return {byte(0), byte(1), byte(2), byte(3)};
}

} // namespace

// The result refers into the object, or to a static null, so the object must outlive it. On a
// value that is not an object, find() gives end(), and the lookup ends in null as well.
const Json& member(const Json& object, const char* key)
{
    static const Json absent;
    const auto found = object.find(key);
    return found == object.end() ? absent : *found;
}

const Json& list(const Json& object, const char* key)
{
    static const Json empty = Json::array();
    const Json& value = member(object, key);
    return value.is_array() ? value : empty;
}

float number(const Json& object, const char* key, float fallback)
{
    return numberOr(member(object, key), fallback);
}

int integer(const Json& object, const char* key, int fallback)
{
    const Json& value = member(object, key);
    return value.is_number() ? toInt(value.get<double>()) : fallback;
}

// Only true and false count; a 1 in the file gives the fallback.
bool flag(const Json& object, const char* key, bool fallback)
{
    const Json& value = member(object, key);
    return value.is_boolean() ? value.get<bool>() : fallback;
}

std::string text(const Json& object, const char* key)
{
    const Json& value = member(object, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

b2Vec2 point(const Json& object, const char* key)
{
    const Json& value = member(object, key);
    return {number(value, "x"), number(value, "y")};
}

// The x list decides the count. Three xs with two ys give a third point with y 0, and surplus ys
// are ignored.
std::vector<b2Vec2> points(const Json& object, const char* key)
{
    const Json& xs = list(member(object, key), "x");
    const Json& ys = list(member(object, key), "y");
    std::vector<b2Vec2> result;
    for (std::size_t i = 0; i < xs.size(); ++i)
        result.emplace_back(numberOr(xs[i], 0), i < ys.size() ? numberOr(ys[i], 0) : 0);
    return result;
}

// Walks arrays and objects to any depth, so one bad number spoils the whole value. Strings,
// booleans and nulls are tested as 0.
bool hasUsableNumbers(const Json& value)
{
    if (value.is_structured())
        return std::all_of(value.begin(), value.end(), hasUsableNumbers);
    return isUsable(numberOr(value, 0));
}

// The first kind that matches wins, so a property with both "int" and "float" keeps its "int". One
// that matches no kind is skipped.
CustomProperties::CustomProperties(const Json& owner)
{
    for (const Json& property : list(owner, "customProperties")) {
        const auto add = [&](Value value) { values.emplace_back(text(property, "name"), std::move(value)); };
        if (member(property, "int").is_number())
            add(member(property, "int").get<double>());
        else if (member(property, "float").is_number())
            add(member(property, "float").get<double>());
        else if (member(property, "bool").is_boolean())
            add(flag(property, "bool"));
        else if (member(property, "string").is_string())
            add(text(property, "string"));
        else if (!member(property, "vec2").is_null())
            add(point(property, "vec2"));
    }
}

// With duplicate names the first in the file is found. The pointer refers into this object's own
// list.
const CustomProperties::Value* CustomProperties::find(std::string_view name) const
{
    const auto found = std::ranges::find(values, name, &std::pair<std::string, Value>::first);
    return found == values.end() ? nullptr : &found->second;
}

// get_if accepts a null pointer, so an unknown name and a value of another kind both end in
// nullopt.
template <class T>
std::optional<T> CustomProperties::get(std::string_view name) const
{
    const T* value = std::get_if<T>(find(name));
    return value ? std::optional(*value) : std::nullopt;
}

// The value is stored as a double, so a float property of 2.7 gives 2 here.
int CustomProperties::getInt(std::string_view name, int fallback) const
{
    return toInt(get<double>(name).value_or(fallback));
}

float CustomProperties::getFloat(std::string_view name, float fallback) const
{
    return toFloat(get<double>(name).value_or(fallback));
}

bool CustomProperties::getBool(std::string_view name, bool fallback) const
{
    return get<bool>(name).value_or(fallback);
}

std::string CustomProperties::getString(std::string_view name, const std::string& fallback) const
{
    return get<std::string>(name).value_or(fallback);
}

std::optional<b2Vec2> CustomProperties::getVector(std::string_view name) const
{
    return get<b2Vec2>(name);
}

// The check covers nested values as well, so an unusable number in a custom property also refuses
// the image. A missing "body" reads as -1, which marks a picture that stands free.
std::optional<Image> readImage(const Json& value)
{
    if (!value.is_object() || !hasUsableNumbers(value))
        return std::nullopt;
    return Image{.name = text(value, "name"),
                 .file = text(value, "file"),
                 .bodyIndex = integer(value, "body", -1),
                 .center = point(value, "center"),
                 .angle = number(value, "angle"),
                 .scale = number(value, "scale", 1),
                 .aspectScale = number(value, "aspectScale", 1),
                 .opacity = std::clamp(number(value, "opacity", 1), 0.0f, 1.0f),
                 .renderOrder = number(value, "renderOrder"),
                 .flip = flag(value, "flip"),
                 .tint = readTint(list(value, "colorTint")),
                 .properties = CustomProperties(value)};
}

} // namespace engine::rube
