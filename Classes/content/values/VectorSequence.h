#pragma once

#include "content/values/ValueSequence.h"
#include "engine/Geometry.h"

// A vector for each index. In JSON it is an array of two sequences; anything else leaves both components empty.
class VectorSequence {
public:
    VectorSequence() = default;
    explicit VectorSequence(const nlohmann::json& json);
    virtual ~VectorSequence() = default;

    engine::Vec2 operator[](int index) const { return {x[index], y[index]}; }
    void setSize(int size);

    ValueSequence<float> x;
    ValueSequence<float> y;
};
