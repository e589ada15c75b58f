/*
 * Turns an upgrade definition into an object that writes the values for one level into the car.
 * create() looks the type up in a table, and the subclass built there finds its target body or
 * joint while it is constructed. init() then indexes the definition's lists by level and calls a
 * setter on the car or changes the physics object directly. The level is used as it comes, so the
 * caller has to clamp it first, as VehicleUpgrade::init() does.
 */
#include "vehicles/upgrades/UpgradeEffect.h"

#include "content/vehicles/UpgradeEffectDefinition.h"
#include "core/ContentError.h"
#include "core/Utils.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/JointTuning.h"
#include "vehicles/PlayerCar.h"

using namespace engine;

namespace {

// Reports a missing target but still returns the null, so each init() that uses a target has to
// allow for it.
template <class Target>
Target* required(Target* target, const PlayerCar& car, const UpgradeEffectDefinition& effect)
{
    if (!target)
        reportContentError(Utils::makeString("Vehicle %s has no upgrade target '%s'", car.getVehicleId().c_str(),
                                             effect.target.c_str()));
    return target;
}

// The setter is a template argument, so each alias below is a class of its own. A call through a
// member pointer is still virtual, so a car's own setRollcageStrength() is reached.
template <void (PlayerCar::*setter)(float)>
struct AmountEffect : UpgradeEffect {
    using UpgradeEffect::UpgradeEffect;
    void init(int level) override { (car.*setter)(definition.amounts[level]); }
};

using UpgradeEffectDownforce = AmountEffect<&PlayerCar::setDownforce>;
using UpgradeEffectPowerDistribution = AmountEffect<&PlayerCar::setPowerDistribution>;
using UpgradeEffectRollcage = AmountEffect<&PlayerCar::setRollcageStrength>;
using UpgradeEffectFuelTank = AmountEffect<&PlayerCar::setFuelTankSize>;
using UpgradeEffectAirControl = AmountEffect<&PlayerCar::setAirControl>;
using UpgradeEffectStability = AmountEffect<&PlayerCar::setStability>;

struct UpgradeEffectAirBrake : UpgradeEffect {
    using UpgradeEffect::UpgradeEffect;
    void init(int level) override { car.setAirBrake(toB2(definition.offsets[level])); }
};

struct UpgradeEffectEngineParams : UpgradeEffect {
    using UpgradeEffect::UpgradeEffect;
    void init(int level) override
    {
        // The four values are matched by position, so their order must follow that of the
        // parameter's fields.
        car.setEngineParams({definition.maxSpeeds[level], definition.maxTorque[level],
                             definition.maxTurboPressures[level], definition.turboPressureSpeeds[level]});
    }
};

struct UpgradeEffectFriction : UpgradeEffect {
    using UpgradeEffect::UpgradeEffect;
    void init(int level) override
    {
        // A body may have several fixtures, and each gets the same friction. A null body gives an
        // empty loop.
        for (b2Fixture* fixture = body ? body->GetFixtureList() : nullptr; fixture; fixture = fixture->GetNext())
            setFriction(*fixture, definition.amounts[level]);
    }

    // The base class is constructed before this initialiser runs, so car and definition can be
    // used here.
    b2Body* body = required(car.getBodyByName(definition.target), car, definition);
};

struct UpgradeEffectSpringDamping : UpgradeEffect {
    using UpgradeEffect::UpgradeEffect;
    void init(int level) override
    {
        if (spring)
            setDampingRatio(*spring, definition.amounts[level]);
    }

    // A joint of another type casts to null, and is reported just like a missing one.
    b2WheelJoint* spring =
        required(dynamic_cast<b2WheelJoint*>(car.getJointByName(definition.target)), car, definition);
};

struct UpgradeEffectCenterOfMass : UpgradeEffect {
    UpgradeEffectCenterOfMass(PlayerCar& owner, const UpgradeEffectDefinition& effect) : UpgradeEffect(owner, effect)
    {
        if (body)
            body->GetMassData(&original);
    }

    void init(int level) override
    {
        if (!body)
            return;
        // Starts from the mass data saved at construction, so repeated calls don't add up: an
        // offset of 0.1 followed by one of 0.2 leaves the centre 0.2 from the original, not 0.3.
        b2MassData moved = original;
        moved.center += toB2(definition.offsets[level]);
        // The inertia stays that about the origin, and Box2D aborts when none is left about the new centre.
        if (moved.I > moved.mass * moved.center.LengthSquared())
            body->SetMassData(&moved);
        else
            reportContentError(
                Utils::makeString("Vehicle %s moves its centre of mass too far", car.getVehicleId().c_str()));
    }

    b2Body* body = required(car.getBodyByName(definition.target), car, definition);
    b2MassData original{};
};

template <class Effect>
std::unique_ptr<UpgradeEffect> construct(PlayerCar& car, const UpgradeEffectDefinition& definition)
{
    return std::make_unique<Effect>(car, definition);
}

// The entries have the signature of create() itself, so a new effect needs only a subclass and a
// row here.
constexpr std::pair<UpgradeType, decltype(&UpgradeEffect::create)> kEffects[] = {
    {UpgradeType::BodyFriction, construct<UpgradeEffectFriction>},
    {UpgradeType::EngineParams, construct<UpgradeEffectEngineParams>},
    {UpgradeType::Downforce, construct<UpgradeEffectDownforce>},
    {UpgradeType::SpringDamping, construct<UpgradeEffectSpringDamping>},
    {UpgradeType::CenterOfMass, construct<UpgradeEffectCenterOfMass>},
    {UpgradeType::PowerDistribution, construct<UpgradeEffectPowerDistribution>},
    {UpgradeType::AirBrake, construct<UpgradeEffectAirBrake>},
    {UpgradeType::Rollcage, construct<UpgradeEffectRollcage>},
    {UpgradeType::FuelTank, construct<UpgradeEffectFuelTank>},
    {UpgradeType::AirControl, construct<UpgradeEffectAirControl>},
    {UpgradeType::Stability, construct<UpgradeEffectStability>},
};

} // namespace

// The effect keeps references to both arguments, so they must outlive it. A type that is not in
// the table gives null, which VehicleUpgrade skips.
std::unique_ptr<UpgradeEffect> UpgradeEffect::create(PlayerCar& car, const UpgradeEffectDefinition& definition)
{
    for (const auto& [type, make] : kEffects) {
        if (type == definition.type)
            return make(car, definition);
    }
    return nullptr;
}
