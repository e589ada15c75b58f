#pragma once

#include "engine/render/DrawState.h"
#include "engine/scene/Node.h"

#include <functional>
#include <span>
#include <vector>

namespace engine {

class RenderTarget;

inline Pass passFor(DrawFlags flags)
{
    return flags & kDrawAs3D ? Pass::Transparent3D : Pass::Flat;
}

// One look at a tree of nodes.
struct View {
    Mat4 view;
    Mat4 projection;
    CameraMask cameraFlag = ~0u;
    RenderTarget* target = nullptr; // null is the screen
    Rect viewport{0, 0, 1, 1};      // fractions of the target
};

// Collects what nodes draw, sorts it into passes and draws it in few calls: quads of the same state go together
// whenever that does not change the picture, and those outside the view are dropped.
class Renderer {
public:
    // Draws with GL itself (see Gl.h). The pass's depth state and normal blending are set on entry, and whatever it
    // changes is put back. Capture no more than two pointers, and a frame allocates nothing.
    using CustomDraw = std::function<void(const Mat4& transform)>;

    // Visits the tree and draws it before returning. Calls may nest.
    void render(Node& root, const View& view);

    // For Node::draw. The quads are copied.
    void addQuads(const DrawState& state, std::span<const Quad> quads, const Mat4& transform);
    void addFill(const Rect& area, Color4 color, Pass pass, float globalZ, const Mat4& transform);
    void addCustom(Pass pass, float globalZ, const Mat4& transform, CustomDraw draw);
    // What is added until the matching pop is cut to this rectangle, taken as an upright box on screen.
    void pushClip(const Rect& area, const Mat4& transform);
    void popClip();

    // Of the view being rendered.
    CameraMask getCameraFlag() const { return current.view.cameraFlag; }
    const Mat4& getViewProjection() const { return current.viewProjection; }

    // Starts a frame on the screen: clears it and the count of draw calls.
    void beginFrame();
    // A custom command counts as one.
    int getDrawCallCount() const { return drawCalls; }

private:
    static constexpr int kNone = -1;

    struct Command {
        DrawState state;
        Rect clip; // this and the bounds are in clip space, -1 to 1
        Rect bounds;
        float depth = 0;
        int firstQuad = 0;
        int quadCount = 0;
        int custom = kNone;
        int nextInBatch = kNone;
    };
    struct Custom {
        CustomDraw draw;
        Mat4 transform;
    };
    struct Batch {
        int first;
        int last;
        Rect bounds;
    };
    struct Context {
        View view;
        Mat4 viewProjection;
        Rect pixels;
        Rect clip{-1, -1, 2, 2};
    };

    void bindTarget() const;
    float depthOf(const Mat4& transform) const;
    void flush(std::size_t firstCommand);
    void sortCommands(std::size_t firstCommand);
    void addToBatches(int index);
    bool overlaps(const Batch& batch, const Rect& bounds) const;
    void applyState(const Command& command) const;
    void drawBatch(const Batch& batch);
    void drawStagedQuads();

    Context current;
    int nesting = 0;
    bool screenDepthUsed = false;
    std::vector<Command> commands;
    std::vector<Custom> customs;
    std::vector<Quad> worldQuads;
    std::vector<Rect> outerClips;
    std::vector<int> order;
    std::vector<Batch> batches;
    std::vector<Quad> staged;
    int drawCalls = 0;
};

Renderer& renderer();

} // namespace engine
