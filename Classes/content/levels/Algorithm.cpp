/*
 * Computes ground height from x, either with an expression from the level's JSON or with a
 * function registered under a name in LevelManager. The constructor binds the expression to
 * members of this object, and getHeight sets x before it evaluates. A daily expression also reads
 * four constants, which setDailySeed draws.
 */
#include "content/levels/Algorithm.h"

#include "content/EnumNames.h"
#include "content/levels/LevelManager.h"
#include "core/ContentError.h"
#include "core/Utils.h"
#include "core/json/JsonParser.h"

namespace {

const EnumNames<AlgorithmType>& algorithmTypeNames()
{
    static const EnumNames<AlgorithmType> names{"AlgorithmType", {"none", "code", "expr", "exprdaily"}};
    return names;
}

const EnumNames<AlgorithmComponentType>& algorithmComponentTypeNames()
{
    static const EnumNames<AlgorithmComponentType> names{"AlgorithmComponentType", {"none", "sin"}};
    return names;
}

// The range is centred on 1, the value that the constants have before a seed is set.
constexpr float kLowestDailyConstant = 0.6f;
constexpr float kHighestDailyConstant = 1.4f;

float getBuiltInHeight(const std::string& name, float x)
{
    if (const auto* function = LevelManager::getInstance()->getTerrainFunction(name)) {
        return (*function)(x);
    }
    // An unknown name is reported on each call, and the ground is flat at 0.
    reportContentError(Utils::makeString("Code algorithm not found: %s", name.c_str()));
    return 0;
}

} // namespace

AlgorithmType getAlgorithmType(const std::string& text)
{
    return algorithmTypeNames().parse(text);
}

const std::string& enumToString(AlgorithmType value)
{
    return algorithmTypeNames().print(value);
}

AlgorithmComponentType getAlgorithmComponentType(const std::string& text)
{
    return algorithmComponentTypeNames().parse(text);
}

const std::string& enumToString(AlgorithmComponentType value)
{
    return algorithmComponentTypeNames().print(value);
}

Algorithm::Algorithm(const nlohmann::json& json)
{
    const JsonParser parser("Algorithm", json);
    parser.get("type", type, getAlgorithmType);
    // The type must be read first, as it decides whether id and expr are required.
    parser.get("id", id, type == AlgorithmType::Code ? kMandatory : kOptional);
    parser.get("expr", expr, type == AlgorithmType::Expr ? kMandatory : kOptional);
    parser.get("offset", offset, kOptional);
    parser.get("scale", scale, kOptional);

    // Variables are added before the parse so that their names are known to it. Only a daily
    // expression gets k0 to k3.
    expression.addVariable("x", x);
    if (type == AlgorithmType::ExprDaily) {
        for (std::size_t i = 0; i < dailyConstants.size(); ++i) {
            expression.addVariable("k" + std::to_string(i), dailyConstants[i]);
        }
    }
    expression.parse(expr);
}

float Algorithm::getHeight(float worldX, engine::Vec2 origin) const
{
    switch (type) {
    case AlgorithmType::Expr:
    case AlgorithmType::ExprDaily:
        // With offset (5, 2), scale (0.1, 3), origin (10, 1) and worldX 90, x is 5 + 100 * 0.1 =
        // 15. The expression "x" then gives 2 + 15 * 3 + 1 = 48. The write to x happens in a const
        // method, so two threads must not share one object here.
        x = offset.x + (worldX + origin.x) * scale.x;
        return offset.y + expression.evaluate() * scale.y + origin.y;
    case AlgorithmType::Code:
        return getBuiltInHeight(id, worldX);
    case AlgorithmType::None:
        break;
    }
    return 0;
}

void Algorithm::setDailySeed(int seed)
{
    if (type != AlgorithmType::ExprDaily) {
        return;
    }
    // The same seed gives the same constants as long as they are drawn in this order. The
    // expression needs no new parse, but heights taken earlier no longer match.
    Utils::Random random(seed);
    for (float& constant : dailyConstants) {
        constant = random(kLowestDailyConstant, kHighestDailyConstant);
    }
}
