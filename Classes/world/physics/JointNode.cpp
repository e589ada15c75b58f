/*
 * Draws a joint as a textured quad that is refitted to the joint's two anchors at each sync. The
 * anchors stored before a step are blended with the present ones, and placeStrip reshapes the mesh
 * and moves the node to match. The draw call then queues the mesh with the look that its last
 * upload gave. The joint is read in every sync, so it has to outlive the node.
 */
#include "world/physics/JointNode.h"

#include "content/graphics/JointMaterial.h"
#include "engine/physics/Box2DMath.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "world/CameraMasks.h"
#include "world/physics/BodyPose.h"
#include "world/physics/PhysicsSimulation.h"

using namespace engine;

JointNode::JointNode(PhysicsSimulation* simulation, b2Joint* joint, const JointMaterial& material)
    : simulation(simulation), joint(joint), width(material.width),
      texture(loadTiledTexture(material.texture, Wrap::Repeat, Wrap::Clamp)), previous{joint->GetAnchorA(),
                                                                                       joint->GetAnchorB()},
      current(previous)
{
    // Fixed now, so that the texture stretches with the joint.
    const float repeats = width > 0 ? b2Distance(current.a, current.b) / width : 0;
    // The corners start at zero, and placeStrip fills them in. A joint 6 long and 2 wide gets 3
    // repeats.
    strip = Mesh(std::vector<PlainVertex>{{{}, {0, 0}}, {{}, {repeats, 0}}, {{}, {0, 1}}, {{}, {repeats, 1}}},
                 Mesh::Usage::Dynamic);
    placeStrip();
    setCameraMask(kWorldCameraMask);
    simulation->addSyncNode(this);
}

JointNode::~JointNode()
{
    if (simulation)
        simulation->removeSyncNode(this);
}

void JointNode::updatePreviousPosition()
{
    previous = {joint->GetAnchorA(), joint->GetAnchorB()};
}

void JointNode::syncPhysicsTransform(float alpha)
{
    current = {getPt(previous.a, joint->GetAnchorA(), alpha), getPt(previous.b, joint->GetAnchorB(), alpha)};
    placeStrip();
}

void JointNode::placeStrip()
{
    const b2Vec2 span = current.b - current.a;
    const Vec2 half = Vec2(span.Length(), width) / 2.0f;
    const std::span<PlainVertex> corners = strip.vertices<PlainVertex>();
    // The low bit of i picks the end and the high bit the side, in the same order as the texture
    // coordinates set in the constructor.
    for (int i = 0; i < 4; ++i)
        corners[i].position = {i % 2 ? half.x : -half.x, i / 2 ? half.y : -half.y, 0};
    look = strip.uploadIfChanged();
    // The corners lie evenly about the node's origin, so the node goes midway between the anchors.
    setPosition(toVec2(getPt(current.a, current.b, 0.5f)));
    setRotation(toNodeRotation(std::atan2(span.y, span.x)));
}

void JointNode::draw(Renderer& renderer, const Mat4& transform, DrawFlags)
{
    // In the pass of the bodies that it joins, so that its z order puts it behind them.
    renderer.addCustom(
        Pass::Transparent3D, getGlobalZOrder(), transform,
        [this](const Mat4& toWorld) {
            if (useProgram(kTextureProgram, toWorld))
                strip.drawStrip(texture);
        },
        look);
}
