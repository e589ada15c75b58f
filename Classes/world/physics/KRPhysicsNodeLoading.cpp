// Turning physics scenes into bodies and the nodes that show them.

#include "world/physics/KRPhysicsNode.h"

#include "content/graphics/LevelGfxDefinition.h"
#include "core/ContentError.h"
#include "core/Utils.h"
#include "core/render/DepthSprite.h"
#include "engine/io/Log.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/RubeScene.h"
#include "engine/scene/ModelSprite.h"
#include "world/CameraMasks.h"
#include "world/SceneSprite.h"
#include "world/physics/JointNode.h"
#include "world/physics/PhysicsSimulation.h"
#include "world/physics/PlayerSeeThroughComponent.h"
#include "world/terrain/TerrainBlock.h"
#include "world/terrain/TerrainBlockProvider.h"

#include <cstdlib>

using namespace engine;

namespace {

constexpr int kJointStripZOrder = 4;
constexpr int kObjectZOrder = 11;
constexpr float kSwingCheckSeconds = 0.2f;
// Keeps the faces of overlapping models from flickering.
constexpr float kModelDepthJitter = 0.01f;

void reportErrors(const RubeScene& scene, const std::string& name)
{
    for (const std::string& error : scene.getErrors())
        reportContentError(Utils::makeString("Physics scene '%s': %s.", name.c_str(), error.c_str()));
}

// Makes a node for a body, already standing at the body's present pose. It isn't added to a parent
// here; the caller does that.
KRPhysicsNode* createBodyNode(PhysicsSimulation* simulation, PhysicsObject::Type type, const RubeScene& scene,
                              b2Body* body)
{
    KRPhysicsNode* node = KRPhysicsNode::create(simulation, type, false);
    // The test reads the user data that setBody writes for an owner. So the first node made for a
    // body owns it, and later ones for the same body only follow. A null body is owned by nobody.
    node->setBody(body, body && !PhysicsObject::of(body));
    node->setName(scene.describe(body).name);
    node->setUserData(body);
    node->syncPhysicsTransform(1);
    return node;
}

// Turns a motor round at the ends of its range.
void keepSwinging(b2RevoluteJoint& joint, b2Vec2 range)
{
    const float angle = joint.GetJointAngle();
    const float speed = joint.GetMotorSpeed();
    // The sign of the speed matters: with a range of -0.5 to 0.5, a joint at 0.6 with speed 2 is
    // turned to -2. If it is still at 0.6 at the next check, the speed is already negative and is
    // left alone.
    if ((angle > range.y && speed > 0) || (angle < range.x && speed < 0))
        joint.SetMotorSpeed(-speed);
}

// A level object while it is being placed on its block.
struct BlockObjectBuilder {
    RaceLayer* layer;
    PhysicsSimulation* simulation;
    Node& parent;
    TerrainBlock& block;
    const RubeScene& scene;
    std::vector<KRPhysicsNode*> bodyNodes;
    // The limits start the wrong way round, so that the first model replaces both. As long as
    // highestZ is below lowestZ, placeInDepth knows that there is no model.
    float lowestZ = 10000;
    float highestZ = -10000;

    // The order matters: the nodes must exist before startSwinging ties its runnables to the first
    // of them, and before nodeOf looks up the parent of a model or picture.
    void build()
    {
        for (const auto& joint : scene.getJoints())
            addJoint(joint);
        for (const auto& body : scene.getBodies()) {
            bodyNodes.push_back(createBodyNode(simulation, PhysicsObject::Type::Obstacle, scene, body.made));
            handOver(bodyNodes.back(), kObjectZOrder);
        }
        startSwinging();
        for (const RubeScene::Image& image : scene.getImages()) {
            if (image.properties.has("model"))
                addModel(image);
        }
        // Pictures are placed against the depth of all the models.
        for (const RubeScene::Image& image : scene.getImages()) {
            if (!image.properties.has("model"))
                addPicture(image);
        }
    }

    // The block is told of each node that becomes a child of the parent. Models and pictures don't
    // pass through here, as they hang below a body's node.
    void handOver(Node* node, int zOrder)
    {
        node->setCameraMask(kWorldCameraMask);
        parent.addChild(node, zOrder);
        block.addObject(node);
    }

    Node& nodeOf(const RubeScene::Image& image) const
    {
        // The result of the search is used unchecked, so the image must belong to a body of this
        // scene. loadBlockObject sees to that by dropping unbound images.
        return **std::ranges::find(bodyNodes, image.body, &KRPhysicsNode::getBody);
    }

    void addJoint(const RubeScene::Item<b2Joint>& joint)
    {
        simulation->addJoint(joint.made)->name = joint.name;
        if (!joint.properties.has("renderMaterial"))
            return;
        const std::string name = joint.properties.getString("renderMaterial");
        const auto& materials = block.getGfxDefinition()->jointMaterials;
        // An unknown material costs the joint only its strip; the joint itself stays in the
        // simulation.
        if (const auto material = materials.find(name); material != materials.end())
            handOver(make<JointNode>(simulation, joint.made, material->second), kJointStripZOrder);
        else
            reportContentError(Utils::makeString("Unknown %s '%s'.", "JointMaterial", name.c_str()));
    }

    // The runnables end when the first body's node leaves, which all of the object's nodes do together.
    void startSwinging()
    {
        std::vector<int> runnables;
        for (const auto& joint : scene.getJoints()) {
            const std::optional<b2Vec2> range = joint.properties.getVector("revoluteJointAngleRange");
            // The range is ignored on joints of other types, which also makes the cast below
            // valid.
            if (!range || joint.made->GetType() != e_revoluteJoint)
                continue;
            auto* hinge = static_cast<b2RevoluteJoint*>(joint.made);
            const auto swing = bodyNodes.front()->guarded([hinge, range] { keepSwinging(*hinge, *range); });
            runnables.push_back(simulation->addRunnable(swing, 0, kSwingCheckSeconds));
        }
        if (runnables.empty())
            return;
        // The ids are copied into the handler, because this builder is gone by the time the node
        // leaves.
        bodyNodes.front()->setOnExit(simulation->guarded([simulation = simulation, runnables] {
            for (const int id : runnables)
                simulation->removeRunnable(id);
        }));
    }

    void addModel(const RubeScene::Image& image)
    {
        ModelSprite* model = ModelSprite::create(image.properties.getString("model"));
        if (!model)
            return;
        // drand48 gives 0 up to 1, so the shift in depth lies between -0.01 and 0.01.
        model->setPosition3D({toVec2(image.center), (drand48() * 2 - 1) * kModelDepthJitter});
        if (!image.properties.getBool("noScale"))
            model->setScale(image.scale);
        // Widens the depth range that placeInDepth later spreads the pictures over.
        lowestZ = std::min(lowestZ, model->getBox().min.z);
        highestZ = std::max(highestZ, model->getBox().max.z);
        nodeOf(image).addChild(model);
    }

    void addPicture(const RubeScene::Image& image)
    {
        DepthSprite* sprite = createSceneSprite(image);
        if (!sprite)
            return;
        const rube::CustomProperties& properties = image.properties;
        // Without this property the sprite keeps the depth that createSceneSprite gave it.
        if (properties.has("z"))
            placeInDepth(*sprite, properties.getFloat("z"), image.scale);
        stretch(*sprite, image.aspectScale);
        // The surface angle is in radians and tilts the picture about the x axis: 1.5708 becomes
        // 90 degrees.
        if (properties.has("surfaceAngle"))
            sprite->setRotation3D({properties.getFloat("surfaceAngle") * kDegreesPerRadian, 0, image.angle});
        sprite->setDepthWrite(properties.getBool("depthWrite"));

        Node& node = nodeOf(image);
        node.addChild(sprite);
        // The order is set on the body's node and so moves everything that hangs below it. If
        // several pictures of one body name an order, the last one counts; without one the node
        // keeps what it has.
        node.setLocalZOrder(properties.getInt("zOrder", node.getLocalZOrder()));
    }

    // Among models, -1 is their back and 1 their front.
    void placeInDepth(Sprite& sprite, float z, float imageScale) const
    {
        // With no models to measure against, the depth grows with the picture: z 0.5 at scale 4
        // gives 2.
        if (highestZ <= lowestZ) {
            sprite.setPositionZ(z * imageScale);
            return;
        }
        // Only one of the two terms is ever nonzero. With models from -2 to 3, z -0.5 gives -1 and
        // z 0.5 gives 1.5, while z 0 stays at depth 0 and not at the middle of the models.
        sprite.setPositionZ(lowestZ * std::max(-z, 0.0f) + highestZ * std::max(z, 0.0f));
        sprite.addComponent(PlayerSeeThroughComponent::create(layer));
        sprite.scheduleUpdate();
    }

    // A wider picture repeats; a narrower one is squeezed.
    static void stretch(Sprite& sprite, float aspect)
    {
        if (aspect > 1) {
            // At aspect 2 a rectangle 100 wide becomes 200 wide, and the part beyond the picture's
            // edge is filled by the repeat mode set below. That mode belongs to the texture, not
            // to this sprite.
            Rect rect = sprite.getTextureRect();
            rect.width *= aspect;
            sprite.setTextureRect(rect);
            sprite.getTexture()->setSampling({Wrap::Repeat, Wrap::Repeat});
        } else {
            sprite.setScaleX(sprite.getScaleX() * aspect);
        }
    }
};

} // namespace

void KRPhysicsNode::loadJson(PhysicsSimulation* simulation, const std::string& path, Node* parent,
                             bool keepUnboundImages, const std::function<void(KRPhysicsNode*)>& onNode)
{
    // The last two arguments turn exceptions off and allow comments. Malformed text then gives a
    // discarded value, which is no object and ends in the message below.
    const auto document = nlohmann::json::parse(Utils::getFileContents(path), nullptr, false, true);
    if (!document.is_object()) {
        log("Error loading '%s': %s\n", path.c_str(), "it is not a JSON object");
        return;
    }
    const RubeScene scene(document, *simulation->getWorld(), {.keepUnboundImages = keepUnboundImages});
    reportErrors(scene, path);

    for (const RubeScene::Image& image : scene.getImages()) {
        DepthSprite* sprite = DepthSprite::create(image.file);
        // A scale of 0 would make the node's scale 0, by which the position is divided below. The
        // body of a skipped image can still get an empty node in the second loop.
        if (!sprite || image.scale == 0)
            continue;
        KRPhysicsNode* node = createBodyNode(simulation, Type::Driver, scene, image.body);
        // Makes the picture as high as the image: scale 2 with a picture 200 high gives 0.01.
        node->setScale(image.scale / sprite->getContentSize().height);
        // The node's scale applies to its children too, so the centre is divided by it: at 0.01 a
        // centre of 1 is stored as 100.
        sprite->setPosition(toVec2(image.center) / node->getScale());
        sprite->setName(image.name);
        node->addChild(sprite);
        parent->addChild(node);
        onNode(node);
    }
    // This has to follow the images. A body still without an object here had no usable image, and
    // gets an empty node that owns it.
    for (const auto& body : scene.getBodies()) {
        if (!PhysicsObject::of(body.made)) {
            KRPhysicsNode* node = createBodyNode(simulation, Type::Driver, scene, body.made);
            parent->addChild(node);
            onNode(node);
        }
    }
}

// Parent and block must not be null, as both are dereferenced for the builder. A name without a
// scene is passed over silently.
void KRPhysicsNode::loadBlockObject(RaceLayer* layer, PhysicsSimulation* simulation, Node* parent, TerrainBlock* block,
                                    b2Vec2 position, const std::string& name)
{
    const nlohmann::json* document = TerrainBlockProvider::getInstance()->getObjectScene(name);
    if (!document)
        return;
    const RubeScene scene(*document, *simulation->getWorld(), {.offset = position, .keepUnboundImages = false});
    reportErrors(scene, name);
    // The builder refers to the scene, so it is used up within this statement while the scene is
    // alive.
    BlockObjectBuilder{layer, simulation, *parent, *block, scene}.build();
}
