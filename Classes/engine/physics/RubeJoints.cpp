/*
 * Turns one joint entry of a scene into a Box2D joint. createJoint looks the entry's type up in a
 * table and hands the matching creator a JointSource, which bundles the entry with the world and
 * both bodies. The creator fills a Box2D definition from the JSON, clamping forces, lengths and
 * limits to ranges that make sense, and passes it to create(), which adds the bodies and makes the
 * joint. Stiffness is worked out from the bodies as they are at that moment, so their fixtures and
 * masses must be in place before.
 */
#include "engine/physics/RubeJoints.h"

#include <algorithm>

namespace engine::rube {
namespace {

// One joint of a scene while its definition is being filled.
struct JointSource {
    const Json& value;
    b2World& world;
    b2Body& bodyA;
    b2Body& bodyB;

    // A missing member or one that is no number gives 0 too, so -5 and an absent key read the
    // same.
    float nonNegative(const char* key) const { return std::max(number(value, key), 0.0f); }

    // Normalize returns the old length, which is 0 for a vector too short to have a direction. A
    // missing axis thus becomes the x axis, while (3, 4) becomes (0.6, 0.8).
    b2Vec2 axis() const
    {
        b2Vec2 direction = point(value, "localAxisA");
        return direction.Normalize() > 0 ? direction : b2Vec2(1, 0);
    }

    template <class Definition>
    Definition anchored() const
    {
        Definition definition;
        definition.localAnchorA = point(value, "anchorA");
        definition.localAnchorB = point(value, "anchorB");
        return definition;
    }

    // The limits come in as references because the definitions name them differently, lowerAngle
    // in one and lowerTranslation in another. The upper limit is raised to the lower one, so 2 and
    // -1 give 2 and 2 and the range is never reversed.
    template <class Definition>
    void readLimits(Definition& definition, float& lower, float& upper) const
    {
        definition.enableLimit = flag(value, "enableLimit");
        lower = number(value, "lowerLimit");
        upper = std::max(lower, number(value, "upperLimit"));
    }

    template <class Definition>
    void readMotor(Definition& definition) const
    {
        definition.enableMotor = flag(value, "enableMotor");
        definition.motorSpeed = number(value, "motorSpeed");
    }

    // Taken as the base type by reference, so the fields of the derived definition stay intact.
    // CreateJoint picks the joint class by the type that the definition's constructor set.
    b2Joint* create(b2JointDef& definition) const
    {
        definition.bodyA = &bodyA;
        definition.bodyB = &bodyB;
        definition.collideConnected = flag(value, "collideConnected");
        return world.CreateJoint(&definition);
    }
};

b2Joint* createRevolute(const JointSource& source)
{
    auto joint = source.anchored<b2RevoluteJointDef>();
    joint.referenceAngle = number(source.value, "refAngle");
    joint.maxMotorTorque = source.nonNegative("maxMotorTorque");
    source.readLimits(joint, joint.lowerAngle, joint.upperAngle);
    source.readMotor(joint);
    return source.create(joint);
}

b2Joint* createPrismatic(const JointSource& source)
{
    auto joint = source.anchored<b2PrismaticJointDef>();
    joint.localAxisA = source.axis();
    joint.referenceAngle = number(source.value, "refAngle");
    joint.maxMotorForce = source.nonNegative("maxMotorForce");
    source.readLimits(joint, joint.lowerTranslation, joint.upperTranslation);
    source.readMotor(joint);
    return source.create(joint);
}

b2Joint* createDistance(const JointSource& source)
{
    auto joint = source.anchored<b2DistanceJointDef>();
    joint.length = source.nonNegative("length");
    // With 2 Hz and a combined mass of 1 the stiffness is (2 * pi * 2)^2, about 158. A missing
    // frequency, or two bodies without mass, gives 0.
    b2LinearStiffness(joint.stiffness, joint.damping, source.nonNegative("frequency"),
                      source.nonNegative("dampingRatio"), &source.bodyA, &source.bodyB);
    // Without a spring it is a rod.
    if (joint.stiffness <= 0)
        joint.minLength = joint.maxLength = joint.length;
    return source.create(joint);
}

// A distance joint whose stiffness and minimum length keep their default of 0, so the bodies move
// freely until they are maxLength apart.
b2Joint* createRope(const JointSource& source)
{
    auto joint = source.anchored<b2DistanceJointDef>();
    joint.length = joint.maxLength = source.nonNegative("maxLength");
    return source.create(joint);
}

b2Joint* createWheel(const JointSource& source)
{
    auto joint = source.anchored<b2WheelJointDef>();
    joint.localAxisA = source.axis();
    joint.maxMotorTorque = source.nonNegative("maxMotorTorque");
    source.readLimits(joint, joint.lowerTranslation, joint.upperTranslation);
    source.readMotor(joint);
    // A frequency of 0 leaves the wheel without a spring, free to slide along the axis within its
    // limits.
    b2LinearStiffness(joint.stiffness, joint.damping, source.nonNegative("springFrequency"),
                      source.nonNegative("springDampingRatio"), &source.bodyA, &source.bodyB);
    return source.create(joint);
}

b2Joint* createWeld(const JointSource& source)
{
    auto joint = source.anchored<b2WeldJointDef>();
    joint.referenceAngle = number(source.value, "refAngle");
    // The angular form uses the bodies' rotational inertia, not their mass. With a stiffness of 0
    // the weld is rigid.
    b2AngularStiffness(joint.stiffness, joint.damping, source.nonNegative("frequency"),
                       source.nonNegative("dampingRatio"), &source.bodyA, &source.bodyB);
    return source.create(joint);
}

// Has no anchors of its own: "anchorA" holds the offset that the joint keeps between the bodies.
// The correction factor is held within 0 to 1, so 1.7 becomes 1.
b2Joint* createMotor(const JointSource& source)
{
    b2MotorJointDef joint;
    joint.linearOffset = point(source.value, "anchorA");
    joint.angularOffset = number(source.value, "refAngle");
    joint.maxForce = source.nonNegative("maxForce");
    joint.maxTorque = source.nonNegative("maxTorque");
    joint.correctionFactor = std::min(source.nonNegative("correctionFactor"), 1.0f);
    return source.create(joint);
}

b2Joint* createFriction(const JointSource& source)
{
    auto joint = source.anchored<b2FrictionJointDef>();
    joint.maxForce = source.nonNegative("maxForce");
    joint.maxTorque = source.nonNegative("maxTorque");
    return source.create(joint);
}

// A new joint type needs a creator above and a row here. Names are compared exactly, including
// case.
constexpr std::pair<std::string_view, b2Joint* (*)(const JointSource&)> kJointTypes[] = {
    {"revolute", createRevolute}, {"prismatic", createPrismatic}, {"distance", createDistance},
    {"rope", createRope},         {"wheel", createWheel},         {"weld", createWeld},
    {"motor", createMotor},       {"friction", createFriction},
};

} // namespace

b2Joint* createJoint(const Json& value, b2World& world, b2Body& bodyA, b2Body& bodyB)
{
    const std::string type = text(value, "type");
    for (const auto& [name, create] : kJointTypes) {
        if (name == type)
            return create({value, world, bodyA, bodyB});
    }
    return nullptr;
}

} // namespace engine::rube
