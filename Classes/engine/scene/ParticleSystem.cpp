/*
 * Simulates particles on the CPU and draws each as a textured quad. init() fills the settings and
 * the picture from a file, and onEnter() schedules update(), which moves the particles, drops the
 * expired ones and then emits what the rate owes. Positions are kept relative to the birthplace in
 * the node's own space, and drawInPass() makes up for the node's movement since then. It also
 * works out size, spin and colour from the age, so update() doesn't touch them.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/Random.h"
#include "engine/io/Files.h"
#include "engine/io/PropertyList.h"
#include "engine/render/Renderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
namespace {

using nlohmann::json;

// Bounds both the particle count read from a file and the backlog in update().
constexpr float kMostParticles = 4096;

// These tables pair a file key with the field it fills, so a further setting of the same type
// needs only a field and a row.
constexpr std::pair<const char*, float EmitterSettings::*> kNumbers[] = {
    {"duration", &EmitterSettings::duration},   {"emissionRate", &EmitterSettings::emissionRate},
    {"life", &EmitterSettings::life},           {"lifeVariance", &EmitterSettings::lifeVariance},
    {"angle", &EmitterSettings::angle},         {"angleVariance", &EmitterSettings::angleVariance},
    {"speed", &EmitterSettings::speed},         {"speedVariance", &EmitterSettings::speedVariance},
    {"startSize", &EmitterSettings::startSize}, {"startSizeVariance", &EmitterSettings::startSizeVariance},
    {"endSize", &EmitterSettings::endSize},     {"endSizeVariance", &EmitterSettings::endSizeVariance},
    {"startSpin", &EmitterSettings::startSpin}, {"startSpinVariance", &EmitterSettings::startSpinVariance},
    {"endSpin", &EmitterSettings::endSpin},     {"endSpinVariance", &EmitterSettings::endSpinVariance},
    {"drag", &EmitterSettings::drag},
};
constexpr std::pair<const char*, Vec2 EmitterSettings::*> kVectors[] = {
    {"sourcePosition", &EmitterSettings::sourcePosition},
    {"sourceVariance", &EmitterSettings::sourceVariance},
    {"gravity", &EmitterSettings::gravity},
};
constexpr std::pair<const char*, ColorF EmitterSettings::*> kColors[] = {
    {"startColor", &EmitterSettings::startColor},
    {"startColorVariance", &EmitterSettings::startColorVariance},
    {"endColor", &EmitterSettings::endColor},
    {"endColorVariance", &EmitterSettings::endColorVariance},
};

// Throws a JSON exception when maxParticles is absent or a value has the wrong type; init()
// catches it.
EmitterSettings readSettings(const json& source)
{
    EmitterSettings settings;
    // Clamping happens on the float, before the cast, so a huge number becomes 4096 instead of
    // overflowing the int.
    settings.maxParticles = static_cast<int>(std::clamp(source.at("maxParticles").get<float>(), 0.0f, kMostParticles));
    for (const auto& [key, member] : kNumbers)
        settings.*member = source.value(key, settings.*member);
    for (const auto& [key, member] : kVectors) {
        // A missing pair reads as zeros, while missing numbers and colours keep the field's
        // default.
        const auto pair = source.value(key, std::array<float, 2>());
        settings.*member = {pair[0], pair[1]};
    }
    for (const auto& [key, member] : kColors) {
        ColorF& color = settings.*member;
        const auto parts = source.value(key, std::array{color.r, color.g, color.b, color.a});
        color = {parts[0], parts[1], parts[2], parts[3]};
    }
    // Without a given rate, as many are emitted as expire, which keeps the system about full: 100
    // particles that live 2 seconds make 50 a second.
    if (!source.contains("emissionRate") && settings.life > 0)
        settings.emissionRate = settings.maxParticles / settings.life;
    settings.blend = source.value("additive", false) ? Blend::Additive : Blend::Normal;
    settings.followsNode = source.value("followsNode", false);
    return settings;
}

float varied(float value, float variance)
{
    return variance == 0 ? value : value + randomBetween(-variance, variance);
}

Vec4 varied(ColorF color, ColorF variance)
{
    return {varied(color.r, variance.r), varied(color.g, variance.g), varied(color.b, variance.b),
            varied(color.a, variance.a)};
}

} // namespace

bool ParticleSystem::init(const std::string& file)
{
    try {
        const json source = readPropertyList(file);
        // If readSettings() throws, emitter keeps its defaults with room for no particles. If only
        // the image key is missing, the settings are already in place.
        emitter = readSettings(source);
        setFrame(spriteFrames().findOrLoad(source.at("image")));
    } catch (const json::exception&) {
        files().noteMissingAsset(file);
    }
    particles.reserve(emitter.maxParticles);
    quads.reserve(emitter.maxParticles);
    return region.texture != nullptr;
}

// With a null frame the particles go on moving, but nothing is drawn.
void ParticleSystem::setFrame(SpriteFrame* frame)
{
    region = frame ? frame->region : TextureRegion();
}

void ParticleSystem::emit(int count)
{
    // With 95 of 100 particles alive, a request for 10 yields 5. The room can be negative after
    // maxParticles was lowered, which the next check covers.
    count = std::min(count, emitter.maxParticles - getParticleCount());
    if (count <= 0)
        return;
    const Vec2 birthplace = convertToWorldSpace({});
    for (int i = 0; i < count; ++i)
        particles.push_back(newParticle(birthplace));
}

ParticleSystem::Particle ParticleSystem::newParticle(Vec2 birthplace) const
{
    const EmitterSettings& e = emitter;
    const float startSize = std::max(varied(e.startSize, e.startSizeVariance), 0.0f);
    const float speed = varied(e.speed, e.speedVariance);
    // Life stays above zero because drawing divides by it. A negative end size takes over this
    // particle's own varied start size, so it neither grows nor shrinks.
    return {
        .birthplace = birthplace,
        .position = {varied(e.sourcePosition.x, e.sourceVariance.x), varied(e.sourcePosition.y, e.sourceVariance.y)},
        .velocity = rotated({speed, 0}, glm::radians(varied(e.angle, e.angleVariance))),
        .age = 0,
        .life = std::max(varied(e.life, e.lifeVariance), 1e-3f),
        .startSize = startSize,
        .endSize = e.endSize < 0 ? startSize : std::max(varied(e.endSize, e.endSizeVariance), 0.0f),
        .startSpin = varied(e.startSpin, e.startSpinVariance),
        .endSpin = varied(e.endSpin, e.endSpinVariance),
        .startColor = varied(e.startColor, e.startColorVariance),
        .endColor = varied(e.endColor, e.endColorVariance)};
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // After whatever moves the emitter.
    scheduleUpdate(1);
}

void ParticleSystem::update(float dt)
{
    for (Particle& particle : particles) {
        particle.age += dt;
        // The cap keeps a long frame from reversing the motion: a drag of 2 takes 20 percent in
        // 0.1 seconds, but over a whole second it takes all of the old speed, not twice that.
        particle.velocity += emitter.gravity * dt - particle.velocity * std::min(emitter.drag * dt, 1.0f);
        particle.position += particle.velocity * dt;
    }
    // Expired particles go before the emission, so that their places are free for new ones.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.life; });

    if (active && emitter.emissionRate > 0) {
        // Fractions carry over between frames: 50 a second at 60 frames owes 0.83, which emits
        // none, then 1.67, which emits one and leaves 0.67. Due particles that find no room are
        // forgotten.
        owedParticles = std::min(owedParticles + emitter.emissionRate * dt, kMostParticles);
        const int due = static_cast<int>(owedParticles);
        owedParticles -= due;
        emit(due);
    }
    elapsed += dt;
    // This comes after the emission, so the frame in which the duration runs out still emits. Once
    // false, active stays false here.
    active = active && (emitter.duration < 0 || elapsed < emitter.duration);
    // Leaving the parent may release this node, so it has to be the last step.
    if (removeWhenFinished && !active && particles.empty())
        removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const Mat4& transform, DrawFlags flags)
{
    drawInPass(renderer, transform, passFor(flags));
}

void ParticleSystem::drawInPass(Renderer& renderer, const Mat4& transform, Pass pass)
{
    if (particles.empty() || !region.texture)
        return;
    // A square of side 1 around the origin, whose corners then serve as factors for each
    // particle's edges.
    const Quad unitQuad = region.quadIn({-0.5f, -0.5f, 1, 1});
    const Mat4 toWorld = getNodeToWorldTransform();
    const glm::mat2 fromWorld = glm::inverse(glm::mat2(toWorld));
    quads.clear();
    for (const Particle& particle : particles) {
        const float t = particle.age / particle.life;
        // The way from the node's present origin back to the birthplace, in node space. For an
        // unscaled, unrotated node that went from x = 100 to 130 it is -30, which cancels the
        // movement once the transform is applied.
        const Vec2 leftBehind = emitter.followsNode ? Vec2() : fromWorld * (particle.birthplace - Vec2(toWorld[3]));
        // The square's horizontal edge, with its length and turn; the vertical edge is the same
        // vector turned by a quarter, (-side.y, side.x).
        const Vec2 side = rotated({glm::mix(particle.startSize, particle.endSize, t), 0},
                                  glm::radians(glm::mix(particle.startSpin, particle.endSpin, t)));
        const Vec4 tint = glm::mix(particle.startColor, particle.endColor, t);
        const Color4 vertexColor = premultiplied(toColor4({tint.r, tint.g, tint.b, tint.a}) * getDrawColor());
        for (Vertex& vertex : quads.emplace_back(unitQuad)) {
            const Vec2 corner = side * vertex.position.x + Vec2(-side.y, side.x) * vertex.position.y;
            vertex = {Vec3(particle.position + leftBehind + corner, 0), vertexColor, vertex.uv};
        }
    }
    renderer.addQuads({region.texture, nullptr, emitter.blend, pass, getGlobalZOrder()}, quads, transform);
}

} // namespace engine
