#pragma once

#include "engine/render/DrawState.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// What a particle file holds. Each "variance" spreads its value evenly by that much to either side. Lengths are in
// the system's own space, angles in counter-clockwise degrees, times in seconds.
struct EmitterSettings {
    int maxParticles = 0;
    float duration = -1;    // of the emission; negative is endless
    float emissionRate = 0; // particles a second
    float life = 1, lifeVariance = 0;
    Vec2 sourcePosition, sourceVariance;
    float angle = 90, angleVariance = 0;
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float drag = 0; // fraction of the speed lost a second
    float startSize = 16, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0; // negative keeps the start size
    float startSpin = 0, startSpinVariance = 0;
    float endSpin = 0, endSpinVariance = 0;
    ColorF startColor, startColorVariance{0, 0, 0, 0};
    ColorF endColor, endColorVariance{0, 0, 0, 0};
    Blend blend = Blend::Normal;
    // Emitted particles move with the node. Otherwise they stay where they are in the world.
    bool followsNode = false;
};

// Emits textured squares while it is in a running scene.
class ParticleSystem : public Node {
public:
    // From a .plist particle file; null when it or its picture is missing.
    static ParticleSystem* create(const std::string& file) { return makeAndInit<ParticleSystem>(file); }
    bool init(const std::string& file);

    // May be changed at any time; particles under way keep what they started with.
    EmitterSettings emitter;

    // At once, whatever the rate, as far as there is room.
    void emit(int count);
    // Emits no more; the particles live out their time.
    void stop() { active = false; }
    bool isActive() const { return active; }
    int getParticleCount() const { return static_cast<int>(particles.size()); }
    // The node leaves its parent when the emission is over and the last particle has gone.
    void setRemoveWhenFinished(bool value) { removeWhenFinished = value; }
    void setFrame(SpriteFrame* frame);

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Mat4& transform, DrawFlags flags) override;

protected:
    // What draw() does, in a pass of the subclass's choice.
    void drawInPass(Renderer& renderer, const Mat4& transform, Pass pass);

private:
    struct Particle {
        Vec2 birthplace; // the node's origin in the world when it was emitted
        Vec2 position, velocity;
        float age, life;
        float startSize, endSize, startSpin, endSpin;
        Vec4 startColor, endColor;
    };

    Particle newParticle(Vec2 birthplace) const;

    TextureRegion region;
    std::vector<Particle> particles;
    std::vector<Quad> quads;
    float elapsed = 0;
    float owedParticles = 0;
    bool active = true;
    bool removeWhenFinished = false;
};

} // namespace engine
