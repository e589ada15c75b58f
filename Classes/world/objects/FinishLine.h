#pragma once

#include "engine/Geometry.h"
#include "world/physics/PhysicsObject.h"

class KRPhysicsSprite;
class RaceLayer;
struct FinishLineDefinition;

// A vertical sensor under a gate. The gate is drawn in two halves, one behind the car and one in front of it.
class FinishLine : public PhysicsObject {
public:
    // A start line is an inactive one.
    FinishLine(b2Vec2 position, RaceLayer* layer, bool inactive);
    ~FinishLine() override;

    // Where the gate stands on the ground.
    engine::Vec2 getNodePosition() const { return nodePosition; }
    // How long before the step that saw it the car's front crossed the line, in seconds.
    float getOvershootTime() const { return overshootTime; }
    void deactivate() { body->SetEnabled(false); }

    void onCollision(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture, b2Contact* contact) override;

private:
    void addGate(RaceLayer& layer, const FinishLineDefinition& definition, engine::Vec2 foot);

    engine::Handle<KRPhysicsSprite> leftSprite;
    engine::Vec2 nodePosition;
    float overshootTime = 0;
};
