/*
 * Pairs an expression with its input: set p, then evaluate the expression.
 */
#pragma once

#include "content/values/Expression.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

// An expression in p.
struct Formula {
    explicit Formula(const nlohmann::json& json);

    std::string expr;
    float p = 0;
    Expression<float> expression;
};
