#pragma once

#include "engine/scene/Node.h"

#include <box2d/b2_math.h>

#include <map>
#include <memory>
#include <string>

class ChainTrack;
class PhysicsObject;
class RaceLayer;
class Replay;
class VehicleTransform;
struct AttachmentDefinition;
struct VehicleDefinition;

namespace engine {
class Sprite;
namespace rube {
struct Image;
}
} // namespace engine

// Plays a recorded run as pictures, dressed as it was driven. Its only physics is a box that follows the chassis and
// meets pick-ups. A replay may come from anyone: one of an unknown vehicle plays without pictures.
class GhostCar {
public:
    // Every recorded time is multiplied by the scale.
    GhostCar(RaceLayer* layer, std::shared_ptr<Replay> replay, float playbackScale);
    GhostCar(const GhostCar&) = delete;
    ~GhostCar();

    // Once a frame.
    void step(float raceTime, float dt);

    float getTime() const;
    const std::shared_ptr<Replay>& getReplayData() const { return replay; }
    // Null for an unknown vehicle.
    VehicleDefinition* getDefinition() const { return definition; }
    // The chassis; never null.
    engine::Node* getNode() const { return chassisNode; }
    void setVisible(bool value) { rootNode->setVisible(value); }
    // Ghosts keep one look wherever the player is.
    void updateOpacity(b2Vec2 /*playerPosition*/) {}

private:
    void load();
    void addCarSprites();
    void addAttachments();
    void addHat();
    void addAttachment(const AttachmentDefinition& attachment);
    void createFollower();
    void createTrack();
    engine::Sprite* createSprite(const std::string& file, const engine::rube::Image& image,
                                 const std::string& bodyName);
    engine::Node* ensureBodyNode(const std::string& name);
    engine::Node* findBodyNode(std::string_view name) const;

    // False once the ghost has come to rest in its last pose.
    template <class Frames>
    bool playFrames(const Frames& frames, float raceTime);
    void stepOldVersion(float raceTime, float dt);
    void interpolateTransform(const VehicleTransform& from, const VehicleTransform& to, float t);
    float getTrackWheelRotation() const;
    void addTyreTracks(std::string_view nodeName, float dt);

    RaceLayer* raceLayer;
    std::shared_ptr<Replay> replay;
    VehicleDefinition* definition;
    float playbackScale;
    int frameIndex = 0; // the earlier of the two frames between which it is
    engine::Handle<engine::Node> rootNode;
    std::map<std::string, engine::Node*, std::less<>> bodyNodes;
    engine::Node* chassisNode = nullptr;
    std::unique_ptr<PhysicsObject> followerBody;
    ChainTrack* track = nullptr;
};
