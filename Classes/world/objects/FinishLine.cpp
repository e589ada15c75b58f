/*
 * Senses cars with a physics body and draws the gate in two sprites. The body comes first, because
 * the left half is tied to it, while the right half is a plain sprite at a fixed point. A touch
 * finishes the car once, and further touches can only lengthen the recorded overshoot.
 */
#include "world/objects/FinishLine.h"

#include "content/graphics/LevelGfxDefinition.h"
#include "content/levels/LevelDefinition.h"
#include "world/CameraMasks.h"
#include "world/RaceCar.h"
#include "world/RaceLayer.h"
#include "world/objects/UprightSensor.h"
#include "world/physics/KRPhysicsSprite.h"
#include "world/physics/PhysicsSimulation.h"

using namespace engine;

namespace {

constexpr float kRayReach = 1000;
constexpr int kFrontHalfZOrder = 11;

// Casts from the top down against terrain alone, and falls back on the layer's terrain height
// where the ray meets none.
float groundUnder(float x, RaceLayer& layer)
{
    const RayCastHit hit = layer.getSimulation()->rayCastNearest(
        {x, kRayReach}, {x, -kRayReach}, PhysicsObject::categoryOf(PhysicsObject::Type::Terrain),
        PhysicsObject::SubType::None, true);
    return hit.object ? hit.point.y : layer.getTerrainHeight(x);
}

// Side 0 is the picture's left half, side 1 its right.
void showHalf(Sprite& sprite, int side, const FinishLineDefinition& definition)
{
    const Size whole = sprite.getContentSize();
    sprite.setTextureRect({side * whole.width / 2, 0, whole.width / 2, whole.height});
    // Moves each half's anchor to the shared middle. For an anchor of 0.5 across, the left half
    // gets 1, its right edge, and the right half 0, its left edge, so that both meet at one point.
    sprite.setAnchorPoint(definition.anchor + Vec2(0.5f - side, 0));
    sprite.setScale(definition.scale * 0.5f / whole.width, definition.scale / whole.width);
    sprite.setCameraMask(kWorldCameraMask);
}

} // namespace

FinishLine::FinishLine(b2Vec2 position, RaceLayer* layer, bool inactive)
    : PhysicsObject(layer->getSimulation(), Type::Sensor, true)
{
    createUprightSensor(*this, position, 0);
    const FinishLineDefinition& definition = layer->getLevelDefinition()->getGfxDefinition()->finishLine;
    const Vec2 foot = Vec2(definition.offset) + Vec2(0, groundUnder(position.x, *layer));
    nodePosition = Vec2(position.x, position.y) + foot;
    addGate(*layer, definition, foot);
    // A disabled body makes no contacts, so a start line never gets as far as onCollision.
    if (inactive)
        deactivate();
}

FinishLine::~FinishLine()
{
    // The sprite belongs to the layer's scene as well and may outlive this object, so it must let
    // go of the body before that is destroyed.
    if (leftSprite)
        leftSprite->setB2Body(nullptr);
    destroyBody();
}

void FinishLine::addGate(RaceLayer& layer, const FinishLineDefinition& definition, Vec2 foot)
{
    leftSprite = KRPhysicsSprite::create(definition.texture, body);
    // Without its texture the line still works as a sensor, just with no gate to see.
    if (!leftSprite)
        return;
    showHalf(*leftSprite, 0, definition);
    leftSprite->setOffset(foot);
    leftSprite->syncPhysicsTransform(1);
    layer.addContent(leftSprite, definition.zOrder);

    Sprite* rightSprite = Sprite::create(definition.texture);
    showHalf(*rightSprite, 1, definition);
    rightSprite->setPosition(nodePosition);
    layer.addContent(rightSprite, kFrontHalfZOrder);
}

// The only active line stands at the level's full distance, so any touch is on the last lap.
void FinishLine::onCollision(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture, b2Contact*)
{
    auto* car = dynamic_cast<RaceCar*>(other);
    if (!car)
        return;
    if (!car->isFinished())
        car->finish();

    const float speed = otherFixture->GetBody()->GetLinearVelocity().x;
    const float pastLine = getFixtureAABB(otherFixture).upperBound.x - getFixtureAABB(own).lowerBound.x;
    // A car that stands or rolls back is left out, which also avoids dividing by zero. Being 0.5
    // past the line at speed 25 gives 0.02 seconds, and the largest value among the touching
    // fixtures is kept.
    if (speed > 0)
        overshootTime = std::max(overshootTime, pastLine / speed);
}
