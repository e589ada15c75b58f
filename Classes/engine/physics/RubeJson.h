#pragma once

#include "engine/Color.h"

#include <box2d/b2_math.h>
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The value forms of a physics scene in RUBE JSON. A member that is missing, or of another kind, reads as its fallback.
namespace engine::rube {

using Json = nlohmann::json;

// Null when absent.
const Json& member(const Json& object, const char* key);
// Empty unless it is an array.
const Json& list(const Json& object, const char* key);
float number(const Json& object, const char* key, float fallback = 0);
int integer(const Json& object, const char* key, int fallback = 0);
bool flag(const Json& object, const char* key, bool fallback = false);
std::string text(const Json& object, const char* key);
// {"x": 1, "y": 2}; the zero vector may be written as 0.
b2Vec2 point(const Json& object, const char* key);
// {"x": [...], "y": [...]}
std::vector<b2Vec2> points(const Json& object, const char* key);
// No number anywhere in the value is too large for the physics, nor becomes infinite in single precision.
bool hasUsableNumbers(const Json& value);

// The "customProperties" of a body, fixture, joint or image. Integers and floats stand in for one another.
class CustomProperties {
public:
    CustomProperties() = default;
    explicit CustomProperties(const Json& owner);

    bool has(std::string_view name) const { return find(name) != nullptr; }
    int getInt(std::string_view name, int fallback = 0) const;
    float getFloat(std::string_view name, float fallback = 0) const;
    bool getBool(std::string_view name, bool fallback = false) const;
    std::string getString(std::string_view name, const std::string& fallback = {}) const;
    std::optional<b2Vec2> getVector(std::string_view name) const;

private:
    using Value = std::variant<double, bool, std::string, b2Vec2>;

    const Value* find(std::string_view name) const;
    template <class T>
    std::optional<T> get(std::string_view name) const;

    std::vector<std::pair<std::string, Value>> values;
};

// A picture that is attached to a body, or stands free.
struct Image {
    std::string name;
    std::string file;
    int bodyIndex = -1;
    b2Vec2 center{0, 0};   // relative to the body
    float angle = 0;       // radians
    float scale = 1;       // the height in world units
    float aspectScale = 1; // stretches the width
    float opacity = 1;
    float renderOrder = 0;
    bool flip = false;
    Color4 tint;
    CustomProperties properties;
};

// Nothing for a value that is no object or holds an unusable number.
std::optional<Image> readImage(const Json& value);

} // namespace engine::rube
