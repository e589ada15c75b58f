/*
 * Draws a suspension over the one that Box2D simulates. Setup reads the bodies, the two spring
 * pictures and the turbo's level; from then on the step turns both bars towards their wheels and
 * squashes the springs by the travel of the wheel joints. The exhaust's effects follow its body
 * until that body breaks off.
 */
#include "vehicles/variants/PlayerCarMonster.h"

#include "content/vehicles/VehicleDefinition.h"
#include "engine/physics/Box2DMath.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/Sprite.h"
#include "progress/PlayerInfo.h"
#include "vehicles/parts/CarEffects.h"
#include "vehicles/parts/CarScene.h"

using namespace engine;

void PlayerCarMonster::setCarParts(CarScene& scene)
{
    readStandardParts(scene);
    leftBar = scene.body("leftBar");
    rightBar = scene.body("rightBar");
    readSuspensionSprites(scene);
    exhaust = scene.body("exhaust");
    readDriverJoints(scene);
    useSharedMotor(1, 1);
    addBendDetachablePart(scene, "exhaust", "exhaustJoint", -1.2f, 1.2f);
    setPowerDistribution(0.75f);
    // Without this upgrade the level stays 0, and the gauge still gets 5/24 of the usual pressure.
    if (const UpgradeStatus* turbo = PlayerInfo::instance->getUpgradeStatus(vehicleId, "monster_turbo"))
        turboLevel = turbo->level();
}

// Unless exactly two parts use the picture, both pointers stay null, which stretchSpring allows
// for.
void PlayerCarMonster::readSuspensionSprites(const CarScene& scene)
{
    std::vector<CarPartInfo*> springs = getCarPartsBySpriteName("suspension");
    if (springs.size() != 2) {
        scene.reportMissing("pair of images", "suspension");
        return;
    }
    // Both parts share one picture name, so only their place tells them apart: the smaller x is
    // the rear.
    std::ranges::sort(springs, {}, &CarPartInfo::centerX);
    for (const CarPartInfo* spring : springs) {
        // Anchored at its top edge, the picture keeps that end in place while its height changes.
        spring->sprite->setAnchorPoint({0.5f, 1});
        spring->sprite->setLocalZOrder(-1);
    }
    rearSuspensionSprite = springs[0]->sprite;
    frontSuspensionSprite = springs[1]->sprite;
    suspensionScale = rearSuspensionSprite->getScaleY();
}

float PlayerCarMonster::getTurboPressure() const
{
    // Level 1 gives (1 + 5) / 24, a quarter of the pressure. Level 19 would give all of it.
    return (static_cast<float>(turboLevel) + 5) / 24 * PlayerCar::getTurboPressure();
}

void PlayerCarMonster::step(float dt)
{
    poseBar(*leftBar, {-0.372f, -0.918f}, *rearWheel, -1);
    poseBar(*rightBar, {0.028f, -0.918f}, *frontWheel, 1);
    updateTurbo(dt);
    chassis->SetAngularDamping(2);
    stretchSpring(rearSuspensionSprite, *rearSpring);
    stretchSpring(frontSuspensionSprite, *frontSpring);
    if (exhaust)
        effects->setExhaustOffset(toVec2(chassis->GetLocalPoint(exhaust->GetWorldPoint({-0.2f, 0.05f}))));
    stepRace(dt);
}

// The bar's x axis points towards the wheel for 1, and away from it for -1.
void PlayerCarMonster::poseBar(b2Body& bar, b2Vec2 chassisPoint, const b2Body& wheel, float towardsWheel) const
{
    const b2Vec2 pivot = chassis->GetWorldPoint(chassisPoint);
    const b2Vec2 line = towardsWheel * (wheel.GetWorldCenter() - pivot);
    // Measured from the chassis, the angle has no jump for the drawing to swing through.
    const b2Vec2 local = chassis->GetLocalVector(line);
    bar.SetTransform(pivot, chassis->GetAngle() + std::atan2(local.y, local.x));
}

void PlayerCarMonster::stretchSpring(Node* sprite, const b2WheelJoint& spring) const
{
    // A translation of 0.25 leaves three quarters of the height. A negative one counts as 0, so
    // the picture never grows past its first scale.
    if (sprite)
        sprite->setScaleY(suspensionScale * (1 - std::max(spring.GetJointTranslation(), 0.0f)));
}

void PlayerCarMonster::partDetached(const std::string&)
{
    // Once this is null, the step no longer overwrites the offset that the next line restores.
    exhaust = nullptr;
    effects->setExhaustOffset(definition->exhaust.offset);
}
