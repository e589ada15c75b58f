/*
 * Turns a JSON value into a sequence of numbers that is read by index. build picks a generator by
 * the form of the JSON: an array lists its values, a string is an expression in x, an object with
 * from and to blends between them along a curve, and other objects describe linear plus
 * exponential growth. The operators and sizes of ValueSequence pass straight through to that
 * generator.
 */
#include "content/values/ValueSequence.h"

#include "content/Economy.h"
#include "content/values/Expression.h"
#include "core/json/JsonParser.h"
#include "core/utils/Saturate.h"

#include <algorithm>
#include <cmath>

namespace {

// An expression in x.
class Curve {
public:
    explicit Curve(const std::string& text)
    {
        expression.addVariable("x", x);
        expression.parse(text);
    }

    // The expression reads x through the address bound in the constructor, so x is set just before
    // evaluating.
    float at(float value) const
    {
        x = value;
        return expression.evaluate();
    }

private:
    mutable float x = 0;
    Expression<float> expression;
};

// Hundreds of upgrade effects follow the same few curves, and compiling one costs more than reading a vehicle file.
std::shared_ptr<const Curve> sharedCurve(const std::string& text)
{
    static std::map<std::string, std::shared_ptr<const Curve>> curves;
    // A new text inserts a null pointer, and the reference lets the assignment below fill that
    // slot. The map keeps its curves until the program ends.
    std::shared_ptr<const Curve>& curve = curves[text];
    if (!curve) {
        curve = std::make_shared<Curve>(text);
    }
    return curve;
}

template <typename T>
T convert(float value)
{
    // Integer sequences saturate the float result, while float sequences pass it on unchanged.
    if constexpr (std::is_integral_v<T>) {
        return saturateToInt(value);
    } else {
        return value;
    }
}

} // namespace

template <typename T>
class ValueSequence<T>::Generator {
public:
    virtual ~Generator() = default;
    virtual T operator[](int index) const = 0;
    virtual int size() const { return count; }
    void setSize(int value) { count = value; }

protected:
    // A formula has no natural end, so the size is the largest int until one is given.
    int count = std::numeric_limits<int>::max();
};

template <typename T>
class ValueSequence<T>::ArrayGenerator : public Generator {
public:
    explicit ArrayGenerator(const nlohmann::json& json)
    {
        // Marks that no size was set, so that size() reports the number of values.
        this->count = kNotSet;
        parseJson(json, values);
    }

    T operator[](int index) const override
    {
        // Indices past the end repeat the last value: in [10, 20, 30], index 5 gives 30. A
        // negative index becomes huge in the cast and gives the last value too. An empty array
        // gives 0.
        return values.empty() ? T{} : values[std::min(static_cast<std::size_t>(index), values.size() - 1)];
    }
    int size() const override { return this->count == kNotSet ? static_cast<int>(values.size()) : this->count; }

private:
    static constexpr int kNotSet = -1;

    std::vector<T> values;
};

template <typename T>
class ValueSequence<T>::QuadraticGenerator : public Generator {
public:
    QuadraticGenerator(float start, float step, float growth) : base(start), lin(step), exp(growth) {}
    explicit QuadraticGenerator(const nlohmann::json& json)
    {
        const JsonParser parser("QuadraticExpression", json);
        parser.get("base", base);
        parser.get("lin", lin, kOptional);
        parser.get("exp", exp, kOptional);
        parser.get("offset", offset, kOptional);
        parser.get("size", this->count, kOptional);
    }

    T operator[](int index) const override
    {
        // The sum is taken in 64 bits, so a large index plus the offset cannot overflow.
        const auto k = static_cast<float>(std::int64_t{index} + offset);
        // With base 100, lin 10 and exp 0.5, k = 2 gives 20 + 100 * 2.25 = 245. With exp 0 it is a
        // straight line from base.
        return convert<T>(lin * k + base * std::pow(1 + exp, k));
    }

private:
    float base = 0;
    float lin = 0;
    float exp = 0;
    int offset = 0;
};

template <typename T>
class ValueSequence<T>::ExpressionGenerator : public Generator {
public:
    explicit ExpressionGenerator(const std::string& text) : curve(text) {}

    T operator[](int index) const override { return convert<T>(curve.at(static_cast<float>(index))); }

private:
    Curve curve;
};

template <typename T>
class ValueSequence<T>::FromToGenerator : public Generator {
public:
    FromToGenerator(const nlohmann::json& json, const NamedCurves& curves)
    {
        std::string name = curves.defaultCurve;
        const JsonParser parser("FromToExpression", json);
        parser.get("from", from);
        parser.get("to", to);
        parser.get("curve", name, kOptional);
        const auto named = curves.expressions.find(name);
        // A name missing from the table is itself taken as the expression, so a file can write a
        // curve inline.
        curve = sharedCurve(named == curves.expressions.end() ? name : named->second);
    }

    T operator[](int index) const override
    {
        // x runs from 0 at the first index to 1 at the last: with a size of 5, index 2 gives 0.5.
        // The size therefore has to be set before reading. A size of 1 gives from's end of the
        // curve.
        const float x = this->count > 1 ? static_cast<float>(index) / static_cast<float>(this->count - 1) : 0;
        const float share = curve->at(x);
        // From 10 to 20, a share of 0.5 gives 15. A curve may leave 0 to 1: a share of 1.2 gives
        // 22.
        return convert<T>(share * to + (1 - share) * from);
    }

private:
    float from = 0;
    float to = 0;
    std::shared_ptr<const Curve> curve;
};

template <typename T>
ValueSequence<T>::ValueSequence(const nlohmann::json& json, int)
{
    // Without curves of the caller's own, build takes those of Economy. The int only tells the
    // overloads apart.
    build(json, nullptr);
}

template <typename T>
ValueSequence<T>::ValueSequence(const nlohmann::json& json, const NamedCurves& curves)
{
    build(json, &curves);
}

template <typename T>
ValueSequence<T>::ValueSequence(float base, float lin, float exp)
    : generator(std::make_shared<QuadraticGenerator>(base, lin, exp))
{}

template <typename T>
void ValueSequence<T>::build(const nlohmann::json& json, const NamedCurves* curves)
{
    // The from and to test must precede the plain object test, which would match those objects as
    // well. A bare number fits no branch and sets no generator.
    if (json.is_array()) {
        generator = std::make_shared<ArrayGenerator>(json);
    } else if (json.is_string()) {
        generator = std::make_shared<ExpressionGenerator>(json.get<std::string>());
    } else if (json.contains("from") && json.contains("to")) {
        generator = std::make_shared<FromToGenerator>(json, curves ? *curves : Economy::getInstance()->getCurves());
    } else if (json.is_object()) {
        generator = std::make_shared<QuadraticGenerator>(json);
    }
}

template <typename T>
T ValueSequence<T>::operator[](int index) const
{
    // A sequence without a generator reads as -1 at each index and has size 0.
    return generator ? (*generator)[index] : -1;
}

template <typename T>
int ValueSequence<T>::size() const
{
    return generator ? generator->size() : 0;
}

template <typename T>
void ValueSequence<T>::setSize(int size)
{
    if (generator) {
        // On an array this overrides the number of values, and a larger size repeats the last one.
        generator->setSize(size);
    }
}

// The member definitions are in this source file, so int and float are instantiated here for other
// sources to link against.
template class ValueSequence<int>;
template class ValueSequence<float>;

void parseJson(const nlohmann::json& json, ValueSequence<int>& out)
{
    out = ValueSequence<int>(json, 0);
}

void parseJson(const nlohmann::json& json, ValueSequence<float>& out)
{
    out = ValueSequence<float>(json, 0);
}
