/*
 * Reads one upgrade effect from JSON and turns its sequences into whole numbers for display. Two
 * tables tie an upgrade type to a sequence, a factor and a title. The title, factor and value
 * methods all look up their row through findStat, so they agree on what a stat index means. A
 * from/to sequence needs setLevelCount before its values are read, because it takes its size from
 * there.
 */
#include "content/vehicles/UpgradeEffectDefinition.h"

#include "core/LocalizationManager.h"
#include "core/json/JsonParser.h"
#include "core/utils/Saturate.h"

#include <algorithm>
#include <cmath>

namespace {

using Effect = UpgradeEffectDefinition;

struct Stat {
    UpgradeType type;
    ValueSequence<float> Effect::*sequence; // null: the y of the offsets
    float factor;
    const char* title;
};

// The position in this table is the stat index that callers pass, from 0 to 2.
constexpr Stat kEngineStats[] = {
    {UpgradeType::EngineParams, &Effect::maxSpeeds, 10, "POWER"},
    {UpgradeType::EngineParams, &Effect::maxTurboPressures, 100, "MAX BOOST"},
    {UpgradeType::EngineParams, &Effect::turboPressureSpeeds, 100, "BOOST SPEED"},
};

// One row per type. A type without a row gets an empty title, a factor of 1 and a value of 0.
constexpr Stat kSingleStats[] = {
    {UpgradeType::BodyFriction, &Effect::amounts, 100, "GRIP"},
    {UpgradeType::Downforce, &Effect::amounts, 50, "POWER"},
    {UpgradeType::SpringDamping, &Effect::amounts, 200, "DAMPING"},
    {UpgradeType::CenterOfMass, nullptr, 1000, "WEIGHT POINT"},
    {UpgradeType::PowerDistribution, &Effect::amounts, 1000, "AWD BALANCE"},
    {UpgradeType::AirBrake, nullptr, 10, "AIR BRAKE POWER"},
    {UpgradeType::Rollcage, &Effect::amounts, 1, "STRENGTH"},
    {UpgradeType::FuelTank, &Effect::amounts, 5, "FUEL TANK"},
    {UpgradeType::AirControl, &Effect::amounts, 1, "AIR CONTROL"},
    {UpgradeType::Stability, &Effect::amounts, 10, "GYRO STRENGTH"},
};

// The index matters only for EngineParams, where one outside the table gives null. For the other
// types any index finds the same row.
const Stat* findStat(UpgradeType type, int stat)
{
    if (type == UpgradeType::EngineParams) {
        return stat >= 0 && stat < std::ssize(kEngineStats) ? &kEngineStats[stat] : nullptr;
    }
    const Stat* found = std::ranges::find(kSingleStats, type, &Stat::type);
    return found == std::end(kSingleStats) ? nullptr : found;
}

} // namespace

UpgradeEffectDefinition::UpgradeEffectDefinition(const nlohmann::json& json)
{
    const JsonParser parser("UpgradeEffectDefinition", json);
    parser.get("type", type, getUpgradeType);
    parser.get("target", target, kOptional);
    parser.get("amounts", amounts, kOptional);
    parser.get("offsets", offsets, kOptional);
    parser.get("max_speeds", maxSpeeds, kOptional);
    parser.get("max_torque", maxTorque, kOptional);
    parser.get("max_turbo_pressures", maxTurboPressures, kOptional);
    parser.get("turbo_pressure_speeds", turboPressureSpeeds, kOptional);
}

void UpgradeEffectDefinition::setLevelCount(int levels)
{
    for (ValueSequence<float>* sequence :
         {&amounts, &maxSpeeds, &maxTorque, &maxTurboPressures, &turboPressureSpeeds}) {
        sequence->setSize(levels);
    }
    offsets.setSize(levels);
}

int UpgradeEffectDefinition::getEffectStatCount() const
{
    return type == UpgradeType::EngineParams ? static_cast<int>(std::size(kEngineStats)) : 1;
}

float UpgradeEffectDefinition::getStatDisplayCoeff(int stat) const
{
    const Stat* shown = findStat(type, stat);
    return shown ? shown->factor : 1;
}

std::string UpgradeEffectDefinition::getEffectStatTitle(int stat) const
{
    const Stat* shown = findStat(type, stat);
    return shown ? localized(shown->title) : "";
}

int UpgradeEffectDefinition::getEffectStatValue(int stat, int level) const
{
    const Stat* shown = findStat(type, stat);
    if (!shown) {
        return 0;
    }
    const float value = shown->sequence ? (this->*shown->sequence)[level] : offsets.y[level];
    // The sign is dropped except for CenterOfMass: a Downforce amount of -0.5 shows 50 * 0.5 = 25,
    // while a CenterOfMass offset with y = -0.25 shows 1000 * -0.25 = -250.
    return saturateToInt(shown->factor * (type == UpgradeType::CenterOfMass ? value : std::abs(value)));
}

int UpgradeEffectDefinition::getEffectStatIncrease(int stat, int level) const
{
    // Subtracts the converted figures, so the increase matches the two numbers on display. Past
    // the end of a JSON array the last value repeats, which makes the increase there 0.
    return getEffectStatValue(stat, level + 1) - getEffectStatValue(stat, level);
}
