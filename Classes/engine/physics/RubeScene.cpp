/*
 * Builds a parsed scene into a Box2D world and keeps lists of what was made. The constructor goes
 * through bodies, then joints, then images, since the latter two refer to bodies by their position
 * in the file; fixtures are made along with their body. The free functions turn JSON into Box2D
 * definitions and shapes and return null for a shape that Box2D could not take. The add methods
 * check the numbers first, and either record the new piece with its name and properties or pass
 * the reason to reject(), after which the rest of the scene still loads.
 */
#include "engine/physics/RubeScene.h"

#include "engine/physics/Box2DMath.h"
#include "engine/physics/RubeJoints.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
namespace {

using namespace rube;

constexpr const char* kUnusableNumber = "a number is out of range";

b2BodyDef readBodyDefinition(const Json& value)
{
    b2BodyDef body;
    // Held within the enum's range before the cast: 0 is static, 1 kinematic and 2 dynamic, so 7
    // becomes dynamic and a missing type static.
    body.type = static_cast<b2BodyType>(std::clamp<int>(integer(value, "type"), b2_staticBody, b2_dynamicBody));
    body.position = point(value, "position");
    body.angle = number(value, "angle");
    body.linearVelocity = point(value, "linearVelocity");
    body.angularVelocity = number(value, "angularVelocity");
    // Box2D asserts that damping is not negative.
    body.linearDamping = std::max(number(value, "linearDamping"), 0.0f);
    body.angularDamping = std::max(number(value, "angularDamping"), 0.0f);
    body.gravityScale = number(value, "gravityScale", 1);
    body.allowSleep = flag(value, "allowSleep", true);
    body.awake = flag(value, "awake", true);
    body.fixedRotation = flag(value, "fixedRotation");
    body.bullet = flag(value, "bullet");
    body.enabled = flag(value, "active", true);
    return body;
}

// A scene may override the mass that the fixtures give. The inertia is about the body's origin.
void applyMass(const Json& value, b2Body& body)
{
    b2MassData mass{number(value, "massData-mass"), point(value, "massData-center"), number(value, "massData-I")};
    if (mass.mass <= 0)
        return;
    // Box2D subtracts this product to get the inertia about the centre of mass and asserts that
    // something is left. With mass 2 and centre (1, 0) the product is 2: an inertia of 3 leaves 1,
    // but 2 or less is replaced by 0, which Box2D takes as no inertia given.
    if (mass.I <= mass.mass * b2Dot(mass.center, mass.center))
        mass.I = 0;
    body.SetMassData(&mass);
}

b2FixtureDef readFixtureDefinition(const Json& value)
{
    b2FixtureDef fixture;
    fixture.density = std::max(number(value, "density"), 0.0f);
    fixture.friction = std::max(number(value, "friction"), 0.0f);
    fixture.restitution = number(value, "restitution");
    fixture.isSensor = flag(value, "sensor");
    // The casts keep the low 16 bits, so a mask written as -1 becomes 0xffff and collides with
    // every category.
    fixture.filter.categoryBits = static_cast<uint16>(integer(value, "filter-categoryBits", 1));
    fixture.filter.maskBits = static_cast<uint16>(integer(value, "filter-maskBits", 0xffff));
    fixture.filter.groupIndex = static_cast<int16>(integer(value, "filter-groupIndex"));
    return fixture;
}

// Box2D finds a body's inertia as a difference, and aborts when a small shape far from the origin rounds it to 0.
bool keepsItsInertia(const b2Shape& shape)
{
    constexpr float kSmallestShare = 1e-5f;
    b2MassData mass;
    // Density 1 will do, as it cancels out of the comparison. A circle of radius 0.1 at distance
    // 10 has a share of 0.005 / 100.005, about 5e-5, and passes; at distance 100 the share is
    // about 5e-7 and it is refused.
    shape.ComputeMass(&mass, 1);
    return mass.I - mass.mass * b2Dot(mass.center, mass.center) > kSmallestShare * mass.I;
}

// The definition is a copy, so setting its shape leaves the caller's alone. CreateFixture clones
// the shape, which may therefore be a local of the caller. The inertia matters only where the
// fixture adds mass, that is on a dynamic body with a density.
b2Fixture* addSolid(b2Body& body, b2FixtureDef definition, const b2Shape& shape)
{
    definition.shape = &shape;
    const bool isWeighed = body.GetType() == b2_dynamicBody && definition.density > 0;
    return isWeighed && !keepsItsInertia(shape) ? nullptr : body.CreateFixture(&definition);
}

b2Fixture* addCircle(b2Body& body, const b2FixtureDef& definition, const Json& value)
{
    b2CircleShape circle;
    circle.m_p = point(value, "center");
    circle.m_radius = number(value, "radius");
    // A missing radius reads as 0 and is refused here too.
    return circle.m_radius >= b2_linearSlop ? addSolid(body, definition, circle) : nullptr;
}

b2Fixture* addPolygon(b2Body& body, const b2FixtureDef& definition, const std::vector<b2Vec2>& corners)
{
    // Two corners enclose no area but still make an edge. Other counts must pass isUsablePolygon
    // first, because Set asserts on corners it cannot use.
    if (corners.size() == 2)
        return addEdge(body, definition, corners[0], corners[1]);
    if (!isUsablePolygon(corners))
        return nullptr;
    b2PolygonShape polygon;
    polygon.Set(corners.data(), static_cast<int>(corners.size()));
    return addSolid(body, definition, polygon);
}

// As two-sided edges, because Box2D's own chains collide on one side only. Gives the first of them.
b2Fixture* addChain(b2Body& body, const b2FixtureDef& definition, std::vector<b2Vec2> corners, bool closed)
{
    // Corners A, B, C become A, B, C, A and give the edges AB, BC and CA. Closing just two corners
    // would lay the same edge twice.
    if (closed && corners.size() > 2)
        corners.push_back(corners.front());
    b2Fixture* first = nullptr;
    // Starts at the second corner, so an empty list or a single corner makes no edge and the
    // result stays null.
    for (std::size_t i = 1; i < corners.size(); ++i) {
        b2Fixture* edge = addEdge(body, definition, corners[i - 1], corners[i]);
        first = first ? first : edge;
    }
    return first;
}

// The first key found in this order decides the shape. An entry with none of them ends as a chain
// without corners, hence as null.
b2Fixture* addShape(b2Body& body, const Json& value)
{
    const b2FixtureDef definition = readFixtureDefinition(value);
    if (value.contains("circle"))
        return addCircle(body, definition, value["circle"]);
    if (value.contains("polygon"))
        return addPolygon(body, definition, points(value["polygon"], "vertices"));
    if (value.contains("edge"))
        return addEdge(body, definition, point(value["edge"], "vertex1"), point(value["edge"], "vertex2"));
    const bool closed = value.contains("loop");
    return addChain(body, definition, points(member(value, closed ? "loop" : "chain"), "vertices"), closed);
}

} // namespace

// Must not run during a world step, for instance from a contact callback, since Box2D refuses new
// bodies then.
RubeScene::RubeScene(const Json& scene, b2World& world, const Options& options)
{
    // A refused body still takes its place as null, so later indices hold: if the second of three
    // fails, index 2 still means the third, although the list of bodies has only two items.
    for (const Json& body : list(scene, "body"))
        bodiesByFileIndex.push_back(addBody(body, world, options));
    for (const Json& joint : list(scene, "joint"))
        addJoint(joint, world);
    for (const Json& image : list(scene, "image"))
        addImage(image, options.keepUnboundImages);
}

b2Body* RubeScene::addBody(const Json& value, b2World& world, const Options& options)
{
    b2BodyDef definition = readBodyDefinition(value);
    definition.position += options.offset;
    definition.userData.pointer = options.bodyUserData;
    // The position is tested again because the offset may push a usable one out of range. The test
    // of the entry includes its fixtures, so one bad vertex leaves out the whole body.
    if (!hasUsableNumbers(value) || !isUsable(definition.position)) {
        reject("body", value, kUnusableNumber);
        return nullptr;
    }
    b2Body* body = world.CreateBody(&definition);
    bodies.push_back({body, text(value, "name"), CustomProperties(value)});
    for (const Json& fixture : list(value, "fixture"))
        addFixture(fixture, *body);
    // Has to follow the fixtures, as each one with a density makes Box2D compute the mass anew. It
    // has to precede the joints, whose stiffness depends on it.
    applyMass(value, *body);
    return body;
}

void RubeScene::addFixture(const Json& value, b2Body& body)
{
    if (b2Fixture* fixture = addShape(body, value))
        fixtures.push_back({fixture, text(value, "name"), CustomProperties(value)});
    else
        reject("fixture", value, "its shape is missing or degenerate");
}

// A missing index reads as -1 and finds no body. A joint from a body to itself is refused because
// Box2D asserts that the two differ. Creation comes last, after all checks.
void RubeScene::addJoint(const Json& value, b2World& world)
{
    b2Body* bodyA = bodyAt(integer(value, "bodyA", -1));
    b2Body* bodyB = bodyAt(integer(value, "bodyB", -1));
    if (!bodyA || !bodyB || bodyA == bodyB)
        reject("joint", value, "it does not name two bodies");
    else if (!hasUsableNumbers(value))
        reject("joint", value, kUnusableNumber);
    else if (b2Joint* joint = createJoint(value, world, *bodyA, *bodyB))
        joints.push_back({joint, text(value, "name"), CustomProperties(value)});
    else
        reject("joint", value, "its type '" + text(value, "type") + "' is unknown");
}

// An index of 0 or more without a body is an error. A negative one means a free picture, which is
// kept or dropped by the option, without an error when dropped.
void RubeScene::addImage(const Json& value, bool keepUnbound)
{
    const std::optional<rube::Image> image = readImage(value);
    b2Body* body = image ? bodyAt(image->bodyIndex) : nullptr;
    if (!image)
        reject("image", value, kUnusableNumber);
    else if (!body && image->bodyIndex >= 0)
        reject("image", value, "its body does not exist");
    else if (body || keepUnbound)
        images.push_back({*image, body});
}

// Null means either an index outside the list or a body that was left out; callers treat both
// alike.
b2Body* RubeScene::bodyAt(int fileIndex) const
{
    return fileIndex >= 0 && fileIndex < std::ssize(bodiesByFileIndex) ? bodiesByFileIndex[fileIndex] : nullptr;
}

void RubeScene::reject(const char* kind, const Json& value, const std::string& reason)
{
    errors.push_back(std::string(kind) + " '" + text(value, "name") + "' is left out: " + reason);
}

} // namespace engine
