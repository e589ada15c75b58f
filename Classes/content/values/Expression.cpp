/*
 * Wraps muParser so that a text is compiled once and then evaluated against live variables.
 * addVariable gives the parser a double of its own to read, parse compiles the text, and evaluate
 * refreshes the doubles before running it. Variables come before parse, because a name the parser
 * does not know makes compiling fail.
 */
#include "content/values/Expression.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <list>
#include <muParser.h>
#include <numbers>

namespace {

void extendDialect(mu::Parser& parser)
{
    parser.DefineConst("pi", std::numbers::pi_v<float>);
    parser.DefineConst("epsilon", 0.000001f);
    parser.DefineConst("inf", std::numeric_limits<double>::infinity());
    parser.DefineFun(
        "floor", +[](double x) { return std::floor(x); });
    parser.DefineFun(
        "ceil", +[](double x) { return std::ceil(x); });
    parser.DefineFun(
        "round", +[](double x) { return std::round(x); });
    parser.DefineFun(
        "pow", +[](double base, double exponent) { return std::pow(base, exponent); });
    // The upper bound is applied last, so it wins if the bounds cross: clamp(5, x, 2) is 2.
    parser.DefineFun(
        "clamp", +[](double low, double x, double high) { return std::min(std::max(low, x), high); });
    // Both values are computed before the call, whichever is chosen; a nonzero test, negative ones
    // included, picks the first.
    parser.DefineFun(
        "if", +[](double test, double yes, double no) { return test != 0 ? yes : no; });
    // The result takes the sign of a, so -7 % 3 is -1. It binds as tightly as * and /.
    parser.DefineOprt(
        "%", +[](double a, double b) { return std::fmod(a, b); }, mu::prMUL_DIV);
}

} // namespace

// muparser computes in double and binds only doubles, so each variable has a copy that is refreshed before evaluating.
template <typename Number>
struct Expression<Number>::Evaluator {
    struct Variable {
        const Number* source;
        double copy;
    };

    mu::Parser parser;
    // A list keeps its elements in place as it grows; a vector could move them and leave the
    // parser with dangling addresses.
    std::list<Variable> variables; // the parser holds the addresses of the copies
    bool compiled = false;
};

template <typename Number>
Expression<Number>::Expression() : evaluator(std::make_unique<Evaluator>())
{
    extendDialect(evaluator->parser);
}

// Defined here because the unique_ptr needs the complete Evaluator to destroy it.
template <typename Number>
Expression<Number>::~Expression() = default;

template <typename Number>
void Expression<Number>::addVariable(const std::string& name, const Number& storage)
{
    evaluator->variables.push_back({&storage, storage});
    evaluator->parser.DefineVar(name, &evaluator->variables.back().copy);
}

template <typename Number>
bool Expression<Number>::parse(const std::string& text)
{
    try {
        evaluator->parser.SetExpr(text);
        evaluator->parser.Eval(); // the first evaluation compiles
        evaluator->compiled = true;
    } catch (const mu::ParserError&) {
        // A failed parse also disables a text that compiled earlier.
        evaluator->compiled = false;
    }
    return evaluator->compiled;
}

template <typename Number>
Number Expression<Number>::evaluate() const
{
    if (!evaluator->compiled) {
        return 0;
    }
    for (auto& variable : evaluator->variables) {
        variable.copy = *variable.source;
    }
    return static_cast<Number>(evaluator->parser.Eval());
}

template class Expression<float>;
