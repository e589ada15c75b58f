#include "core/json/KRVec2.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

float numberAt(const nlohmann::json& json, std::size_t index)
{
    return json.is_array() && index < json.size() && json[index].is_number() ? json[index].get<float>() : 0;
}

} // namespace

KRVec2::KRVec2(const nlohmann::json& json) : x(numberAt(json, 0)), y(numberAt(json, 1)) {}

float KRVec2::length() const
{
    return std::sqrt(x * x + y * y);
}
