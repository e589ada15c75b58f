#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>

// The economy's curves, which a from/to sequence may name.
struct NamedCurves {
    const std::map<std::string, std::string>& expressions;
    const std::string& defaultCurve;
};

// An int or a float for each index from 0: a price by upgrade level, a target by mission level. In JSON it is one of
//
//   [10, 20, 30]                             the last value repeats
//   "x * x + 1"                              x is the index
//   {"from": 1, "to": 2, "curve": "x"}       x runs from 0 to 1 over the size, which the owner sets
//   {"base": 100, "lin": 5, "exp": 0.5}      lin * k + base * (1 + exp)^k, where k = index + "offset"; has a "size"
//
// Anything else, a bare number too, is no sequence: its size is 0 and every value is -1.
template <typename T>
class ValueSequence {
public:
    class Generator;
    class ArrayGenerator;
    class QuadraticGenerator;
    class ExpressionGenerator;
    class FromToGenerator;

    ValueSequence() = default;
    // The integer has no effect.
    ValueSequence(const nlohmann::json& json, int);
    // For the economy, which cannot be asked for its curves while it is being read.
    ValueSequence(const nlohmann::json& json, const NamedCurves& curves);
    ValueSequence(float base, float lin, float exp);
    virtual ~ValueSequence() = default;

    T operator[](int index) const;
    int size() const;
    // Copies share their generator, so this reaches them all.
    void setSize(int size);

private:
    void build(const nlohmann::json& json, const NamedCurves* curves);

    std::shared_ptr<Generator> generator;
};

extern template class ValueSequence<int>;
extern template class ValueSequence<float>;

void parseJson(const nlohmann::json& json, ValueSequence<int>& out);
void parseJson(const nlohmann::json& json, ValueSequence<float>& out);
