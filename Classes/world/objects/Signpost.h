#pragma once

#include "core/KREvent.h"
#include "engine/scene/Node.h"
#include "world/physics/PhysicsObject.h"

class Floater;
class HighscoreCar;
class RaceLayer;
class VehicleTransform;
struct HighscoreDefinition;

// Marks a record along the track with a label on the HUD and, optionally, the wreck of the record holder's car.
class Signpost : public PhysicsObject {
public:
    static constexpr int kZOrder = 7;

    Signpost(RaceLayer* layer, b2Vec2 position, const HighscoreDefinition& definition, const std::string& text,
             const std::string& secondText);
    ~Signpost() override;

    // The caller adds it to the world.
    engine::Node* getNode() const { return node; }
    void setCar(const std::string& name, const VehicleTransform& transform);
    // A hook for what a hit may set off later.
    virtual void explode() {}

    void onCollision(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture, b2Contact* contact) override;

    // At the player's first touch.
    KREvent<Signpost*> hitEvent;

private:
    RaceLayer* layer;
    const HighscoreDefinition& definition;
    engine::Handle<engine::Node> node;
    engine::Handle<Floater> label;
    std::unique_ptr<HighscoreCar> wreck;
    bool hit = false;
};
