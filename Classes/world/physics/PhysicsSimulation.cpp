#include "world/physics/PhysicsSimulation.h"

#include "engine/physics/Box2DMath.h"
#include "engine/scene/Node.h"
#include "world/RaceLayer.h"
#include "world/physics/IPhysicsSyncNode.h"

#include <algorithm>
#include <limits>

namespace {

using Type = PhysicsObject::Type;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Categories that only scene files use: things that meet the car and the ground, or the ground and one another.
constexpr auto kSceneSolid = static_cast<Type>(10);
constexpr auto kSceneDebris = static_cast<Type>(11);

constexpr std::pair<Type, Type> kCollidingTypes[] = {
    {Type::Ghost, Type::Collectible}, {Type::PlayerCar, Type::Terrain},  {Type::PlayerCar, Type::Collectible},
    {Type::PlayerCar, Type::Bridge},  {Type::PlayerCar, Type::Obstacle}, {Type::PlayerCar, kSceneSolid},
    {kSceneSolid, Type::Terrain},     {Type::Obstacle, Type::Terrain},   {Type::Obstacle, Type::Bridge},
    {Type::Driver, Type::Terrain},    {Type::Driver, Type::Bridge},      {Type::Driver, Type::Collectible},
    {Type::PlayerCar, Type::Sensor},  {Type::PlayerCar, Type::Liquid},   {kSceneDebris, Type::Terrain},
    {kSceneDebris, kSceneDebris},
};

// Each side hears of the other object first, and of its own fixture before the other one.
template <class Report, class... Extra>
void tellBothSides(b2Contact* contact, Report report, Extra... extra)
{
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    PhysicsObject* a = PhysicsObject::of(fixtureA->GetBody());
    PhysicsObject* b = PhysicsObject::of(fixtureB->GetBody());
    if (a)
        (a->*report)(b, fixtureA, fixtureB, extra...);
    if (b)
        (b->*report)(a, fixtureB, fixtureA, extra...);
}

template <class T>
void addOnce(std::vector<T*>& list, T* item)
{
    if (item && std::ranges::find(list, item) == list.end())
        list.push_back(item);
}

template <class T>
T* takeFirst(std::vector<T*>& list)
{
    T* first = list.front();
    list.erase(list.begin());
    return first;
}

struct Raycaster : b2RayCastCallback {
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override
    {
        PhysicsObject* object = PhysicsObject::of(fixture->GetBody());
        const bool accepted = (fixture->GetFilterData().categoryBits & categories) &&
                              !(ignoreSensors && fixture->IsSensor()) && !(object && object->hasSubType(excluded));
        if (accepted && fraction < bestFraction) {
            bestFraction = fraction;
            best = {object, point};
        }
        return 1;
    }

    uint16 categories = 0;
    PhysicsObject::SubType excluded = PhysicsObject::SubType::None;
    bool ignoreSensors = false;
    float bestFraction = std::numeric_limits<float>::max();
    RayCastHit best;
};

} // namespace

void PhysicsSimulation::setupPhysics()
{
    for (const auto& [a, b] : kCollidingTypes)
        PhysicsObject::addCollision(a, b);
}

PhysicsSimulation::PhysicsSimulation(b2Vec2 gravity, RaceLayer* layer)
    : world(std::make_unique<b2World>(engine::isUsable(gravity) ? gravity : b2Vec2_zero)), layer(layer)
{
    world->SetContactListener(this);
    world->SetDestructionListener(this);
}

PhysicsSimulation::~PhysicsSimulation() = default;

void PhysicsSimulation::simulate(double dt)
{
    accumulator += dt;
    while (accumulator >= kStepSeconds)
        step();
    const auto alpha = static_cast<float>(accumulator / kStepSeconds);
    for (IPhysicsSyncNode* node : syncNodes)
        node->syncPhysicsTransform(alpha);
}

void PhysicsSimulation::step()
{
    for (IPhysicsSyncNode* node : syncNodes)
        node->updatePreviousPosition();
    if (layer)
        layer->simulate(kStepSeconds);
    world->Step(kStepSeconds, kVelocityIterations, kPositionIterations);
    reportSensorContacts();
    accumulator -= kStepSeconds;

    // By index: an object that is registered meanwhile has its turn in the same pass.
    for (std::size_t i = 0; i < registeredObjects.size(); ++i) {
        PhysicsObject* object = registeredObjects[i];
        object->onSimulate(kStepSeconds);
        for (const auto& component : object->stepComponents)
            component->onSimulate(kStepSeconds);
    }
    destroyPendingJoints();
    destroyPendingBodies();
    runRunnables();
    destroyPendingObjects();
}

// Box2D calls PreSolve for solid contacts only.
void PhysicsSimulation::reportSensorContacts()
{
    for (b2Contact* contact = world->GetContactList(); contact; contact = contact->GetNext()) {
        if (contact->IsTouching() && (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()))
            PreSolve(contact, nullptr);
    }
}

void PhysicsSimulation::destroyPendingJoints()
{
    while (!pendingJoints.empty()) {
        Joint* record = takeFirst(pendingJoints);
        b2Joint* joint = record->joint;
        retireJoint(record);
        world->DestroyJoint(joint);
    }
}

void PhysicsSimulation::destroyPendingBodies()
{
    while (!pendingBodies.empty())
        world->DestroyBody(takeFirst(pendingBodies));
}

void PhysicsSimulation::runRunnables()
{
    for (Runnable& runnable : runnables) {
        runnable.timer -= kStepSeconds;
        if (runnable.timer > 0 || runnable.removed)
            continue;
        runnable.callable();
        // The step in which it fired is also the first of the next period.
        runnable.timer = runnable.interval - kStepSeconds;
        runnable.removed = runnable.removed || runnable.interval <= 0;
    }
    runnables.remove_if([](const Runnable& runnable) { return runnable.removed; });
}

void PhysicsSimulation::destroyPendingObjects()
{
    while (!pendingObjects.empty())
        destroyImmediately(takeFirst(pendingObjects));
}

void PhysicsSimulation::registerPhysicsObject(PhysicsObject* object)
{
    registeredObjects.push_back(object);
}

void PhysicsSimulation::unregisterPhysicsObject(PhysicsObject* object)
{
    std::erase(registeredObjects, object);
}

void PhysicsSimulation::forget(PhysicsObject* object)
{
    unregisterPhysicsObject(object);
    std::erase(pendingObjects, object);
}

void PhysicsSimulation::addSyncNode(IPhysicsSyncNode* node)
{
    syncNodes.push_back(node);
}

void PhysicsSimulation::removeSyncNode(IPhysicsSyncNode* node)
{
    std::erase(syncNodes, node);
}

void PhysicsSimulation::initSyncNodes()
{
    for (IPhysicsSyncNode* node : syncNodes) {
        node->updatePreviousPosition();
        node->syncPhysicsTransform(1);
    }
}

void PhysicsSimulation::destroy(PhysicsObject* object)
{
    addOnce(pendingObjects, object);
}

void PhysicsSimulation::destroyImmediately(PhysicsObject* object)
{
    object->destroyBody();
    object->destroyedEvent(object);
    forget(object);
    // A node is reference counted.
    if (auto* node = dynamic_cast<engine::Node*>(object))
        node->removeFromParent();
    else
        delete object;
}

void PhysicsSimulation::queueJointDestruction(Joint* joint)
{
    addOnce(pendingJoints, joint);
}

void PhysicsSimulation::queueBodyDestruction(b2Body* body)
{
    addOnce(pendingBodies, body);
}

Joint* PhysicsSimulation::addJoint(b2Joint* joint)
{
    Joint* record = jointRecords.emplace_back(std::make_unique<Joint>()).get();
    record->joint = joint;
    joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(record);
    return record;
}

Joint* PhysicsSimulation::createJoint(const b2JointDef* definition)
{
    return addJoint(world->CreateJoint(definition));
}

Joint* PhysicsSimulation::findJointByName(const std::string& name) const
{
    for (b2Joint* joint = world->GetJointList(); joint; joint = joint->GetNext()) {
        if (Joint* record = Joint::of(joint); record && record->name == name)
            return record;
    }
    return nullptr;
}

void PhysicsSimulation::retireJoint(Joint* record)
{
    record->joint->GetUserData().pointer = 0;
    if (record->callback)
        record->callback();
    std::erase(pendingJoints, record);
    std::erase_if(jointRecords, [record](const auto& owned) { return owned.get() == record; });
}

int PhysicsSimulation::addRunnable(std::function<void()> callable, float delay, float interval)
{
    runnables.push_back({nextRunnableId, delay, interval, std::move(callable)});
    return nextRunnableId++;
}

// Only marks it, since it may be the one that is running.
void PhysicsSimulation::removeRunnable(int id)
{
    if (const auto found = std::ranges::find(runnables, id, &Runnable::id); found != runnables.end())
        found->removed = true;
}

RayCastHit PhysicsSimulation::rayCastNearest(b2Vec2 from, b2Vec2 to, int categoryMask, PhysicsObject::SubType excluded,
                                             bool ignoreSensors) const
{
    Raycaster caster;
    caster.categories = static_cast<uint16>(categoryMask);
    caster.excluded = excluded;
    caster.ignoreSensors = ignoreSensors;
    caster.best.point = to;
    if (engine::isUsableEdge(from, to))
        world->RayCast(&caster, from, to);
    return caster.best;
}

b2Fixture* PhysicsSimulation::getFixtureAt(b2Vec2 point) const
{
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            if (fixture->TestPoint(point))
                return fixture;
        }
    }
    return nullptr;
}

void PhysicsSimulation::BeginContact(b2Contact* contact)
{
    tellBothSides(contact, &PhysicsObject::beginContact);
}

void PhysicsSimulation::EndContact(b2Contact* contact)
{
    tellBothSides(contact, &PhysicsObject::endContact);
}

void PhysicsSimulation::PreSolve(b2Contact* contact, const b2Manifold*)
{
    tellBothSides(contact, &PhysicsObject::onCollision, contact);
}

void PhysicsSimulation::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse)
{
    tellBothSides(contact, &PhysicsObject::onImpulse, contact, impulse);
}

void PhysicsSimulation::SayGoodbye(b2Joint* joint)
{
    if (Joint* record = Joint::of(joint))
        retireJoint(record);
}
