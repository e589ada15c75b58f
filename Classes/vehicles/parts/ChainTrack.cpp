/*
 * Builds a textured triangle strip around a closed loop of wheels and hands it to the renderer.
 * updateVertices() reads the wheels' current positions and rewrites the whole strip. It runs from
 * the constructor, from both size setters and from the physics sync. The texture phase set by
 * addTrackMovement() shows up only at the next rebuild.
 */
#include "vehicles/parts/ChainTrack.h"

#include "content/GameData.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "world/physics/PhysicsSimulation.h"

using namespace engine;

namespace {

// Five pairs of vertices per wheel: four around the corner and one at the end of the straight run.
// Five wheels give 10 * (5 + 1) = 60, as the first wheel is written twice.
constexpr std::size_t kVerticesPerWheel = 10;
constexpr float kRepeatsPerMetre = 3;

// In a counter-clockwise loop the right-hand side is the outside: direction (1, 0) gives (0, -1).
Vec2 rightOf(Vec2 direction)
{
    return normalized(Vec2(direction.y, -direction.x));
}

} // namespace

ChainTrack* ChainTrack::create(std::vector<Node*> wheelNodes, PhysicsSimulation* simulation, bool ghost,
                               const std::string& textureBase)
{
    return make<ChainTrack>(std::move(wheelNodes), simulation, ghost, textureBase);
}

ChainTrack::ChainTrack(std::vector<Node*> wheelNodes, PhysicsSimulation* physics, bool ghost,
                       const std::string& textureBase)
    : wheels(wheelNodes.begin(), wheelNodes.end()), simulation(ghost ? nullptr : physics),
      texture(loadTiledTexture(textureBase + ".png", Wrap::Repeat, Wrap::Repeat)),
      strip(std::vector<PlainVertex>(kVerticesPerWheel * (wheels.size() + 1)), Mesh::Usage::Dynamic),
      depth(ghost ? GameData::getInstance()->ghostPositionZ : 0)
{
    // It is sorted among the pictures by its own depth.
    setPositionZ(depth);
    if (simulation)
        simulation->addSyncNode(this);
    updateVertices();
}

ChainTrack::~ChainTrack()
{
    // Without this the simulation would go on syncing a destroyed node.
    if (simulation)
        simulation->removeSyncNode(this);
}

void ChainTrack::addTrackMovement(float amount)
{
    phase += 1.48f * amount;
    // The texture repeats with period 1, so -1 and 1 look the same. The excess is dropped: 1.048
    // becomes -1, not -0.952.
    if (std::abs(phase) > 1)
        phase = phase > 0 ? -1 : 1;
}

void ChainTrack::setChainWidth(float metres)
{
    chainWidth = metres;
    updateVertices();
}

void ChainTrack::setWheelRadius(float metres)
{
    wheelRadius = metres;
    updateVertices();
}

void ChainTrack::updateVertices()
{
    const std::size_t count = wheels.size();
    const std::span<PlainVertex> vertices = strip.vertices<PlainVertex>();
    std::size_t written = 0;
    float u = phase + 2;
    Vec2 lastMiddle;
    const auto addPair = [&](Vec2 centre, Vec2 direction) {
        const Vec2 normal = rightOf(direction);
        const Vec2 middle = centre + (wheelRadius + chainWidth / 2) * normal;
        // The texture advances by the distance along the middle of the chain, so 0.5 m adds 1.5
        // repeats.
        u += written > 0 ? kRepeatsPerMetre * glm::distance(middle, lastMiddle) : 0;
        lastMiddle = middle;
        vertices[written++] = {{centre + wheelRadius * normal, 0}, {u, 0.05f}};
        vertices[written++] = {{centre + (wheelRadius + chainWidth) * normal, 0}, {u, 0.95f}};
    };
    // The first wheel comes again, to close the loop.
    for (std::size_t i = 0; count > 0 && i <= count; ++i) {
        const Vec2 current = wheels[i % count]->getPosition();
        const Vec2 next = wheels[(i + 1) % count]->getPosition();
        const Vec2 in = normalized(current - wheels[(i + count - 1) % count]->getPosition());
        const Vec2 out = normalized(next - current);
        // The weighted sums turn the normal in steps from the incoming to the outgoing direction,
        // which rounds the corner.
        for (const Vec2& direction : {2.0f * in + out, in + out, in + 2.0f * out, out})
            addPair(current, direction);
        addPair(next, out);
    }
    look = strip.uploadIfChanged();
}

void ChainTrack::draw(Renderer& renderer, const Mat4& transform, DrawFlags)
{
    // The lambda holds a bare this, so the track must live until the renderer has called it.
    renderer.addCustom(
        Pass::Transparent3D, getGlobalZOrder(), transform, [this](const Mat4& placed) { onDraw(placed); }, look);
}

void ChainTrack::onDraw(const Mat4& transform) const
{
    if (const Program* program = useProgram("chaintrack", transform)) {
        program->setUniform("u_params", Vec3(0, 0, 0));
        strip.drawStrip(texture);
    }
}
