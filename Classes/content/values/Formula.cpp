/*
 * Binds p before parsing, so that the text can refer to it.
 */
#include "content/values/Formula.h"

#include "core/json/JsonParser.h"

Formula::Formula(const nlohmann::json& json)
{
    const JsonParser parser("Formula", json);
    parser.get("expr", expr);
    expression.addVariable("p", p);
    expression.parse(expr);
}
