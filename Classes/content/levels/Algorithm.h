#pragma once

#include "content/values/Expression.h"
#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>

enum class AlgorithmType { None, Code, Expr, ExprDaily };
AlgorithmType getAlgorithmType(const std::string& text);
const std::string& enumToString(AlgorithmType value);

enum class AlgorithmComponentType { None, Sin };
AlgorithmComponentType getAlgorithmComponentType(const std::string& text);
const std::string& enumToString(AlgorithmComponentType value);

// A level's ground: its height as a function of x.
class Algorithm {
public:
    explicit Algorithm(const nlohmann::json& json);

    // The origin is how far hand-made blocks have shifted the ground so far. Built-in functions ignore it.
    float getHeight(float worldX, engine::Vec2 origin) const;
    // Draws k0 to k3 of a daily expression.
    void setDailySeed(int seed);

    AlgorithmType type = AlgorithmType::None;
    std::string id;   // of a built-in function
    std::string expr; // in x; a daily one may also use k0 to k3
    engine::Vec2 offset;
    engine::Vec2 scale{1, 1};

private:
    mutable float x = 0;
    std::array<float, 4> dailyConstants{1, 1, 1, 1};
    Expression<float> expression;
};
