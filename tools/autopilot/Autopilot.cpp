#include "tools/autopilot/Autopilot.h"

#include "race/GameContentLayer.h"
#include "race/GameUiLayer.h"
#include "vehicles/PlayerCar.h"
#include "world/physics/PhysicsSimulation.h"

namespace {

constexpr float kPerfectRpm = 0.78f;
constexpr float kAirborneAfterSeconds = 0.1f;
// How far ahead the pitch is judged, in seconds.
constexpr float kGroundForesight = 0.25f;
constexpr float kAirForesight = 0.4f;
// Radians by which the nose may rise above the slope, and above the horizon.
constexpr float kLiftOffPitch = 0.45f;
constexpr float kBrakePitch = 0.85f;
constexpr float kSteepestPitch = 1.15f;
constexpr float kAirTolerance = 0.1f;
constexpr float kBridgeSpeed = 15; // m/s

// Of the ground, or of the bridge over it.
float heightAt(const GameContentLayer& race, float x)
{
    constexpr float kHighestBridge = 4;
    const float ground = race.getTerrainHeight(x);
    return race.getSimulation()
        ->rayCastNearest({x, ground + kHighestBridge}, {x, ground},
                         PhysicsObject::categoryOf(PhysicsObject::Type::Bridge), PhysicsObject::SubType::None, true)
        .point.y;
}

// A sagging bridge throws a fast car against its far bank.
bool isNearBridge(const GameContentLayer& race, const b2Body& chassis)
{
    for (const float seconds : {0.0f, 0.5f, 1.0f}) {
        const float x = chassis.GetPosition().x + chassis.GetLinearVelocity().x * seconds;
        if (heightAt(race, x) > race.getTerrainHeight(x) + 1)
            return true;
    }
    return false;
}

float slopeAt(const GameContentLayer& race, float x)
{
    constexpr float kReach = 1.5f;
    if (!race.getLevelBlock(x - kReach) || !race.getLevelBlock(x + kReach))
        return 0;
    return std::atan2(heightAt(race, x + kReach) - heightAt(race, x - kReach), 2 * kReach);
}

float predictLandingX(const GameContentLayer& race, const b2Body& chassis)
{
    constexpr float kStepSeconds = 0.05f;
    constexpr int kMostSteps = 80;
    constexpr float kRideHeight = 1;
    b2Vec2 position = chassis.GetPosition();
    b2Vec2 velocity = chassis.GetLinearVelocity();
    for (int i = 0; i < kMostSteps && race.getLevelBlock(position.x); ++i) {
        if (i > 0 && position.y - kRideHeight < heightAt(race, position.x))
            break;
        velocity += kStepSeconds * race.getWorld()->GetGravity();
        position += kStepSeconds * velocity;
    }
    return position.x;
}

float comingPitch(const b2Body& chassis, float seconds)
{
    return std::remainder(chassis.GetAngle(), 2 * b2_pi) + chassis.GetAngularVelocity() * seconds;
}

} // namespace

Autopilot::Autopilot(float level, std::uint32_t seed)
    : skill(std::clamp(level, 0.0f, 1.0f)), random(seed), launchRpm(kPerfectRpm - (1 - skill) * random(0.0f, 0.4f)),
      cruiseSpeed(std::lerp(11.0f, 32.0f, skill * skill) * random(0.92f, 1.08f))
{}

Autopilot Autopilot::holdingTheThrottle()
{
    Autopilot pilot(0);
    pilot.onlyThrottle = true;
    return pilot;
}

void Autopilot::drive(GameContentLayer& race, float dt)
{
    press(race, onlyThrottle ? Pedal::Gas : choose(race, dt));
}

void Autopilot::release(GameContentLayer& race)
{
    press(race, Pedal::None);
}

void Autopilot::press(GameContentLayer& race, Pedal pedal)
{
    GameUiLayer* hud = race.getGameUiLayer();
    const auto hold = [hud](ButtonType button, bool wanted) {
        if (!hud || hud->isHeld(button) == wanted)
            return;
        if (wanted)
            hud->controlButtonDown(button);
        else
            hud->controlButtonUp(button);
    };
    hold(ButtonType::Gas, pedal == Pedal::Gas);
    hold(ButtonType::Brake, pedal == Pedal::Brake);
}

Autopilot::Pedal Autopilot::choose(const GameContentLayer& race, float dt)
{
    const PlayerCar& car = *race.getPlayerCar();
    if (race.getGameState() == GameState::Starting)
        return race.isDistanceLevel() || car.getEngineRpm() < launchRpm ? Pedal::Gas : Pedal::None;
    if (race.getGameState() != GameState::Running || race.isRacePaused())
        return Pedal::None;
    if (isBackingUp(car, dt))
        return Pedal::Brake;
    const bool hesitating = isHesitating(dt);
    if (car.getAirTime() > kAirborneAfterSeconds)
        return steerInAir(race);
    const Pedal wanted = driveOnGround(race);
    if (hesitating && wanted == Pedal::Gas)
        return Pedal::None;
    return car.getVehicleId() == "skateboard" ? paceKicks(wanted, dt) : wanted;
}

// Turns the car to meet the ground where it will come down. Near the foot of a hill the car may land a little late, on
// the rise, where a lowered nose digs in and throws it over; so of the slope there and just beyond, the steeper rise
// counts.
Autopilot::Pedal Autopilot::steerInAir(const GameContentLayer& race) const
{
    constexpr float kLandingDoubt = 0.2f; // seconds
    const b2Body& chassis = *race.getPlayerCar()->getChassis();
    const float landing = predictLandingX(race, chassis);
    const float beyond = landing + chassis.GetLinearVelocity().x * kLandingDoubt;
    const float error = std::max(slopeAt(race, landing), slopeAt(race, beyond)) - comingPitch(chassis, kAirForesight);
    if (std::abs(error) < kAirTolerance)
        return Pedal::None;
    return error > 0 ? Pedal::Gas : Pedal::Brake;
}

Autopilot::Pedal Autopilot::driveOnGround(const GameContentLayer& race) const
{
    const b2Body& chassis = *race.getPlayerCar()->getChassis();
    const float pitch = comingPitch(chassis, kGroundForesight);
    const float rise =
        pitch - slopeAt(race, chassis.GetPosition().x + chassis.GetLinearVelocity().x * kGroundForesight);
    if (rise > kBrakePitch || (chassis.GetLinearVelocity().x > kBridgeSpeed && isNearBridge(race, chassis)))
        return Pedal::Brake;
    if (rise > kLiftOffPitch || pitch > kSteepestPitch || chassis.GetLinearVelocity().Length() > cruiseSpeed)
        return Pedal::None;
    return Pedal::Gas;
}

// A skateboard is kicked again and again, but never so quickly that it counts as a double tap.
Autopilot::Pedal Autopilot::paceKicks(Pedal wanted, float dt)
{
    constexpr float kKickSeconds = 0.75f;
    constexpr float kShortestPress = 0.35f;
    if (kickTime > 0 && kickTime < kShortestPress)
        wanted = Pedal::Gas;
    else if (kickTime > kKickSeconds)
        wanted = Pedal::None;
    kickTime = wanted == Pedal::Gas ? kickTime + dt : 0;
    return wanted;
}

// A hill that has stopped the car is taken again with a run-up.
bool Autopilot::isBackingUp(const PlayerCar& car, float dt)
{
    constexpr float kCrawlSpeed = 0.7f;
    constexpr float kPatienceSeconds = 2;
    backUpTime -= dt;
    stuckTime = backUpTime < 0 && std::abs(car.getChassis()->GetLinearVelocity().x) < kCrawlSpeed ? stuckTime + dt : 0;
    if (stuckTime > kPatienceSeconds)
        backUpTime = random(1.5f, 3.0f);
    return backUpTime > 0 && car.getAirTime() <= kAirborneAfterSeconds;
}

bool Autopilot::isHesitating(float dt)
{
    hesitation -= dt;
    untilHesitation -= dt;
    if (untilHesitation < 0) {
        untilHesitation = random(1.5f, 4.0f);
        hesitation = (1 - skill) * random(0.2f, 1.0f);
    }
    return hesitation > 0;
}
