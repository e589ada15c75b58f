#pragma once

#include "engine/scene/Node.h"
#include "world/physics/PhysicsObject.h"

#include <map>
#include <string>
#include <vector>

class KRPhysicsSprite;
class RaceLayer;
class VehicleTransform;

namespace engine {
class RubeScene;
}

// The frozen wreck of a record holder's car. The first touch blows it apart.
class HighscoreCar : public PhysicsObject {
public:
    // The poses are in metres and radians, not in the hundredths of a recording.
    HighscoreCar(RaceLayer* layer, const VehicleTransform& transform, const std::string& vehicleId);
    ~HighscoreCar() override;

    // For the caller to add to the scene.
    engine::Node* getNode() const { return rootNode; }
    void setCarTransform(const VehicleTransform& transform);
    void explode();
    bool hasExploded() const { return exploded; }

    void onSimulate(double dt) override;
    void onCollision(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture, b2Contact* contact) override;

private:
    struct Child {
        b2Body* body;
        b2Vec2 offset; // from its parent, in the scene
    };

    void load(const std::string& vehicleId);
    void createPhysicsSprites(const engine::RubeScene& scene);
    void processStuff(const engine::RubeScene& scene);

    engine::Handle<engine::Node> rootNode;
    std::vector<KRPhysicsSprite*> sprites;
    std::vector<b2Body*> keptBodies;
    std::map<std::string, b2Body*> bodiesByName;
    std::map<std::string, std::vector<Child>> childrenByParent;
    bool exploded = false;
    bool hit = false;
};
