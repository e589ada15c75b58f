#pragma once

#include "engine/render/DrawState.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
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

    bool operator==(const View&) const = default;
};

// Collects what nodes draw, sorts it into passes and draws it in few calls: quads of the same state go together
// whenever that does not change the picture, and those outside the view are dropped.
class Renderer {
public:
    // Draws with GL itself (see Gl.h). The pass's depth state and normal blending are set on entry, and whatever it
    // changes is put back. Capture no more than two pointers, and a frame allocates nothing.
    using CustomDraw = std::function<void(const Mat4& transform)>;
    // Names what a custom draw shows, apart from its transform: two commands of one look draw the same picture at the
    // same transform. Whoever draws takes a new look (newCustomLook) whenever anything it draws with changes, and then
    // a frame whose commands are otherwise the last one's is not drawn. Without a look (0) the frame is always drawn.
    using CustomLook = std::uint64_t;
    static CustomLook newCustomLook();

    // Visits the tree and draws it before returning; between beginFrame and endFrame a view of the screen is drawn at
    // endFrame instead. Calls may nest.
    void render(Node& root, const View& view);

    // For Node::draw. The quads are copied.
    void addQuads(const DrawState& state, std::span<const Quad> quads, const Mat4& transform);
    void addFill(const Rect& area, Color4 color, Pass pass, float globalZ, const Mat4& transform);
    void addCustom(Pass pass, float globalZ, const Mat4& transform, CustomDraw draw, CustomLook look = 0);
    // For a view of the screen being visited: it will cover the screen with opaque pixels from its bottom edge up to
    // `top`, between `left` and `right` (clip space, -1 to 1). In each of a few upright strips of the screen where such
    // pieces meet across the strip's width, the views of the screen drawn before it are not drawn below the lowest of
    // them there.
    void addCover(float left, float right, float top);
    // The same up to a line through these points, from left to right, whose ends are taken to go on level.
    void addCover(float left, float right, std::span<const Vec2> topLine);
    // What is added until the matching pop is cut to this rectangle, taken as an upright box on screen.
    void pushClip(const Rect& area, const Mat4& transform);
    void popClip();

    // Of the view being rendered.
    CameraMask getCameraFlag() const { return current.view.cameraFlag; }
    const Mat4& getViewProjection() const { return current.viewProjection; }

    // Starts a frame on the screen, and clears the count of draw calls.
    void beginFrame();
    // Clears the screen (its colour only when no view of the whole window covers all of it, see addCover) and draws
    // the frame's views of it, unless `always` is false and the frame would look just as
    // the last one drawn: the same commands with the same quads, no custom command, no unseen change, and no call of
    // redrawNextFrame. Returns whether it drew; when it did not, the screen holds what it held.
    bool endFrame(bool always);
    // For what the frame's commands cannot show: the window was uncovered or resized.
    void redrawNextFrame() { lastDrawn.valid = false; }
    // A custom command counts as one. None when the frame was not drawn.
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
        CustomLook look = 0;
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

        bool operator==(const Context&) const = default;
    };

    // A view of the screen that waits for the end of the frame, and its commands.
    struct ScreenView {
        Context context;
        std::size_t firstCommand;
        std::size_t endCommand;
    };
    struct Cover {
        std::size_t view; // of screenViews
        float left;
        float right;
        std::size_t firstPoint; // of coverLines
        std::size_t endPoint;
    };
    // What the last frame drawn was made of.
    struct Drawn {
        bool valid = false;
        int contextGeneration = 0;
        std::uint64_t unseenChanges = 0;
        std::vector<ScreenView> views;
        std::vector<Command> commands;
        std::vector<Quad> quads;
        std::vector<std::pair<CustomLook, Mat4>> customs;
    };

    void bindTarget() const;
    float depthOf(const Mat4& transform) const;
    bool looksAsLastDrawn() const;
    bool coversWindow() const;
    std::optional<float> coveredBelow(std::size_t view, float left, float right);
    void leaveOutCovered(std::size_t view);
    void rememberAsDrawn();
    // In each region in turn (clip space).
    void flush(std::size_t firstCommand, std::size_t endCommand, std::span<const Rect> parts);
    void sortCommands(std::size_t firstCommand, std::size_t endCommand);
    void addToBatches(int index);
    bool overlaps(const Batch& batch, const Rect& bounds) const;
    void applyState(const Command& command, const Rect& clip) const;
    void drawInParts(const Batch& batch, std::span<const Rect> parts);
    void drawBatch(const Batch& batch, const Rect& region);
    void drawStagedQuads();

    Context current;
    int nesting = 0;
    bool inFrame = false;
    std::vector<ScreenView> screenViews;
    std::vector<Cover> covers;
    std::vector<Vec2> coverLines;
    std::vector<Cover> pieces;
    std::vector<Rect> regions; // of the view being drawn
    Drawn lastDrawn;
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
