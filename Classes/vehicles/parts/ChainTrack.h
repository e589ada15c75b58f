#pragma once

#include "engine/scene/Node.h"
#include "world/Mesh.h"
#include "world/physics/IPhysicsSyncNode.h"

class PhysicsSimulation;

// A tank's track: a textured strip around wheels that form a convex, counter-clockwise loop.
class ChainTrack : public engine::Node, public IPhysicsSyncNode {
public:
    static constexpr const char* kMinitankTexture = "textures/cars/minitank/default/default/car_minitank-chaintrack";
    static constexpr int kMinitankWheels = 5;

    // The wheels are siblings of the track. A ghost's track is not rebuilt by the simulation, but by its owner.
    static ChainTrack* create(std::vector<engine::Node*> wheelNodes, PhysicsSimulation* simulation, bool ghost,
                              const std::string& textureBase);
    ChainTrack(std::vector<engine::Node*> wheelNodes, PhysicsSimulation* simulation, bool ghost,
               const std::string& textureBase);
    ~ChainTrack() override;

    void addTrackMovement(float amount);
    void setChainWidth(float metres);
    void setWheelRadius(float metres);
    void updateVertices();
    const Mesh& getStrip() const { return strip; }

    void updatePreviousPosition() override {}
    void syncPhysicsTransform(float /*alpha*/) override { updateVertices(); }
    void draw(engine::Renderer& renderer, const engine::Mat4& transform, engine::DrawFlags flags) override;

private:
    void onDraw(const engine::Mat4& transform) const;

    std::vector<engine::Handle<engine::Node>> wheels;
    engine::Weak<PhysicsSimulation> simulation;
    engine::Handle<engine::Texture> texture;
    Mesh strip;
    engine::Renderer::CustomLook look = 0;
    float depth;
    float phase = 0; // of the texture, -1 to 1
    float chainWidth = 0.2f;
    float wheelRadius = 0.3f;
};
