#include "ui/menus/garage/VehiclePreview.h"

#include "core/Utils.h"
#include "vehicles/PlayerCar.h"
#include "world/physics/PhysicsSimulation.h"

using namespace engine;

namespace {

constexpr float kGravity = -10;
constexpr Size kFloor{1000, 1};    // metres
constexpr float kJumpSpeed = 2.5f; // m/s, of the part that is tapped
constexpr float kDriverJumpSpeed = 5;

} // namespace

VehiclePreview::VehiclePreview(VehicleDefinition* definition)
    : simulation(std::make_unique<PhysicsSimulation>(b2Vec2(0, kGravity), nullptr)), node(Node::create()),
      car(PlayerCar::create(definition))
{
    if (car)
        car->load(nullptr, simulation.get(), simulation->getWorld(), node, definition, false, nullptr);
    simulate(PhysicsSimulation::kStepSeconds);
    addFloor();
}

VehiclePreview::~VehiclePreview() = default;

void VehiclePreview::addFloor()
{
    constexpr auto type = PhysicsObject::Type::Terrain;
    ground = std::make_unique<PhysicsObject>(simulation.get(), type, true);
    ground->createBody(false, {0, -kFloor.height / 2}, 0, 1, false);
    ground->createFixture(PhysicsObject::Shape::Box, {kFloor.width, kFloor.height}, 1, 0,
                          PhysicsObject::categoryOf(type), PhysicsObject::maskOf(type), false, {0, 0});
}

void VehiclePreview::simulate(float dt)
{
    // A racing car never sleeps, but one at rest here may, so that the screen stands still and is not drawn again.
    // Bodies added since (attachments) are let sleep too; a tap, or a joint that breaks, wakes the car.
    for (b2Body* body = simulation->getWorld()->GetBodyList(); body; body = body->GetNext())
        body->SetSleepingAllowed(true);
    simulation->simulate(dt);
}

bool VehiclePreview::poke(Vec2 location)
{
    const b2Vec2 point = Utils::tob2Vec2(node->convertToNodeSpace(location));
    b2Fixture* fixture = simulation->getFixtureAt(point);
    if (!fixture || fixture->GetBody()->GetType() != b2_dynamicBody)
        return false;
    const bool isDriver =
        fixture->GetFilterData().categoryBits == PhysicsObject::categoryOf(PhysicsObject::Type::Driver);
    b2Body* body = fixture->GetBody();
    body->ApplyLinearImpulse({0, (isDriver ? kDriverJumpSpeed : kJumpSpeed) * body->GetMass()}, point, true);
    return true;
}
