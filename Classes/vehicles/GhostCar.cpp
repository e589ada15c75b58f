/*
 * Rebuilds a recorded vehicle as a tree of nodes and moves them between two neighbouring frames of
 * the replay. Everything meets in bodyNodes, keyed by body name: car sprites, attachments and the
 * hat hang under these nodes, and the recorded transforms find them by the same names.
 * Construction loads the pictures first, then unpacks the frames, then takes a step at time zero.
 * After that, step poses the nodes, and the chain, the tyre tracks and the follower box take their
 * places from them.
 */
#include "vehicles/GhostCar.h"

#include "content/GameData.h"
#include "content/vehicles/RubeManager.h"
#include "content/vehicles/VehicleManager.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/RubeScene.h"
#include "engine/protobuf/ReplayFrames.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/Sprite.h"
#include "progress/PlayerInfo.h"
#include "vehicles/customization/CustomizationManager.h"
#include "vehicles/parts/CarLook.h"
#include "vehicles/parts/ChainTrack.h"
#include "world/CameraMasks.h"
#include "world/RaceLayer.h"
#include "world/physics/KRPhysicsSprite.h"
#include "world/physics/PhysicsSimulation.h"
#include "world/terrain/TerrainBlock.h"

using namespace engine;

namespace {

constexpr int kGhostZOrder = 5;
// Positions and angles are recorded in hundredths: 250 stands for 2.5.
constexpr float kRecordedUnit = 0.01f;
constexpr int kBrightness = 200; // of 255
// The player's own earlier runs are seen through, so that none is taken for a second image of the car.
constexpr std::uint8_t kOwnRunOpacity = 120;
const b2Vec2 kFollowerSize(3.1f, 1.2f);

// Hands each image of a cached scene, with its body, to the visitor.
template <class Visit>
void forEachImage(const std::string& sceneName, Visit visit)
{
    const nlohmann::json* document = RubeManager::getInstance()->getValue(sceneName);
    if (!document)
        return;
    // The bodies live only in this temporary world, so a visitor must copy what it needs and keep
    // no body pointer. The scene is declared after the world and so is destroyed before it.
    b2World world(b2Vec2_zero);
    const RubeScene scene(*document, world, {.keepUnboundImages = false});
    for (const RubeScene::Image& image : scene.getImages())
        visit(image, scene.describe(image.body));
}

Color3 dimmed(Color4 tint)
{
    // Computed as int, since 255 * 200 does not fit a byte. A channel of 255 becomes 200, and 128
    // becomes 100.
    const auto dim = [](int channel) { return static_cast<std::uint8_t>(channel * kBrightness / 255); };
    return {dim(tint.r), dim(tint.g), dim(tint.b)};
}

} // namespace

// The definition is looked up through the member replay, since run has been moved from by then.
// This relies on replay being declared before definition.
GhostCar::GhostCar(RaceLayer* layer, std::shared_ptr<Replay> run, float scale)
    : raceLayer(layer), replay(std::move(run)),
      definition(VehicleManager::getInstance()->getDefinition(replay->vehicle())), playbackScale(scale),
      rootNode(Node::create())
{
    rootNode->setCameraMask(kWorldCameraMask);
    if (PlayerInfo::instance && replay->playerid() == PlayerInfo::instance->getPlayerId())
        rootNode->setOpacity(kOwnRunOpacity);
    raceLayer->addContent(rootNode, kGhostZOrder);
    load();
    unpackZippedFrames(*replay);
    // Needs the nodes from load. It sets the pose for time zero, so the ghost does not wait for
    // its first frame in the pose of the scene file.
    step(0, 0);
}

GhostCar::~GhostCar()
{
    rootNode->removeFromParent();
    followerBody->destroyBody();
}

float GhostCar::getTime() const
{
    return replay->time() * playbackScale;
}

void GhostCar::load()
{
    if (definition) {
        addCarSprites();
        addAttachments();
        addHat();
        if (definition->id == "minitank")
            createTrack();
    }
    // Reuses the node that the car's sprites made, or makes an empty one for an unknown vehicle,
    // so that getNode and the follower have a chassis to go by.
    chassisNode = ensureBodyNode("chassis");
    createFollower();
}

void GhostCar::addCarSprites()
{
    const CarLook look(*definition, CarLook::selectionOf(replay->customizations()),
                       replay->has_driver() ? &replay->driver() : nullptr);
    forEachImage(definition->id, [&](const rube::Image& image, const RubeScene::Item<b2Body>& body) {
        // A body has to opt in to be drawn, and an optional image also has to be part of the
        // recorded look.
        if (!body.properties.getBool("useInGhost") ||
            (image.properties.getBool("optional") && !look.selects(image.name)))
            return;
        const std::string file = look.findFile(image);
        // createSprite also makes the body's node, so it must run before the lookups below, which
        // do not check for null. An empty file means that the image keeps its own.
        look.applyPaint(createSprite(file.empty() ? image.file : file, image, body.name), file, image);
        // Where a run without frames leaves it.
        findBodyNode(body.name)->setPosition3D(
            {toVec2(body.made->GetPosition()), GameData::getInstance()->ghostPositionZ});
        findBodyNode(body.name)->setRotation(toNodeRotation(body.made->GetAngle()));
    });
}

void GhostCar::addAttachments()
{
    const CarLook::Selection selection = CarLook::selectionOf(replay->customizations());
    for (const AttachmentSlot& slot : definition->attachments) {
        const auto chosen = selection.find(slot.id);
        if (chosen == selection.end())
            continue;
        if (const CarAttachment* item = CustomizationManager::getInstance()->findAttachment(chosen->second))
            addAttachment(item->definition);
    }
}

void GhostCar::addHat()
{
    // Protobuf hands out a default driver when none was recorded, so no check is needed before
    // asking for the hat.
    const DriverHat* hat = CustomizationManager::getInstance()->findHat(replay->driver().hat());
    if (!hat)
        return;
    addAttachment(hat->definition);
    // The head's node comes from addCarSprites, which therefore runs earlier. The hat is drawn one
    // step above the head and starts at its position.
    Node* hatNode = findBodyNode("hat");
    const Node* headNode = findBodyNode("driverHead");
    if (hatNode && headNode) {
        Utils::swapSprite(hatNode, "theSprite", hat->image);
        hatNode->setLocalZOrder(headNode->getLocalZOrder() + 1);
        hatNode->setPosition3D(headNode->getPosition3D());
    }
}

void GhostCar::addAttachment(const AttachmentDefinition& attachment)
{
    forEachImage(attachment.source, [&](const rube::Image& image, const RubeScene::Item<b2Body>& body) {
        createSprite(image.file, image, body.name);
    });
}

void GhostCar::createFollower()
{
    constexpr auto kType = PhysicsObject::Type::Ghost;
    followerBody = std::make_unique<PhysicsObject>(raceLayer->getSimulation(), kType, true);
    b2Body* body = followerBody->createBody(false, b2Vec2_zero, 0, 1, false);
    followerBody->createFixture(PhysicsObject::Shape::Box, kFollowerSize, 1, 0, PhysicsObject::categoryOf(kType),
                                PhysicsObject::maskOf(kType), false, b2Vec2_zero);
    // Box2D skips contacts between sleeping bodies, and SetTransform does not wake one, so the
    // follower is kept awake.
    body->SetSleepingAllowed(false);
    // Kinematic: neither gravity nor collisions move it, only the transform that step sets.
    body->SetType(b2_kinematicBody);
}

void GhostCar::createTrack()
{
    std::vector<Node*> wheels;
    // A wheel without a picture gets an empty node, so the chain never receives a null wheel.
    for (int i = 1; i <= ChainTrack::kMinitankWheels; ++i)
        wheels.push_back(ensureBodyNode("wheel" + std::to_string(i)));
    track = ChainTrack::create(wheels, nullptr, true, ChainTrack::kMinitankTexture);
    rootNode->addChild(track, -1);
}

Sprite* GhostCar::createSprite(const std::string& file, const rube::Image& image, const std::string& bodyName)
{
    Sprite* sprite = CarLook::createSprite(file, image);
    const float scale = scaleToImage(*sprite, image);
    sprite->setScale(image.aspectScale * scale, scale);
    // addHat finds the sprite to swap by this name.
    sprite->setName("theSprite");
    sprite->setColor(dimmed(image.tint));
    Node* node = ensureBodyNode(bodyName);
    // With several images on one body, the node keeps the order of the last one.
    node->setLocalZOrder(static_cast<int>(image.renderOrder));
    node->addChild(sprite, static_cast<int>(image.renderOrder));
    return sprite;
}

Node* GhostCar::ensureBodyNode(const std::string& name)
{
    // The reference points into the map, so filling it below registers the node; each name gets
    // one node.
    Node*& node = bodyNodes[name];
    if (!node) {
        node = Node::create();
        node->setName(name);
        rootNode->addChild(node);
    }
    return node;
}

Node* GhostCar::findBodyNode(std::string_view name) const
{
    const auto found = bodyNodes.find(name);
    return found == bodyNodes.end() ? nullptr : found->second;
}

void GhostCar::step(float raceTime, float dt)
{
    if (!replay->has_framedata()) {
        stepOldVersion(raceTime, dt);
        return;
    }
    // Read before playFrames turns the wheels, because the chain moves by the difference.
    const float rotationBefore = getTrackWheelRotation();
    if (!playFrames(replay->framedata().frames(), raceTime))
        return;
    if (track) {
        track->addTrackMovement(dt * (getTrackWheelRotation() - rotationBefore));
        track->updateVertices();
    }
    addTyreTracks(track ? "wheel3" : "rearWheel", dt);
    // Nodes turn clockwise in degrees and Box2D counterclockwise in radians, hence the minus sign.
    if (b2Body* follower = followerBody->getBody())
        follower->SetTransform(toB2(chassisNode->getPosition()), -chassisNode->getRotation() / kDegreesPerRadian);
}

void GhostCar::stepOldVersion(float raceTime, float dt)
{
    if (playFrames(replay->frames(), raceTime))
        addTyreTracks("rearWheel", dt);
}

template <class Frames>
bool GhostCar::playFrames(const Frames& frames, float raceTime)
{
    // Leaves room for the step forward below: the index reaches at most size - 2, so the frame
    // after it exists. The size is signed, so an empty list gives -2 and ends here too.
    if (frameIndex >= frames.size() - 2)
        return false;
    const auto timeOf = [&](int index) { return frames[index].timestamp() * playbackScale; };
    if (raceTime >= timeOf(frameIndex + 1))
        ++frameIndex;
    const float span = timeOf(frameIndex + 1) - timeOf(frameIndex);
    // Between frames at 2.0 and 2.1 seconds, a race time of 2.05 gives 0.5. Two frames with the
    // same time would divide by zero, so they give the earlier pose.
    const float t = span > 0 ? (raceTime - timeOf(frameIndex)) / span : 0;
    interpolateTransform(frames[frameIndex].transform(), frames[frameIndex + 1].transform(), t);
    return true;
}

void GhostCar::interpolateTransform(const VehicleTransform& from, const VehicleTransform& to, float t)
{
    const float depth = GameData::getInstance()->ghostPositionZ;
    // Recorded values 1000 and 1010 at t = 0.5 give 1005, which is 10.05 in the world.
    const auto between = [t](float a, float b) { return (a + t * (b - a)) * kRecordedUnit; };
    // Bodies are paired by their place in the frame, and the shorter list sets the limit.
    for (int i = 0; i < std::min(from.bodytransforms_size(), to.bodytransforms_size()); ++i) {
        const BodyTransform& a = from.bodytransforms(i);
        const BodyTransform& b = to.bodytransforms(i);
        const b2Vec2 position(between(a.position().x(), b.position().x()), between(a.position().y(), b.position().y()));
        const float angle = between(a.angle(), b.angle());
        // A body without a node is passed over, and one with unusable numbers keeps its last pose.
        if (Node* node = findBodyNode(a.bodyid()); node && isUsable(position) && isUsable(angle)) {
            node->setPosition3D({position.x, position.y, depth});
            node->setRotation(toNodeRotation(angle));
        }
    }
}

float GhostCar::getTrackWheelRotation() const
{
    return track ? findBodyNode("wheel2")->getRotation() + findBodyNode("wheel4")->getRotation() : 0;
}

void GhostCar::addTyreTracks(std::string_view nodeName, float dt)
{
    const Node* wheel = findBodyNode(nodeName);
    // An unknown vehicle has a node for the chassis only, so wheel is null here and the null
    // definition below is never reached.
    auto* block = wheel ? dynamic_cast<TerrainBlock*>(raceLayer->getLevelBlock(chassisNode->getPositionX())) : nullptr;
    // The wheel's centre may be up to 1 above the ground: over ground at 5, tracks appear up to a
    // height of 6.
    if (block && block->getHeightAt(wheel->getPositionX()) >= wheel->getPositionY() - 1)
        block->addTyreTracksAt(wheel->getPositionX() + 0.25f, dt * 10, 1, definition->numTyreTracks, true);
}
