/*
 * Each frame carries the position and turn of this node's parent over to an emitter that hangs
 * elsewhere. create adds only the particle system to the scene: the caller must add the returned
 * node to the one to be followed, as update reads its parent.
 */
#include "world/objects/AttachedParticleSystem.h"

#include "content/objects/AttachmentDefinition.h"
#include "engine/physics/Box2DMath.h"
#include "world/CameraMasks.h"

using namespace engine;

AttachedParticleSystem* AttachedParticleSystem::create(Node* parent, const AttachmentDefinition& definition)
{
    constexpr int kZOrder = 9;
    ParticleSystem* system = ParticleSystem::create(definition.source);
    if (!system)
        return nullptr;
    system->setScale(definition.scale * kWorldUnitsPerPoint);
    parent->addChild(system, kZOrder);
    return make<AttachedParticleSystem>(system, definition.offset);
}

AttachedParticleSystem::AttachedParticleSystem(ParticleSystem* system, Vec2 offsetPoints)
    : particles(system), offset(offsetPoints), baseAngle(system->emitter.angle)
{
    scheduleUpdate();
}

// Not at once: this may run while the particles' parent is itself being taken apart.
AttachedParticleSystem::~AttachedParticleSystem()
{
    // Captures the particle system and not this node, which is gone when the call runs.
    particles->scheduleOnce("release", 0, [system = particles.get()] { system->removeFromParent(); });
}

void AttachedParticleSystem::update(float dt)
{
    const Mat4 toWorld = getParent()->getNodeToWorldTransform();
    const Vec2 source = transformPoint(toWorld, getParent()->getAnchorPointInPoints() + offset);
    particles->emitter.sourcePosition = particles->convertToNodeSpace(source);
    // Adds to the angle first loaded, since adding to the current one would pile up turns frame by
    // frame.
    particles->emitter.angle = baseAngle + std::atan2(toWorld[0].y, toWorld[0].x) * kDegreesPerRadian;
    Node::update(dt);
}
