/*
 * Turns visits of node trees into sorted, batched GL draws. During a visit, commands are appended
 * that refer by index to shared lists of quads and custom draws; flush() then sorts a range of
 * them, gathers batches and draws these. Top-level views of the screen inside a frame are recorded
 * instead, and endFrame() flushes them in order or skips them when nothing differs from the last
 * drawn frame. Covers let earlier views leave out what a later one hides. `current` describes the
 * view in progress and is swapped out and back around nested renders.
 */
#include "engine/render/Renderer.h"

#include "engine/Display.h"
#include "engine/render/Gl.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>

namespace engine {
namespace {

// Clip space from -1 to 1 both ways. It also serves as the mark for "no scissor", found by exact
// comparison in applyState() and drawBatch().
constexpr Rect kWholeView{-1, -1, 2, 2};
// How many batches back a command looks for one of its own state.
constexpr int kBatchLookBack = 24;
// How many of a batch's commands are tested one by one before it counts as being in the way.
constexpr int kMaxOverlapTests = 96;
// Indices have 16 bits and a quad has four vertices, so 16384 quads use up the indices 0 to 65535.
constexpr std::size_t kMaxQuadsPerCall = 65536 / 4;
// What a cut to a region of the view leaves beyond it, for the rounding of both edges.
constexpr float kRoundingPixels = 2;

// Built once for the largest call; the second quad gets 4, 5, 6, 6, 5, 7. Every call can start
// from the beginning of the list because drawStagedQuads() moves the vertex pointers instead.
const std::vector<GLushort>& quadIndices()
{
    static const std::vector<GLushort> indices = [] {
        std::vector<GLushort> all;
        for (std::size_t quad = 0; quad < kMaxQuadsPerCall; ++quad) {
            for (const int corner : {0, 1, 2, 2, 1, 3})
                all.push_back(quad * 4 + corner);
        }
        return all;
    }();
    return indices;
}

// Gathers the extent of points on screen.
class ScreenBounds {
public:
    void add(Vec4 clip)
    {
        // With w at or below zero the division gives no usable place on screen. One such point
        // makes get() answer with the whole view, which may draw too much but drops nothing that
        // is visible.
        behindCamera = behindCamera || clip.w <= 0;
        const Vec2 point = Vec2(clip) / clip.w;
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    Rect get() const { return behindCamera ? kWholeView : Rect::between(low, high); }

private:
    // The extremes start the wrong way round, so that the first point sets both.
    Vec2 low{std::numeric_limits<float>::max()};
    Vec2 high{std::numeric_limits<float>::lowest()};
    bool behindCamera = false;
};

// A rectangle given in fractions of another.
Rect partOf(const Rect& whole, const Rect& fractions)
{
    // The two corners are rounded, not the origin and the size, so that neighbours sharing a
    // fraction meet without gap or overlap: at a quarter of 101 pixels one ends at 25 and the next
    // begins at 25.
    const Vec2 size = whole.size().toVec();
    return Rect::between(glm::round(whole.origin() + fractions.origin() * size),
                         glm::round(whole.origin() + Vec2(fractions.maxX(), fractions.maxY()) * size));
}

// Puts back, when it goes, the frame buffer and viewport that it found.
class SavedBinding {
public:
    SavedBinding()
    {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frameBuffer);
        glGetIntegerv(GL_VIEWPORT, viewport.data());
    }
    SavedBinding(const SavedBinding&) = delete;
    ~SavedBinding()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }

private:
    GLint frameBuffer = 0;
    std::array<GLint, 4> viewport{};
};

void setDepthState(Pass pass)
{
    (pass == Pass::Flat ? glDisable : glEnable)(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Transparent 3D commands are tested against the depth of the opaque ones but leave none
    // themselves. Since this mask also holds back glClear, it has to be switched on before the
    // depth buffer is cleared.
    glDepthMask(pass == Pass::Opaque3D);
}

void resetState()
{
    setDepthState(Pass::Flat);
    glDisable(GL_SCISSOR_TEST);
    gl::setBlend(Blend::Normal);
}

// The order of passes within one globalZ: opaque first, so that its depth is there for the
// transparent pass to be tested against, and flat on top.
int passRank(Pass pass)
{
    return pass == Pass::Opaque3D ? 0 : pass == Pass::Transparent3D ? 1 : 2;
}

// Something blended in the opaque pass still writes depth, so its mostly clear pixels have to be
// left out by the cutout program, or they would hide what lies behind them.
const std::string& builtInProgramFor(const DrawState& state)
{
    if (!state.texture)
        return kColorProgram;
    return state.pass == Pass::Opaque3D && state.blend != Blend::Off ? kCutoutProgram : kSpriteProgram;
}

} // namespace

Renderer& renderer()
{
    // Allocated and not deleted, so its destructor does not run at exit, when the context may be
    // gone.
    static auto& instance = *new Renderer;
    return instance;
}

void Renderer::beginFrame()
{
    drawCalls = 0;
    inFrame = true;
    screenViews.clear();
    covers.clear();
    coverLines.clear();
}

void Renderer::addCover(float left, float right, float top)
{
    const Vec2 line[] = {{left, top}, {right, top}};
    addCover(left, right, line);
}

void Renderer::addCover(float left, float right, std::span<const Vec2> topLine)
{
    // Nesting is 1 just while a top-level view is being visited. Views inside it, and those into a
    // target, are drawn at once and cannot hide a recorded view.
    if (!inFrame || nesting != 1 || current.view.target || topLine.empty())
        return;
    // render() records the view after its visit, so the present size is the index that this view
    // is about to get.
    covers.push_back({screenViews.size(), left, right, coverLines.size(), coverLines.size() + topLine.size()});
    coverLines.insert(coverLines.end(), topLine.begin(), topLine.end());
}

namespace {

// The lowest point of a line, given from left to right and level beyond its ends, between two places across.
float lowestOn(std::span<const Vec2> line, float left, float right)
{
    const auto at = [line](float x) {
        // The first point strictly to the right of x. The one before it is at x or to its left, so
        // the divisor below is positive even if two points share a place. On a line from (0, 0.2)
        // to (1, 0.6), x = 0.5 gives 0.4.
        const auto after = std::ranges::find_if(line, [x](Vec2 point) { return point.x > x; });
        if (after == line.begin())
            return line.front().y;
        if (after == line.end())
            return line.back().y;
        const Vec2 from = *(after - 1);
        return glm::mix(from.y, after->y, (x - from.x) / (after->x - from.x));
    };
    // Between its points the line is straight, so the lowest place is at an end of the range or at
    // a point inside it.
    float lowest = std::min(at(left), at(right));
    for (const Vec2& point : line) {
        if (point.x > left && point.x < right)
            lowest = std::min(lowest, point.y);
    }
    return lowest;
}

} // namespace

// Between left and right: the lowest top of the covers of one later view on the same pixels whose pieces span that
// width; the highest of those of all later views.
std::optional<float> Renderer::coveredBelow(std::size_t view, float left, float right)
{
    std::optional<float> highest;
    for (std::size_t later = view + 1; later < screenViews.size(); ++later) {
        // Clip coordinates of two views can be compared only if both map to the same pixels.
        if (screenViews[later].context.pixels != screenViews[view].context.pixels)
            continue;
        pieces.clear();
        std::ranges::copy_if(covers, std::back_inserter(pieces), [&](const Cover& c) { return c.view == later; });
        std::ranges::sort(pieces, {}, &Cover::left);
        // How far the width is spanned without a gap, walking the pieces by their left edges. For
        // a width from 0 to 0.5, pieces from 0 to 0.3 and from 0.2 to 0.6 move it to 0.3 and then
        // 0.6, which is enough; had the second begun at 0.35, the walk would end there and this
        // view would cover nothing.
        float reached = left;
        float lowestTop = 1;
        for (const Cover& piece : pieces) {
            if (piece.right < left)
                continue;
            if (piece.left > reached)
                break;
            const std::span<const Vec2> line(coverLines.begin() + piece.firstPoint,
                                             coverLines.begin() + piece.endPoint);
            lowestTop = std::min(lowestTop, lowestOn(line, std::max(left, piece.left), std::min(right, piece.right)));
            reached = std::max(reached, piece.right);
            if (reached >= right)
                break;
        }
        // Each later view hides what is below its own top by itself, so the highest of these tops
        // counts.
        if (reached >= right)
            highest = std::max(highest.value_or(-1.0f), lowestTop);
    }
    return highest;
}

// Splits the view into the regions that it is drawn in: upright strips, each only above what covers it. Neighbours cut
// alike are drawn as one.
void Renderer::leaveOutCovered(std::size_t view)
{
    constexpr int kStrips = 8;
    // One pixel is 2 / height in clip space, so in a view 1000 pixels high the margin of two
    // pixels is 0.004.
    const float margin = 2 * kRoundingPixels / screenViews[view].context.pixels.height;
    regions.clear();
    for (int strip = 0; strip < kStrips; ++strip) {
        const float left = -1 + 2.0f * strip / kStrips;
        const float right = strip + 1 == kStrips ? 1 : -1 + 2.0f * (strip + 1) / kStrips;
        const std::optional<float> below = coveredBelow(view, left, right);
        // A strip without cover keeps its full height. If that holds for all eight, they merge
        // into the whole view.
        const float bottom = std::clamp(below ? *below - margin : -1, -1.0f, 1.0f);
        if (!regions.empty() && regions.back().y == bottom)
            regions.back() = Rect::between(regions.back().origin(), {right, 1});
        else
            regions.push_back(Rect::between({left, bottom}, {right, 1}));
    }
}

// Whether a view of the whole window covers all of it, so that no pixel of it shows what the window held before.
bool Renderer::coversWindow() const
{
    const Size size = display().getWindowSize();
    const Rect window{0, 0, size.width, size.height};
    return std::ranges::any_of(covers, [&](const Cover& cover) {
        const Rect& pixels = screenViews[cover.view].context.pixels;
        // Half a pixel along the longer side, as a tolerance: 0.001 for 1000 pixels. One cover has
        // to reach all the edges by itself; several that do so together are not recognised, and
        // then the colour is cleared.
        const float halfPixel = 1 / std::max(pixels.width, pixels.height);
        const auto line = std::span(coverLines).subspan(cover.firstPoint, cover.endPoint - cover.firstPoint);
        return pixels == window && cover.left <= -1 + halfPixel && cover.right >= 1 - halfPixel &&
               std::ranges::all_of(line, [&](Vec2 point) { return point.y >= 1 - halfPixel; });
    });
}

bool Renderer::endFrame(bool always)
{
    inFrame = false;
    // The comparison needs this frame's lists, so it comes before they are emptied below.
    const bool drawing = always || !looksAsLastDrawn();
    if (drawing) {
        const SavedBinding callers;
        const Context outer = current;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0, 0, 0, 1);
        // resetState() leaves depth writes off, and the clear would then pass over the depth
        // buffer.
        glDepthMask(GL_TRUE);
        glClear((coversWindow() ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // The depth buffer is fresh now, so the first view that uses depth can do without a clear
        // of its own in flush().
        screenDepthUsed = false;
        for (std::size_t i = 0; i < screenViews.size(); ++i) {
            const ScreenView& view = screenViews[i];
            leaveOutCovered(i);
            current = view.context;
            bindTarget();
            resetState();
            flush(view.firstCommand, view.endCommand, regions);
            resetState();
        }
        current = outer;
        // The lists are copied before they are emptied. `current` is already back to what it was,
        // as the recorded views carry their own contexts.
        rememberAsDrawn();
    }
    screenViews.clear();
    covers.clear();
    coverLines.clear();
    commands.clear();
    customs.clear();
    worldQuads.clear();
    return drawing;
}

bool Renderer::looksAsLastDrawn() const
{
    const Drawn& last = lastDrawn;
    // The cheap tests come first. Equal counts of quads are also what allows memcmp below to read
    // the same length from both lists.
    if (!last.valid || last.contextGeneration != gl::contextGeneration() || last.unseenChanges != unseenChanges() ||
        last.customs.size() != customs.size() || last.commands.size() != commands.size() ||
        last.quads.size() != worldQuads.size())
        return false;
    const auto sameCustom = [](const std::pair<CustomLook, Mat4>& a, const Custom& b) {
        return a.first == b.look && a.second == b.transform;
    };
    const auto sameView = [](const ScreenView& a, const ScreenView& b) {
        return a.firstCommand == b.firstCommand && a.endCommand == b.endCommand && a.context == b.context;
    };
    // nextInBatch is left out on purpose: flush() has linked the remembered commands, while the
    // new ones are still unlinked, so comparing it would make equal frames look different.
    const auto sameCommand = [](const Command& a, const Command& b) {
        return a.state == b.state && a.clip == b.clip && a.bounds == b.bounds && a.depth == b.depth &&
               a.firstQuad == b.firstQuad && a.quadCount == b.quadCount && a.custom == b.custom;
    };
    return std::ranges::equal(last.customs, customs, sameCustom) &&
           std::ranges::equal(last.views, screenViews, sameView) &&
           std::ranges::equal(last.commands, commands, sameCommand) &&
           std::memcmp(last.quads.data(), worldQuads.data(), worldQuads.size() * sizeof(Quad)) == 0;
}

// A frame with a custom command of no look is never compared, so nothing of it is kept.
void Renderer::rememberAsDrawn()
{
    lastDrawn.valid = std::ranges::none_of(customs, [](const Custom& custom) { return custom.look == 0; });
    lastDrawn.contextGeneration = gl::contextGeneration();
    lastDrawn.unseenChanges = unseenChanges();
    if (!lastDrawn.valid)
        return;
    lastDrawn.views = screenViews;
    lastDrawn.commands = commands;
    lastDrawn.quads = worldQuads;
    lastDrawn.customs.clear();
    for (const Custom& custom : customs)
        lastDrawn.customs.emplace_back(custom.look, custom.transform);
}

Renderer::CustomLook Renderer::newCustomLook()
{
    // Counting starts at 1, since 0 means that there is no look.
    static CustomLook last = 0;
    return ++last;
}

void Renderer::render(Node& root, const View& view)
{
    const Size targetSize = view.target ? view.target->getTexture()->getPixelSize() : Size();
    const Rect whole = view.target ? Rect{0, 0, targetSize.width, targetSize.height} : display().getViewport();
    // The new context starts with the whole view as its clip, so clips pushed in an outer view do
    // not cut a nested one.
    const Context outer = std::exchange(current, {view, view.projection * view.view, partOf(whole, view.viewport)});
    // Outside a frame whoever called may have a frame buffer and a viewport of their own.
    std::optional<SavedBinding> callers;
    if (nesting == 0)
        callers.emplace();
    // Indices, because the lists may move as they grow. A nested render takes its own entries off
    // again before it returns, so what this view adds stays in one unbroken range.
    const std::size_t firstCommand = commands.size();
    const std::size_t firstCustom = customs.size();
    const std::size_t firstQuad = worldQuads.size();

    // The target is bound before the visit, for nodes that draw at once.
    bindTarget();
    resetState();
    ++nesting;
    root.visit(*this, Mat4(), 0);
    --nesting;
    // Just a top-level view of the screen within a frame can wait for endFrame(). Any other is
    // drawn here and its entries are removed, leaving the lists as they were found.
    if (inFrame && nesting == 0 && !view.target) {
        screenViews.push_back({current, firstCommand, commands.size()});
    } else {
        flush(firstCommand, commands.size(), std::span(&kWholeView, 1));
        resetState();
        commands.resize(firstCommand);
        customs.resize(firstCustom);
        worldQuads.resize(firstQuad);
    }
    current = outer;
    // The nested render happened in the middle of an outer visit, whose remaining nodes may draw
    // at once and need their own frame buffer and viewport again.
    if (nesting > 0)
        bindTarget();
}

void Renderer::bindTarget() const
{
    if (current.view.target)
        current.view.target->bind();
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(current.pixels.x, current.pixels.y, current.pixels.width, current.pixels.height);
}

void Renderer::addQuads(const DrawState& state, std::span<const Quad> quads, const Mat4& transform)
{
    if (quads.empty())
        return;
    const std::size_t firstQuad = worldQuads.size();
    // Copied first and then moved to world space in place. Quads of nodes with different
    // transforms can thus share one draw call, with the identity as model matrix.
    worldQuads.insert(worldQuads.end(), quads.begin(), quads.end());
    ScreenBounds bounds;
    for (Quad& quad : std::span(worldQuads).subspan(firstQuad)) {
        for (Vertex& vertex : quad) {
            const Vec4 world = transform * Vec4(vertex.position, 1);
            vertex.position = world;
            bounds.add(current.viewProjection * world);
        }
    }
    // When nothing lies inside the clip, the copies are taken off again and no command is left
    // behind.
    if (!bounds.get().overlaps(current.clip)) {
        worldQuads.resize(firstQuad);
        return;
    }
    // Bounds are cut to the clip, so that parts which cannot be seen do not count as overlapping
    // when batches are formed.
    commands.push_back({state, current.clip, intersection(bounds.get(), current.clip), depthOf(transform),
                        static_cast<int>(firstQuad), static_cast<int>(quads.size())});
}

void Renderer::addFill(const Rect& area, Color4 color, Pass pass, float globalZ, const Mat4& transform)
{
    if (color.a == 0)
        return;
    const Quad quad = makeQuad(area, {}, premultiplied(color));
    // An opaque colour needs no blending. The blend mode is part of the state, so opaque and
    // translucent fills end up in different batches.
    addQuads({.blend = color.a == 255 ? Blend::Off : Blend::Normal, .pass = pass, .globalZ = globalZ}, {&quad, 1},
             transform);
}

void Renderer::addCustom(Pass pass, float globalZ, const Mat4& transform, CustomDraw draw, CustomLook look)
{
    // What a custom draw touches is unknown, so its bounds are the entire clip. Later quads that
    // overlap it are then not moved into a batch before it.
    commands.push_back({.state = {.pass = pass, .globalZ = globalZ},
                        .clip = current.clip,
                        .bounds = current.clip,
                        .depth = depthOf(transform),
                        .custom = static_cast<int>(customs.size())});
    customs.push_back({std::move(draw), transform, look});
}

// Larger is nearer.
float Renderer::depthOf(const Mat4& transform) const
{
    // The third row of the view matrix times the transform's translation: the depth of the node's
    // origin in view space, without multiplying whole matrices. A node at -5 is nearer than one at
    // -10.
    const Mat4& view = current.view.view;
    return glm::dot(Vec4(view[0].z, view[1].z, view[2].z, view[3].z), transform[3]);
}

void Renderer::pushClip(const Rect& area, const Mat4& transform)
{
    ScreenBounds bounds;
    for (const Vertex& corner : makeQuad(area))
        bounds.add(current.viewProjection * transform * Vec4(corner.position, 1));
    // An inner clip can only narrow the one in force. The former clip is kept for popClip().
    outerClips.push_back(std::exchange(current.clip, intersection(current.clip, bounds.get())));
}

// Needs a matching pushClip(), as reading the back of an empty stack is undefined.
void Renderer::popClip()
{
    current.clip = outerClips.back();
    outerClips.pop_back();
}

void Renderer::flush(std::size_t firstCommand, std::size_t endCommand, std::span<const Rect> parts)
{
    sortCommands(firstCommand, endCommand);
    batches.clear();
    for (const int index : order)
        addToBatches(index);

    const bool usesDepth = std::ranges::any_of(order, [this](int i) { return commands[i].state.pass != Pass::Flat; });
    // A target's depth is cleared for each flush that uses it, the screen's from the second such
    // view of a frame on, since endFrame() has cleared it for the first. Without this, depths from
    // one view would hide parts of the next.
    if (usesDepth && (current.view.target || std::exchange(screenDepthUsed, true))) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    for (const Batch& batch : batches) {
        if (parts.size() == 1)
            drawBatch(batch, parts.front());
        else
            drawInParts(batch, parts);
    }
}

// Only in the parts that the batch reaches into, each from the higher of its bottom and the batch's (less two pixels
// for rounding): where the batch lies above the cuts of neighbouring parts, it is drawn in them at once.
void Renderer::drawInParts(const Batch& batch, std::span<const Rect> parts)
{
    // Say this comes to 0.2 and three neighbouring parts begin at -0.5, 0.1 and 0.4. The first two
    // pieces both start at 0.2 and are drawn as one; the third starts at 0.4 and takes a draw of
    // its own.
    const float bottom = batch.bounds.y - 2 * kRoundingPixels / current.pixels.height;
    std::optional<Rect> pending;
    for (const Rect& part : parts) {
        if (!batch.bounds.overlaps(part)) {
            // A part that the batch misses ends the run, as a joined piece would reach across it.
            if (pending)
                drawBatch(batch, *std::exchange(pending, std::nullopt));
            continue;
        }
        const Rect piece = Rect::between({part.x, std::max(part.y, bottom)}, {part.maxX(), part.maxY()});
        if (pending && pending->y == piece.y) {
            pending = Rect::between(pending->origin(), {piece.maxX(), piece.maxY()});
            continue;
        }
        if (pending)
            drawBatch(batch, *pending);
        pending = piece;
    }
    if (pending)
        drawBatch(batch, *pending);
}

void Renderer::sortCommands(std::size_t firstCommand, std::size_t endCommand)
{
    // Indices are sorted and the commands stay where they are, so that the links between them and
    // the recorded ranges keep their meaning.
    order.resize(endCommand - firstCommand);
    std::iota(order.begin(), order.end(), static_cast<int>(firstCommand));
    const auto key = [this](int index) {
        const Command& command = commands[index];
        // Blending needs the far ones first, and a smaller depth is farther. The other passes
        // ignore depth, and the index at the end of the key keeps the order of adding among
        // equals, which sort() alone would not promise.
        const float depth = command.state.pass == Pass::Transparent3D ? command.depth : 0;
        return std::tuple(command.state.globalZ, passRank(command.state.pass), depth, index);
    };
    if (!std::ranges::is_sorted(order, {}, key))
        std::ranges::sort(order, {}, key);
}

// A command joins an earlier batch of its state if nothing that is drawn in between overlaps it.
void Renderer::addToBatches(int index)
{
    const Command& command = commands[index];
    // A custom command looks back at nothing and so gets a batch to itself.
    const int lookBack = command.custom == kNone ? std::min<int>(kBatchLookBack, batches.size()) : 0;
    for (auto batch = batches.rbegin(); batch != batches.rbegin() + lookBack; ++batch) {
        const Command& first = commands[batch->first];
        if (first.custom == kNone && first.state == command.state && first.clip == command.clip) {
            // The batch is a linked list through the commands. If it ends with 7 and 9 joins, the
            // exchange makes 9 the last and yields 7, whose link is then set to 9.
            commands[std::exchange(batch->last, index)].nextInBatch = index;
            batch->bounds = enclosing(batch->bounds, command.bounds);
            return;
        }
        // Joining a batch further back would draw the command before this one and change which is
        // on top, so the search ends and a new batch begins.
        if (overlaps(*batch, command.bounds))
            break;
    }
    batches.push_back({index, index, command.bounds});
}

bool Renderer::overlaps(const Batch& batch, const Rect& bounds) const
{
    if (!batch.bounds.overlaps(bounds))
        return false;
    int tests = 0;
    for (int i = batch.first; i != kNone; i = commands[i].nextInBatch) {
        // A batch with too many commands is taken to overlap. That may cost a draw call but cannot
        // change the picture.
        if (++tests > kMaxOverlapTests || commands[i].bounds.overlaps(bounds))
            return true;
    }
    return false;
}

void Renderer::applyState(const Command& command, const Rect& clip) const
{
    setDepthState(command.state.pass);
    gl::setBlend(command.state.blend);
    if (clip == kWholeView) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // From -1 to 1 into fractions from 0 to 1: a clip with x = -0.5 and width 1 becomes 0.25 and
    // 0.5, which in a view 800 pixels wide is 200 to 600.
    const Rect box = partOf(current.pixels, Rect{clip.x + 1, clip.y + 1, clip.width, clip.height} * 0.5f);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.width, box.height);
}

void Renderer::drawBatch(const Batch& batch, const Rect& region)
{
    const Command& first = commands[batch.first];
    const Rect clip = region == kWholeView ? first.clip : intersection(first.clip, region);
    // Nothing of the batch is left in this region, so no state is set and no draw call counted.
    if (clip.width <= 0 || clip.height <= 0)
        return;
    applyState(first, clip);
    if (first.custom != kNone) {
        // In a view that is cut into parts, a custom command can run once for each piece and
        // counts each time.
        ++drawCalls;
        customs[first.custom].draw(customs[first.custom].transform);
        // Culling left on by a custom draw would make quads of the other winding vanish from the
        // batches after it.
        glDisable(GL_CULL_FACE);
        return;
    }

    const DrawState& state = first.state;
    // A material whose program is not linked gives way to the built-in one, so its quads still
    // appear. Both get the identity, as the vertices are in world space already.
    if (state.material && state.material->getProgram()->isLinked())
        state.material->use(Mat4());
    else
        programs().find(builtInProgramFor(state))->use(Mat4());
    if (state.texture)
        state.texture->bind();

    staged.clear();
    // Following the links gives the sorted order, so quads that overlap within a batch keep which
    // is on top.
    for (int i = batch.first; i != kNone; i = commands[i].nextInBatch) {
        const auto quads = worldQuads.begin() + commands[i].firstQuad;
        staged.insert(staged.end(), quads, quads + commands[i].quadCount);
    }
    drawStagedQuads();
}

// From client memory. The engine thus owns no buffer names, and the game's buffers can keep theirs in a new context.
void Renderer::drawStagedQuads()
{
    // With a buffer bound, the pointers given below would be read as offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl::enableAttributes(gl::kPositionFlag | gl::kColorFlag | gl::kTexCoordFlag);
    for (std::size_t done = 0; done < staged.size(); done += kMaxQuadsPerCall) {
        // The attributes start at the first quad of this call, so the shared indices fit again.
        // For 20000 quads, the first call draws 16384 and the second the remaining 3616.
        const Vertex& vertex = staged[done][0];
        glVertexAttribPointer(gl::kPositionLocation, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertex.position);
        glVertexAttribPointer(gl::kColorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &vertex.color);
        glVertexAttribPointer(gl::kTexCoordLocation, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertex.uv);
        const std::size_t count = std::min(staged.size() - done, kMaxQuadsPerCall);
        glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, quadIndices().data());
        ++drawCalls;
    }
}

} // namespace engine
