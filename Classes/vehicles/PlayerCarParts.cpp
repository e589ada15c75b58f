// A car's pictures, attachments and breakable parts.

#include "core/audio/AudioManager.h"
#include "core/render/DepthSprite.h"
#include "engine/physics/Box2DMath.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "vehicles/PlayerCar.h"
#include "vehicles/parts/CarLook.h"
#include "vehicles/parts/CarScene.h"
#include "world/objects/Attachments.h"
#include "world/physics/KRPhysicsNode.h"
#include "world/physics/KRPhysicsSprite.h"

using namespace engine;

namespace {

constexpr int kCarZOrder = 8;
// An order among the part nodes inside carNode, which otherwise take theirs from the scene's
// images. kCarZOrder is one among the children of worldNode, so the two can't be compared.
constexpr int kLoosePartZOrder = 2;

using Parts = std::vector<std::unique_ptr<CarPartInfo>>;

// Searches in order of creation and returns the first match, or null. The result still belongs to
// the list and is gone once its entry is erased.
template <class Field, class Value>
CarPartInfo* findPart(const Parts& parts, Field CarPartInfo::*field, const Value& value)
{
    const auto found = std::ranges::find_if(parts, [&](const auto& part) { return (*part).*field == value; });
    return found == parts.end() ? nullptr : found->get();
}

std::vector<CarPartInfo*> findParts(const Parts& parts, std::string CarPartInfo::*field, std::string_view value)
{
    std::vector<CarPartInfo*> found;
    for (const auto& part : parts) {
        if ((*part).*field == value)
            found.push_back(part.get());
    }
    return found;
}

Sprite* createPartSprite(const RubeScene::Image& image, const CarLook& look)
{
    const std::string file = look.findFile(image);
    Sprite* sprite = CarLook::createSprite(file.empty() ? image.file : file, image);
    // Hidden only when the look selects something for this image name but has no file for it. An
    // image that the look doesn't select keeps the scene's own picture and stays visible.
    sprite->setVisible(!file.empty() || !look.selects(image.name));
    look.applyPaint(sprite, file, image);
    sprite->setScale(scaleToImage(*sprite, image));
    sprite->setName(image.name);
    sprite->setUserData(image.body);
    sprite->setColor(image.tint.rgb());
    sprite->setOpacity(image.tint.a);
    return sprite;
}

b2Body* bodyOf(Node* node)
{
    const auto* physicsNode = dynamic_cast<KRPhysicsNode*>(node);
    return physicsNode && physicsNode->ownsItsBody() ? physicsNode->getBody() : nullptr;
}

} // namespace

// Parts come first, because the anchors hang on the nodes that addPart makes, and chassis and
// driverBody are asked of carNode afterwards. A given status replaces the career's choices for the
// vehicle, but the driver's come from the career either way.
void PlayerCar::createPhysicsSprites(CarScene& scene, const VehicleStatus* status)
{
    carNode = Node::create();
    PlayerInfo& career = *PlayerInfo::instance;
    const CarLook look(*definition,
                       status ? CarLook::selectionOf(status->customizations()) : career.getCarCustomization(vehicleId),
                       career.getDriverCustomization());
    for (std::size_t i = 0; i < scene.getImages().size(); ++i)
        addPart(scene, i, look);
    addAnchorNodes(scene);
    worldNode->addChild(carNode, kCarZOrder);
    chassisNode = scene.node(*carNode, "chassis");
    driverBodyNode = scene.node(*carNode, "driverBody");
    setCarParts(scene);
}

// Makes one CarPartInfo for each image but one node for each body: later images of a body find an
// earlier sibling and put their sprites into its node. A body without useInGameplay gets neither.
void PlayerCar::addPart(const CarScene& scene, std::size_t imageIndex, const CarLook& look)
{
    const RubeScene::Image& image = scene.getImages()[imageIndex];
    const auto& owner = scene.describe(image.body);
    if (!owner.properties.getBool("useInGameplay"))
        return;
    const int zOrder = static_cast<int>(image.renderOrder);
    const CarPartInfo* sibling = findPart(carParts, &CarPartInfo::body, image.body);
    KRPhysicsNode* node = sibling ? sibling->node : KRPhysicsNode::create(getSimulation(), Type::PlayerCarPart, false);
    if (sibling) {
        // The shared node rises to the highest order among its images. With orders 3, 7 and 5 it
        // goes 3, 7, 7, while the sprites keep their own orders inside it.
        node->setLocalZOrder(std::max(node->getLocalZOrder(), zOrder));
    } else {
        node->setBody(image.body, true);
        node->setName(owner.name);
        node->syncPhysicsTransform(1);
        carNode->addChild(node, zOrder);
        receiveContactsOf(image.body);
    }
    Sprite* sprite = createPartSprite(image, look);
    node->addChild(sprite, zOrder);

    carParts.push_back(std::make_unique<CarPartInfo>(
        CarPartInfo{sprite, image.name, Utils::getBaseName(image.file), owner.name,
                    owner.properties.getString("partType"), image.body, image.scale, image.aspectScale, image.angle,
                    image.center.x, image.center.y, image.opacity, image.flip, image.tint, node}));
    if (carParts.back()->partType == "wheel")
        wheelParts.push_back(carParts.back().get());
}

// Hats, attachments and exhausts find their places by these names.
void PlayerCar::addAnchorNodes(const CarScene& scene)
{
    for (const auto& fixture : scene.getFixtures()) {
        const CarPartInfo* part = findPart(carParts, &CarPartInfo::body, fixture.made->GetBody());
        if (!part || fixture.name == part->bodyName)
            continue;
        Node* anchor = Node::create();
        anchor->setName(fixture.name);
        anchor->setUserData(part->body);
        // A child's position is multiplied by the node's scale, so the circle's centre is divided
        // by it first: at scale 2, a centre at 6 becomes 3 and shows at 6 again. Other shapes
        // leave their anchor at the node's origin.
        if (const auto* circle = dynamic_cast<const b2CircleShape*>(fixture.made->GetShape()))
            anchor->setPosition(toVec2(circle->m_p) / part->node->getScale());
        part->node->addChild(anchor);
    }
}

CarPartInfo* PlayerCar::getCarPartByBodyName(std::string_view name) const
{
    return findPart(carParts, &CarPartInfo::bodyName, name);
}

std::vector<CarPartInfo*> PlayerCar::getCarPartsBySpriteName(std::string_view imageName) const
{
    return findParts(carParts, &CarPartInfo::imageName, imageName);
}

std::vector<CarPartInfo*> PlayerCar::getCarPartsBySpriteFile(std::string_view baseName) const
{
    return findParts(carParts, &CarPartInfo::spriteFile, baseName);
}

b2Body* PlayerCar::getBodyByName(std::string_view name) const
{
    const CarPartInfo* part = getCarPartByBodyName(name);
    return part ? part->body : nullptr;
}

Sprite* PlayerCar::getBodySpriteByName(std::string_view name) const
{
    const CarPartInfo* part = getCarPartByBodyName(name);
    return part ? part->sprite : nullptr;
}

Sprite* PlayerCar::getAnySpriteOnBody(const b2Body* partBody) const
{
    const CarPartInfo* part = findPart(carParts, &CarPartInfo::body, partBody);
    return part ? part->sprite : nullptr;
}

b2Joint* PlayerCar::getJointByName(const std::string& name) const
{
    const auto found = jointsByName.find(name);
    return found == jointsByName.end() ? nullptr : found->second;
}

void PlayerCar::addAttachment(const AttachmentDefinition& attachment, const std::string& slot,
                              const std::string& targetBody, Vec2 offset)
{
    // A slot holds one attachment at a time, which may consist of several nodes, so the old one
    // has to go before the new nodes are listed.
    removeAttachment(slot);
    for (Node* node : createAttachment(getSimulation(), worldNode, carNode, attachment, targetBody, offset)) {
        if (b2Body* attached = bodyOf(node))
            attachmentBodies[node->getName()] = attached;
        attachmentNodes[slot].emplace_back(node);
    }
}

void PlayerCar::removeAttachment(const std::string& slot)
{
    for (Node* node : std::exchange(attachmentNodes[slot], {})) {
        if (b2Body* attached = bodyOf(node)) {
            removeBodyFromWorld(attached);
            // Compared by body and not by name, so an entry that another attachment has since put
            // under the same name survives.
            std::erase_if(attachmentBodies, [attached](const auto& entry) { return entry.second == attached; });
        }
        node->removeFromParent();
    }
}

void PlayerCar::setVisibleAttachment(const std::string& slot, bool visible)
{
    for (Node* node : attachmentNodes[slot])
        node->setVisible(visible);
}

void PlayerCar::removeBodyFromWorld(b2Body* partBody)
{
    // Each removal changes carParts, so the search starts afresh until no image of the body is
    // left. The b2Body itself is not destroyed here.
    while (CarPartInfo* part = findPart(carParts, &CarPartInfo::body, partBody))
        removeImageFromWorld(part);
}

// wheelParts holds plain pointers into carParts, so the part leaves it before the last statement
// frees the part. The caller's pointer dangles afterwards.
void PlayerCar::removeImageFromWorld(CarPartInfo* part)
{
    part->sprite->removeFromParent();
    std::erase(wheelParts, part);
    std::erase_if(carParts, [part](const auto& owned) { return owned.get() == part; });
}

void PlayerCar::addDetachablePart(CarScene& scene, const std::string& name, const std::string& jointName, float health,
                                  const char* detachSound)
{
    detachableParts.push_back(
        {name, scene.joint(jointName), scene.body(name), health, health, kPartHitSound, detachSound});
}

// The joint must be a revolute one, since updateDetachableParts reads its angle. Box2D gives that
// in radians, so the limits are radians too.
void PlayerCar::addBendDetachablePart(CarScene& scene, const std::string& name, const std::string& jointName,
                                      float lowerAngle, float upperAngle)
{
    bendDetachableParts.push_back({name, scene.joint<b2RevoluteJoint>(jointName), scene.body(name), kPartHitSound,
                                   kPartDetachSound, lowerAngle, upperAngle});
}

// Takes the impulse off the health of parts still attached to that body and returns whether a hit
// was heard. No joint is destroyed here, which Box2D forbids during a step; updateDetachableParts
// does it.
bool PlayerCar::damageParts(const b2Body* hitBody, float impulse)
{
    bool sounded = false;
    // One cooldown serves all parts. When it has run out, an impulse of 0.8 is silent on a
    // detachable part, whose threshold is 1, but sounds on a bending one, whose threshold is 0.5.
    const auto sound = [&](const std::string& name, float audibleImpulse) {
        if (partHitCooldown > 0 || impulse <= audibleImpulse)
            return;
        AudioManager::getInstance()->playEffect(name);
        partHitCooldown = kPartHitCooldownSeconds;
        sounded = true;
    };
    for (DetachablePart& part : detachableParts) {
        if (part.joint && part.body == hitBody) {
            part.health -= impulse;
            sound(part.hitSound, 1);
        }
    }
    for (const BendDetachablePart& part : bendDetachableParts) {
        if (part.joint && part.body == hitBody)
            sound(part.hitSound, 0.5f);
    }
    return sounded;
}

void PlayerCar::updateDetachableParts(float dt)
{
    // A null joint marks the part as detached: the joint is tested before each use, so the part
    // can neither break off twice nor take more damage.
    const auto detach = [this](auto& part) {
        breakOff(std::exchange(part.joint, nullptr), part.body, part.detachSound);
        partDetached(part.name);
    };
    for (DetachablePart& part : detachableParts) {
        // Health has to fall below zero. A part with health 10 still holds after impulses of 6 and
        // 4 and breaks with the next damage.
        if (part.joint && part.health < 0)
            detach(part);
    }
    if (partHitCooldown > 0)
        partHitCooldown -= dt;
    for (BendDetachablePart& part : bendDetachableParts) {
        if (part.joint &&
            (part.joint->GetJointAngle() < part.lowerAngle || part.joint->GetJointAngle() > part.upperAngle))
            detach(part);
    }
}

void PlayerCar::breakOff(b2Joint* joint, b2Body* partBody, const std::string& sound)
{
    AudioManager::getInstance()->playEffect(sound);
    destroyJoint(joint);
    partBody->GetUserData().pointer = 0;
    if (std::uint32_t* bits = findContactBits(partBody))
        *bits = 0;
}

void PlayerCar::destroyJoint(b2Joint* joint)
{
    if (!joint)
        return;
    // Forgotten by name before Box2D frees it, so that getJointByName returns null and not a
    // dangling pointer.
    std::erase_if(jointsByName, [joint](const auto& entry) { return entry.second == joint; });
    world->DestroyJoint(joint);
}

// Takes the name of a body, as addPart names the nodes after their bodies. Nodes with an order
// above 2 are then drawn in front.
void PlayerCar::sendPartBehind(const std::string& name)
{
    if (Node* node = carNode->getChildByName(name))
        node->setLocalZOrder(kLoosePartZOrder);
}
