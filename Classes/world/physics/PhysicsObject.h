#pragma once

#include "content/objects/ColliderShape.h"
#include "core/KREvent.h"
#include "engine/Object.h"
#include "world/physics/KRComponent.h"

#include <box2d/box2d.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

class PhysicsSimulation;

// The base of everything that takes part in a simulation. It ties a body to the game object behind it.
class PhysicsObject {
public:
    // Also the collision category: bit 1 << value. The values 9 to 11 occur only as filter bits in scene files.
    enum class Type {
        PlayerCar,
        PlayerCarPart,
        Driver,
        Terrain,
        Bridge,
        Collectible,
        Obstacle,
        LethalObstacle,
        Sensor,
        Liquid = 12,
        Ghost,
    };
    // Marks that a ray cast can skip. No object carries None.
    enum class SubType { None, Overhead };
    using Shape = ColliderShape;

    // For each type, the categories that it collides with.
    static inline std::array<unsigned, 14> sCollisionMatrix{};
    static void addCollision(Type a, Type b);
    static constexpr uint16 categoryOf(Type type) { return 1 << static_cast<int>(type); }
    static uint16 maskOf(Type type) { return sCollisionMatrix[static_cast<int>(type)]; }
    // A fixture definition with the type's category and mask.
    static b2FixtureDef fixtureDefinitionFor(Type type);

    // An unknown name is a content error, and a box.
    static Shape parseShape(const std::string& name);
    // The object that a body reports its contacts to, or null.
    static PhysicsObject* of(b2Body* body) { return reinterpret_cast<PhysicsObject*>(body->GetUserData().pointer); }
    static b2AABB getFixtureAABB(const b2Fixture* fixture);

    PhysicsObject(PhysicsSimulation* simulation, Type type, bool registerForSimulation);
    // The subclass sets the simulation later.
    explicit PhysicsObject(Type type);
    PhysicsObject(const PhysicsObject&) = delete;
    PhysicsObject& operator=(const PhysicsObject&) = delete;
    // Leaves the body in the world, without user data.
    virtual ~PhysicsObject();

    // Once a step, while registered.
    virtual void onSimulate(double /*dt*/) {}
    // The other object is null when its body has none. Nothing may be created in the world or removed from it here.
    virtual void beginContact(PhysicsObject* /*other*/, b2Fixture* /*own*/, b2Fixture* /*otherFixture*/) {}
    virtual void endContact(PhysicsObject* /*other*/, b2Fixture* /*own*/, b2Fixture* /*otherFixture*/) {}
    // In every step of touching, sensors included; for a solid contact, before the solver.
    virtual void onCollision(PhysicsObject* /*other*/, b2Fixture* /*own*/, b2Fixture* /*otherFixture*/, b2Contact*) {}
    virtual void onImpulse(PhysicsObject* /*other*/, b2Fixture* /*own*/, b2Fixture* /*otherFixture*/, b2Contact*,
                           const b2ContactImpulse*)
    {}
    // At the end of the step.
    virtual void destroy();
    virtual bool removeFromBehind() { return true; }

    b2Body* createBody(bool dynamic, b2Vec2 position, float angle, float gravityScale, bool bullet);
    // With friction 1. Gives the last fixture made; a size too small for Box2D is a content error, and gives null.
    b2Fixture* createFixture(Shape shape, b2Vec2 size, float density, float restitution, uint16 category, uint16 mask,
                             bool sensor, b2Vec2 offset);
    // Takes the body out of the world at once, without any contact report to this object. Only between steps.
    void destroyBody();
    // Makes a body report its contacts to this object, without making it this object's body.
    void receiveContactsOf(b2Body* other) { other->GetUserData().pointer = reinterpret_cast<uintptr_t>(this); }

    // Both are null once the simulation has gone.
    PhysicsSimulation* getSimulation() const { return simulation; }
    b2Body* getBody() const { return simulation ? body : nullptr; }
    Type getType() const { return type; }
    void addSubType(SubType subType) { subTypes.push_back(subType); }
    bool hasSubType(SubType subType) const;
    void addStepComponent(std::unique_ptr<KRComponent> component) { stepComponents.push_back(std::move(component)); }

    // After the body has gone, just before destroy() disposes of the object.
    KREvent<PhysicsObject*> destroyedEvent;

protected:
    void setSimulation(PhysicsSimulation* value);

    b2Body* body = nullptr;

private:
    friend class PhysicsSimulation;

    engine::Weak<PhysicsSimulation> simulation;
    Type type;
    std::vector<SubType> subTypes;
    std::vector<std::unique_ptr<KRComponent>> stepComponents;
};

// Empty for the types from Sensor on.
std::string enumToString(PhysicsObject::Type type);
