#pragma once

#include "world/physics/KRPhysicsSprite.h"
#include "world/physics/PhysicsObject.h"

class RaceLayer;
struct ObjectDefinition;

// A dynamic object with a sprite of its own, which can turn towards a target angle. Angles are radians.
class SpriteObject : public PhysicsObject {
public:
    enum class Turning { FaceTravel, TowardsTarget, None };
    struct Placement {
        b2Vec2 position{0, 0};
        float angle = 0;
        int zOrder = 0;
        bool flipped = false;
    };

    // A weightless ball.
    SpriteObject(RaceLayer* layer, Type type, const Placement& placement, const std::string& spriteName, b2Vec2 size);
    SpriteObject(RaceLayer* layer, Type type, const Placement& placement, const ObjectDefinition& definition,
                 float scale);
    ~SpriteObject() override;

    void onSimulate(double dt) override;

    void setTurning(Turning mode, float factor = 1);
    // While enabled, the sprite is mirrored whenever the object points left, so that it is never upside down.
    void setRotation(float angle);
    float getRotation() const { return body->GetAngle(); }
    // As drawn, in clockwise degrees.
    float getSpriteRotation() const;
    void setTargetRotation(b2Vec2 direction);
    void flip(bool flipped);
    // Where a fraction of the sprite's size lies in the world.
    b2Vec2 getOffset(b2Vec2 fraction) const;
    // As a fraction of the sprite's size.
    void setColliderOffset(engine::Vec2 fraction);
    void playAnimation(const std::string& name);
    void switchSprite(const std::string& name);
    // Blank when the picture is missing or comes from an animation.
    KRPhysicsSprite* getSprite() const { return sprite; }

private:
    void createSprite(const std::string& name);
    void createSpriteWithAdditionalSprites(const ObjectDefinition& definition);
    void addSprite(RaceLayer& layer, const Placement& placement, b2Vec2 size);

    engine::Handle<KRPhysicsSprite> sprite;
    Turning turning = Turning::None;
    float turningFactor = 1;
    bool flippingEnabled = true;
    float targetRotation = 0;
    bool flippedAtRest = false;
};
