/*
 * Ties Box2D bodies to game objects through the user data pointer of the body, which is set by
 * receiveContactsOf and cleared when the object or its body goes. addCollision fills a matrix
 * shared by all objects, from which fixtureDefinitionFor takes its mask; createFixture gets its
 * filter bits from the caller instead. createBody needs a simulation and has to come before
 * createFixture.
 */
#include "world/physics/PhysicsObject.h"

#include "core/ContentError.h"
#include "core/Utils.h"
#include "engine/physics/Box2DMath.h"
#include "world/physics/PhysicsSimulation.h"

#include <algorithm>
#include <numbers>

namespace {

using Shape = PhysicsObject::Shape;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kSmallestSize = 0.02f;

// Adds shapes around one centre to a body.
struct ShapeBuilder {
    b2Body& body;
    b2FixtureDef definition;
    b2Vec2 centre;

    b2Fixture* add(const b2Shape& shape)
    {
        // The pointer to the caller's local shape is needed only during the call, since Box2D
        // clones the shape.
        definition.shape = &shape;
        return body.CreateFixture(&definition);
    }

    b2Fixture* box(b2Vec2 half, float angle = 0)
    {
        b2PolygonShape shape;
        shape.SetAsBox(half.x, half.y, centre, angle);
        return add(shape);
    }

    b2Fixture* circle(float radius)
    {
        b2CircleShape shape;
        shape.m_p = centre;
        shape.m_radius = radius;
        return add(shape);
    }

    b2Fixture* polygon(std::vector<b2Vec2> corners)
    {
        for (b2Vec2& corner : corners)
            corner += centre;
        b2PolygonShape shape;
        shape.Set(corners.data(), static_cast<int>(corners.size()));
        return add(shape);
    }

    b2Fixture* ellipse(b2Vec2 half)
    {
        std::vector<b2Vec2> corners;
        // Uses as many corners as Box2D allows in one polygon, so the result is an approximation
        // that lies inside the true ellipse.
        for (int i = 0; i < b2_maxPolygonVertices; ++i) {
            const b2Rot direction(2 * kPi * i / b2_maxPolygonVertices);
            corners.emplace_back(direction.c * half.x, direction.s * half.y);
        }
        return polygon(corners);
    }

    b2Fixture* cog(b2Vec2 size)
    {
        // Three bars through the centre, 60 degrees apart, make six teeth. For size 1 x 1 each bar
        // is 0.2 wide and 1 long, and the hub has radius 0.35. Only the hub is returned, though
        // the body holds four new fixtures.
        for (int spoke = 0; spoke < 3; ++spoke)
            box({0.1f * size.x, size.y / 2}, spoke * kPi / 3);
        return circle(0.35f * size.x);
    }
};

} // namespace

std::string enumToString(PhysicsObject::Type type)
{
    // The names must stay in the order of the enum, because its value is the index.
    constexpr const char* kNames[] = {"PlayerCar", "PlayerCarPart", "Driver",   "Terrain",
                                      "Bridge",    "Collectible",   "Obstacle", "LethalObstacle"};
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(kNames) ? kNames[index] : "";
}

Shape PhysicsObject::parseShape(const std::string& name)
{
    return parseColliderShape(name);
}

void PhysicsObject::addCollision(Type a, Type b)
{
    // Both directions are entered, since by default Box2D lets two fixtures collide only if each
    // mask accepts the other's category. For Driver (2) and Terrain (3), the first gains bit 8 and
    // the second bit 4. Fixtures copy their mask when made, so later additions don't reach them.
    sCollisionMatrix[static_cast<int>(a)] |= categoryOf(b);
    sCollisionMatrix[static_cast<int>(b)] |= categoryOf(a);
}

b2FixtureDef PhysicsObject::fixtureDefinitionFor(Type type)
{
    b2FixtureDef definition;
    definition.filter.categoryBits = categoryOf(type);
    definition.filter.maskBits = maskOf(type);
    return definition;
}

b2AABB PhysicsObject::getFixtureAABB(const b2Fixture* fixture)
{
    const b2Shape* shape = fixture->GetShape();
    b2AABB whole;
    // Child 0 fills the box before anything is combined with it, as a new b2AABB holds no set
    // values. Chain shapes have one child for each edge.
    shape->ComputeAABB(&whole, fixture->GetBody()->GetTransform(), 0);
    for (int child = 1; child < shape->GetChildCount(); ++child) {
        b2AABB part;
        shape->ComputeAABB(&part, fixture->GetBody()->GetTransform(), child);
        whole.Combine(part);
    }
    return whole;
}

PhysicsObject::PhysicsObject(PhysicsSimulation* simulation, Type type, bool registerForSimulation)
    : simulation(simulation), type(type)
{
    if (registerForSimulation)
        simulation->registerPhysicsObject(this);
}

PhysicsObject::PhysicsObject(Type type) : type(type) {}

PhysicsObject::~PhysicsObject()
{
    // getBody gives null once the simulation has gone, which keeps the stale pointer from being
    // touched.
    if (getBody())
        body->GetUserData().pointer = 0;
    if (simulation)
        simulation->forget(this);
}

void PhysicsObject::setSimulation(PhysicsSimulation* value)
{
    simulation = value;
}

void PhysicsObject::destroy()
{
    if (simulation)
        simulation->destroy(this);
}

b2Body* PhysicsObject::createBody(bool dynamic, b2Vec2 position, float angle, float gravityScale, bool bullet)
{
    b2BodyDef definition;
    definition.type = dynamic ? b2_dynamicBody : b2_staticBody;
    // An unusable position falls back to the origin.
    definition.position = engine::isUsable(position) ? position : b2Vec2_zero;
    definition.angle = angle;
    definition.gravityScale = gravityScale;
    definition.bullet = bullet;
    body = simulation->getWorld()->CreateBody(&definition);
    receiveContactsOf(body);
    return body;
}

b2Fixture* PhysicsObject::createFixture(Shape shape, b2Vec2 size, float density, float restitution, uint16 category,
                                        uint16 mask, bool sensor, b2Vec2 offset)
{
    // The smaller side decides: 5 x 0.01 is refused, as 0.01 is below 0.02.
    if (!engine::isUsable(size) || std::min(size.x, size.y) < kSmallestSize) {
        reportContentError(Utils::makeString("Unusable collider size %g x %g.", size.x, size.y));
        return nullptr;
    }
    ShapeBuilder builder{*body, {}, offset};
    builder.definition.friction = 1;
    builder.definition.restitution = restitution;
    builder.definition.density = std::max(density, 0.0f);
    builder.definition.isSensor = sensor;
    builder.definition.filter.categoryBits = category;
    builder.definition.filter.maskBits = mask;

    const b2Vec2 half = 0.5f * size;
    switch (shape) {
    case Shape::Circle:
        // Equal sides give a true circle, so 3 x 3 has radius 1.5, while 3 x 2 becomes a polygon.
        return half.x == half.y ? builder.circle(half.x) : builder.ellipse(half);
    case Shape::Triangle:
        // The tip points along positive x: size 2 x 2 gives (-1, -1), (1, 0) and (-1, 1) before
        // the offset.
        return builder.polygon({-half, {half.x, 0}, {-half.x, half.y}});
    case Shape::Cog:
        return builder.cog(size);
    case Shape::Box:
        break;
    }
    return builder.box(half);
}

void PhysicsObject::destroyBody()
{
    if (getBody()) {
        // Cleared first, because DestroyBody reports the end of contacts while it runs, and this
        // object must not be found then.
        body->GetUserData().pointer = 0;
        simulation->getWorld()->DestroyBody(body);
    }
    // Also done without a simulation, when the pointer would otherwise stay behind.
    body = nullptr;
}

bool PhysicsObject::hasSubType(SubType subType) const
{
    return std::ranges::find(subTypes, subType) != subTypes.end();
}
