#pragma once

#include "engine/scene/ParticleSystem.h"

struct AttachmentDefinition;

// Steers a particle system that lives elsewhere in the scene, so that it emits from this node's parent and turns with
// it.
class AttachedParticleSystem : public engine::Node {
public:
    // The particle system is added to the parent given here. Null when its file cannot be loaded.
    static AttachedParticleSystem* create(engine::Node* parent, const AttachmentDefinition& definition);
    AttachedParticleSystem(engine::ParticleSystem* system, engine::Vec2 offsetPoints);
    ~AttachedParticleSystem() override;

    void update(float dt) override;

private:
    engine::Handle<engine::ParticleSystem> particles;
    engine::Vec2 offset;
    float baseAngle; // degrees
};
