#pragma once

#include "core/KREvent.h"
#include "engine/scene/Sprite.h"
#include "world/physics/KRPhysicsNode.h"

#include <vector>

class RaceLayer;
struct CollectibleDefinition;

// A pick-up along the track. It is collected once; the subclass then pays its reward and sees it off the screen.
class Collectible : public KRPhysicsNode {
public:
    Collectible(RaceLayer& layer, b2Vec2 position, const CollectibleDefinition& definition);

    const CollectibleDefinition& getDefinition() const { return definition; }
    bool isCollected() const { return wasCollected; }
    // At first only the player's car may collect it.
    void addCollecterType(Type type) { collectorTypes.push_back(type); }

    void onCollision(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture, b2Contact* contact) override;

    // Before the reward is paid.
    KREvent<Collectible*> collectedEvent;

protected:
    virtual void collected(bool byPlayer) = 0;

    void addGlow(float glowScale);
    void playSound() const;
    engine::Vec2 getScreenPosition() const;
    // A twin of the picture on the HUD, where the collectible is seen and as large. Null without a picture.
    engine::Sprite* addTwinToHud() const;
    // Null when the race has no HUD, or that shows no such icon.
    engine::Node* getCoinIcon() const;
    engine::Node* getFuelIcon() const;
    void riseAndFade();
    void vanish();

    RaceLayer& layer;
    const CollectibleDefinition& definition;

private:
    void createSensor(b2Vec2 position);
    void createSprite();
    bool mayBeCollectedBy(Type type) const;

    engine::Sprite* sprite = nullptr;
    std::vector<Type> collectorTypes{Type::PlayerCar};
    bool wasCollected = false;
};
