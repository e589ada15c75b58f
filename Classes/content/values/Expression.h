#pragma once

#include <memory>
#include <string>

// Arithmetic over named variables: compiled once, evaluated often and without allocating.
//
// The dialect is muparser's: + - * / ^, comparisons, && ||, a ? b : c, sin, cos, tan, sqrt, exp, abs, min, max and so
// on. Added to it are a % b, floor, ceil, round, pow(a, b), clamp(low, x, high), if(test, a, b) and the constants pi,
// epsilon and inf.
template <typename Number>
class Expression {
public:
    Expression();
    ~Expression();
    // Not movable, and so neither is an owner that holds the variables beside it.
    Expression(const Expression&) = delete;
    Expression& operator=(const Expression&) = delete;

    // Before parse(). The storage is read at every evaluation, so it must live as long as the expression.
    void addVariable(const std::string& name, const Number& storage);
    // False when the text does not compile; it then evaluates to 0.
    bool parse(const std::string& text);
    Number evaluate() const;

private:
    struct Evaluator;
    std::unique_ptr<Evaluator> evaluator;
};

extern template class Expression<float>;
