#pragma once

#include "engine/scene/ParticleSystem.h"

// Particles that take their place among the other things of the world by depth.
class DepthParticleSystem : public engine::ParticleSystem {
public:
    static DepthParticleSystem* create(const std::string& file)
    {
        return engine::makeAndInit<DepthParticleSystem>(file);
    }

    void draw(engine::Renderer& renderer, const engine::Mat4& transform, engine::DrawFlags /*flags*/) override
    {
        drawInPass(renderer, transform, engine::Pass::Transparent3D);
    }
};
