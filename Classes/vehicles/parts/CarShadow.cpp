/*
 * Draws a car's shadow as a textured strip that follows the ground. Each update casts rays down
 * along the car's width, closes gaps in the result and writes two vertices per sample; the higher
 * the car, the wider and fainter the strip. The look handed to the renderer is renewed only when
 * the strip or its alpha has changed.
 */
#include "vehicles/parts/CarShadow.h"

#include "content/vehicles/VehicleDefinition.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "vehicles/PlayerCar.h"
#include "world/RaceLayer.h"
#include "world/physics/PhysicsSimulation.h"

using namespace engine;

namespace {

constexpr float kRayLength = 1000;
constexpr float kRetryShift = 0.1f; // a ray can slip between two edges
constexpr float kDeepestStep = 5;
constexpr float kLift = 0.1f;
constexpr float kCentreZ = 0.2f;

} // namespace

CarShadow::CarShadow(PlayerCar* owner, Vec2 size)
    : car(owner), shadowSize(size), texture(textures().load(owner->getDefinition()->shadowTexture)),
      strip(std::vector<PlainVertex>(2 * Samples().size()), Mesh::Usage::Dynamic)
{
    scheduleUpdate();
}

float CarShadow::findGround(float x, float y, float retryEndX) const
{
    using Type = PhysicsObject::Type;
    const auto cast = [&](float fromX, float toX) {
        return car->getSimulation()->rayCastNearest({fromX, y + 1}, {toX, y - kRayLength},
                                                    PhysicsObject::categoryOf(Type::Terrain) |
                                                        PhysicsObject::categoryOf(Type::Bridge),
                                                    PhysicsObject::SubType::None, true);
    };
    // The second ray starts a little to the side and ends at retryEndX. If that equals x, the ray
    // slants back towards x; otherwise it can stay vertical, as for the car's centre.
    const RayCastHit hit = cast(x, x);
    return (hit.object ? hit : cast(x + kRetryShift, retryEndX)).point.y;
}

void CarShadow::closeGaps(Samples& samples)
{
    const float top = std::ranges::max(samples, {}, [](Vec2 sample) { return sample.y; }).y;
    // With heights 2, -10 and 3, the middle sample copies its left neighbour. The whole point is
    // copied, x included, so the strip ends at the edge instead of reaching over the gap.
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (top - samples[i].y > kDeepestStep)
            samples[i] = samples[i - 1];
    }
    // Fills a gap at the left end, which the first pass cannot: -10, 2, 3 becomes 2, 2, 3. The
    // highest sample is never replaced, so there is something to copy from.
    for (std::size_t i = samples.size() - 1; i-- > 0;) {
        if (top - samples[i].y > kDeepestStep)
            samples[i] = samples[i + 1];
    }
}

void CarShadow::update(float)
{
    if (!car->getSimulation() || (car->getRaceLayer() && car->getRaceLayer()->isRacePaused()))
        return;
    const b2Vec2 centre = car->getPhysicsPosition(true);
    // At 5 above the ground this is 0.5, for an alpha of 0.5 and 1.5 times the width. From 7.5
    // upwards both stay at their limits, 0.25 and 1.75.
    const float height = (centre.y - findGround(centre.x, centre.y, centre.x + kRetryShift)) * 0.1f;
    const float lastAlpha = std::exchange(alpha, std::clamp(1 - height, 0.25f, 1.0f));
    const float width = std::clamp(height + 1, 1.0f, 1.75f) * shadowSize.x;

    Samples samples;
    const auto shareOf = [&](std::size_t i) { return static_cast<float>(i) / static_cast<float>(samples.size() - 1); };
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float x = centre.x + (shareOf(i) - 0.5f) * width;
        samples[i] = {x, findGround(x, centre.y, x)};
    }
    closeGaps(samples);

    const std::span<PlainVertex> vertices = strip.vertices<PlainVertex>();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Vec2 point = samples[i] + Vec2(0, kLift);
        vertices[2 * i] = {{point, kCentreZ + shadowSize.y / 2}, {shareOf(i), 0}};
        vertices[2 * i + 1] = {{point, kCentreZ - shadowSize.y / 2}, {shareOf(i), 1}};
    }
    const Renderer::CustomLook stripLook = strip.uploadIfChanged();
    // The exchange stands to the left of the || so that it runs on every update; behind the alpha
    // test it would be skipped at times and uploadedStrip would go stale.
    if (std::exchange(uploadedStrip, stripLook) != stripLook || alpha != lastAlpha)
        look = Renderer::newCustomLook();
}

void CarShadow::draw(Renderer& renderer, const Mat4& transform, DrawFlags)
{
    // The callback captures this, so the shadow has to outlive the renderer's use of it.
    renderer.addCustom(
        Pass::Transparent3D, getGlobalZOrder(), transform, [this](const Mat4& placed) { onDraw(placed); }, look);
}

void CarShadow::onDraw(const Mat4& transform) const
{
    if (const Program* program = useProgram(kTintedTextureProgram, transform)) {
        program->setUniform("u_color", Vec4(1, 1, 1, alpha));
        strip.drawStrip(texture);
    }
}
