/*
 * Makes a quad behave and look like liquid. init finds the definition by sensor id, lets the base
 * build the body, and only then makes the splash and the meshes, which read the copied definition.
 * Contacts change the damping, speed and gravity of the other body and set off splashes, update
 * runs down the pause between splash sounds, and draw queues three strips in two passes.
 */
#include "world/areas/SensorAreaLiquid.h"

#include "content/graphics/LevelGfxDefinition.h"
#include "content/levels/LevelDefinition.h"
#include "core/audio/AudioManager.h"
#include "engine/io/Log.h"
#include "engine/physics/Box2DMath.h"
#include "engine/render/Gl.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "world/CameraMasks.h"
#include "world/RaceLayer.h"

using namespace engine;

namespace {

constexpr int kColumns = 10;
constexpr float kSplashSoundSeconds = 0.2f;
// Squared speeds, after the liquid has slowed the body.
constexpr float kBigSplashSpeed = 30;
// Compared with LengthSquared, so 4 stands for a speed of 2, and the 30 above for about 5.5.
constexpr float kSplashSpeed = 4;

// One long side of a strip. The shader lets the vertices on the surface wave.
struct Rail {
    Vec2 start, end;
    float z;
    // 1 along the surface and 0 along the lower side.
    float onSurface;
    float v;
};

// Adds a vertex of each rail in turn, as a triangle strip needs. Dividing by one less than the
// columns puts the last pair on the rails' ends: column 3 has t = 1/3, column 9 has t = 1.
Mesh stripBetween(const Rail& first, const Rail& second)
{
    std::vector<MarkedVertex> strip;
    for (int i = 0; i < kColumns; ++i) {
        const float t = static_cast<float>(i) / (kColumns - 1);
        for (const Rail& rail : {first, second})
            strip.push_back({{glm::mix(rail.start, rail.end, t), rail.z, rail.onSurface}, {t, rail.v}});
    }
    return Mesh(strip);
}

} // namespace

bool SensorAreaLiquid::init(RaceLayer* raceLayer, const AreaFixture& fixture, b2Vec2 offset)
{
    if (fixture.vertices.size() != 4) {
        log("error: Liquid area needs exactly 4 vertices");
        return false;
    }
    const auto& liquids = raceLayer->getLevelDefinition()->getGfxDefinition()->liquids;
    const auto found = liquids.find(fixture.sensorId);
    if (found == liquids.end()) {
        log("error: Liquid definition with id '%s' missing from level gfx definition", fixture.sensorId.c_str());
        return false;
    }
    // Comes after the lookups, so that an area without a definition never gets a body.
    if (!SensorArea::init(raceLayer, fixture, offset))
        return false;
    liquid = found->second;
    createSplash();
    createMeshes(edgesOf(fixture, offset, liquid.flipVertical));
    scheduleUpdate();
    return true;
}

void SensorAreaLiquid::createSplash()
{
    splash = liquid.splashParticles.empty() ? nullptr : ParticleSystem::create(liquid.splashParticles);
    if (!splash)
        return;
    // With no rate of its own, the emitter shows just what splashAt emits.
    splash->emitter.emissionRate = 0;
    splash->emitter.duration = -1;
    splash->setScale(kWorldUnitsPerPoint);
    addChild(splash);
}

void SensorAreaLiquid::createMeshes(const Edges& edges)
{
    // The surface is two strips that meet at z 0. With a thickness of 2 the near one runs from z 2
    // to 0 and the far one from -2 to 0, while v goes 1, 0.5, 0 from front to back. The front face
    // hangs at z 2.
    const auto surfaceRail = [&edges](float z, float v) { return Rail{edges.surfaceStart, edges.surfaceEnd, z, 1, v}; };
    const float reach = liquid.thickness;
    front = stripBetween(surfaceRail(reach, 1), {edges.lowerStart, edges.lowerEnd, reach, 0, 0});
    nearSurface = stripBetween(surfaceRail(reach, 1), surfaceRail(0, 0.5f));
    farSurface = stripBetween(surfaceRail(-reach, 0), surfaceRail(0, 0.5f));
    sideTexture = loadTiledTexture(liquid.sideTexture, Wrap::Repeat, Wrap::Mirror);
    surfaceTexture = loadTiledTexture(liquid.surfaceTexture, Wrap::Repeat, Wrap::Mirror);
}

void SensorAreaLiquid::beginContact(PhysicsObject*, b2Fixture*, b2Fixture* otherFixture)
{
    b2Body& entering = *otherFixture->GetBody();
    entering.SetLinearDamping(liquid.linearDrag);
    entering.SetAngularDamping(liquid.angularDrag);
    // Slowed before splashAt measures it: with a velocityMul of 0.5, a body at speed 6 counts as
    // 3, and its square, 9, gives the small splash and not the big one.
    entering.SetLinearVelocity(liquid.velocityMul * entering.GetLinearVelocity());
    // A lift of 0.25 leaves three quarters of the gravity, 1 leaves none, and more makes the body
    // rise.
    entering.SetGravityScale(1 - liquid.lift);
    if (splash)
        splashAt(entering);
}

void SensorAreaLiquid::splashAt(const b2Body& entering)
{
    const float speed = entering.GetLinearVelocity().LengthSquared();
    // The cooldown holds back the sound alone; particles come with every contact.
    if (splashCooldown <= 0 && speed > kSplashSpeed) {
        AudioManager::getInstance()->playEffect(speed > kBigSplashSpeed ? "splash_big" : "splash");
        splashCooldown = kSplashSoundSeconds;
    }
    splash->setPosition(toVec2(entering.GetPosition()));
    splash->emit(liquid.splashParticleCount);
}

void SensorAreaLiquid::endContact(PhysicsObject*, b2Fixture*, b2Fixture* otherFixture)
{
    b2Body& leaving = *otherFixture->GetBody();
    // These are Box2D's defaults, not values remembered from before the contact.
    leaving.SetGravityScale(1);
    leaving.SetLinearDamping(0);
    leaving.SetAngularDamping(0);
}

void SensorAreaLiquid::update(float dt)
{
    if (splashCooldown > 0)
        splashCooldown -= dt;
}

// False when there is no program, and the caller then skips its strips.
bool SensorAreaLiquid::useShader(const Mat4& transform) const
{
    Program* program = useProgram(liquid.shader, transform);
    if (program)
        program->setUniform("u_time", getLayer()->getRaceTime() * liquid.scrollSpeed);
    gl::setBlend(Blend::Straight);
    return program != nullptr;
}

void SensorAreaLiquid::draw(Renderer& renderer, const Mat4& transform, DrawFlags)
{
    renderer.addCustom(Pass::Opaque3D, getGlobalZOrder(), transform, [this](const Mat4& toWorld) {
        if (useShader(toWorld)) {
            farSurface.drawStrip(surfaceTexture);
            nearSurface.drawStrip(surfaceTexture);
        }
    });
    // The front goes into the transparent pass, to blend over what the opaque pass has drawn.
    renderer.addCustom(Pass::Transparent3D, getGlobalZOrder(), transform, [this](const Mat4& toWorld) {
        if (useShader(toWorld))
            front.drawStrip(sideTexture);
    });
}
