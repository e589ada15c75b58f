#include "world/scenery/Fence.h"

#include "content/graphics/FenceDefinition.h"
#include "content/graphics/LevelTheme.h"
#include "core/Utils.h"
#include "core/render/ResourceCache.h"
#include "engine/io/Files.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "world/terrain/LevelBlock.h"

using namespace engine;

namespace {

constexpr float kLowestFence = 0.05f;

// Hands out, segment by segment, the part of the texture that each shows. Piece 0 closes an end.
class PieceCursor {
public:
    PieceCursor(const std::vector<Rect>& pieces, float segmentsPerPiece, bool startClosed)
        : pieces(pieces), segmentsPerPiece(segmentsPerPiece)
    {
        begin(startClosed ? pieces.front() : anyMiddlePiece(), false);
    }

    // The width is negative where the piece is mirrored.
    Rect current() const { return slice; }

    void advance(bool closeNext)
    {
        constexpr float kTolerance = 1e-5f;
        const float nextEnd = slice.x + 2 * slice.width;
        if (nextEnd >= piece.x - kTolerance && nextEnd <= piece.maxX() + kTolerance)
            slice.x += slice.width;
        else if (closeNext && pieces.size() > 1)
            begin(pieces.front(), true);
        else
            begin(anyMiddlePiece(), false);
    }

private:
    const Rect& anyMiddlePiece() const
    {
        static Utils::Random random;
        return pieces.size() > 1 ? pieces[random(1, static_cast<int>(pieces.size()) - 1)] : pieces.front();
    }

    void begin(const Rect& next, bool mirrored)
    {
        piece = next;
        slice = {mirrored ? piece.maxX() : piece.x, piece.y, (mirrored ? -piece.width : piece.width) / segmentsPerPiece,
                 piece.height};
    }

    const std::vector<Rect>& pieces;
    float segmentsPerPiece;
    Rect piece;
    Rect slice;
};

// Along the ground's normal, but upright at the block's ends, where it has to meet its neighbours.
Vec2 leanAt(const LevelBlock& block, float x, float t)
{
    const float upright = 1 - Utils::smoothstep(t, 0, 0.1f) + Utils::smoothstep(t, 0.9f, 1);
    return glm::mix(block.getNormalAt(x), Vec2(0, 1), upright);
}

} // namespace

Fence* Fence::create(const FenceDefinition* definition, const LevelBlock* block, bool startClosed, bool endClosed)
{
    return makeAndInit<Fence>(definition, block, startClosed, endClosed);
}

Fence::~Fence()
{
    if (!plist.empty())
        ResourceCache::getInstance()->unloadSpriteSheet(plist);
}

// In texture coordinates; none when a picture is missing.
std::vector<Rect> Fence::loadPieces(const FenceDefinition& definition)
{
    if (definition.plist.empty()) {
        texture = loadTiledTexture(definition.textures.front(), Wrap::Mirror, Wrap::Clamp);
        return texture ? std::vector<Rect>{{0, 0, 1, 1}} : std::vector<Rect>();
    }
    plist = definition.plist;
    ResourceCache::getInstance()->loadSpriteSheet(plist);
    std::vector<Rect> pieces;
    for (const std::string& name : definition.textures) {
        const SpriteFrame* frame = spriteFrames().find(name);
        if (!frame) {
            files().noteMissingAsset(name);
            return {};
        }
        texture = frame->region.texture;
        pieces.push_back(Rect::between(frame->region.uvAt({0, 1}), frame->region.uvAt({1, 0})));
    }
    return pieces;
}

bool Fence::init(const FenceDefinition* definition, const LevelBlock* block, bool startClosed, bool endClosed)
{
    const float height = definition->height;
    if (definition->textures.empty() || !(height >= kLowestFence))
        return false;
    // A piece is twice as wide as it is high, and bends in segments of at most 2.
    const float segmentsPerPiece = std::max(height, 1.0f);
    const float fitting = block->getWidth() * std::max(0.5f, 1 / (2 * height));
    const int segments = static_cast<int>(fitting - std::fmod(fitting, segmentsPerPiece));
    const std::vector<Rect> pieces = loadPieces(*definition);
    if (segments < 1 || pieces.empty())
        return false;

    const LevelTheme& theme = *block->getTheme();
    // In the node's position, by which it is sorted among the props.
    setPositionZ((definition->zOffset + theme.surfaceOffset) * theme.surfaceDepth);
    std::vector<PlainVertex> vertices;
    const auto addPost = [&](int index, float u, const Rect& slice) {
        const float t = static_cast<float>(index) / segments;
        const float x = block->getStartPos().x + t * block->getWidth();
        const Vec2 foot(x, block->getHeightAt(x) + definition->yOffset);
        vertices.push_back({{foot, 0}, {u, slice.maxY()}});
        vertices.push_back({{foot + height * leanAt(*block, x, t), 0}, {u, slice.y}});
    };
    PieceCursor cursor(pieces, segmentsPerPiece, startClosed);
    for (int i = 0; i < segments; ++i) {
        const Rect slice = cursor.current();
        addPost(i, slice.x, slice);
        addPost(i + 1, slice.maxX(), slice);
        cursor.advance(endClosed && i >= segments - 1 - segmentsPerPiece);
    }
    mesh = Mesh(vertices);
    mesh.indexAsQuads();
    return true;
}

void Fence::draw(Renderer& renderer, const Mat4& transform, DrawFlags)
{
    renderer.addCustom(Pass::Transparent3D, getGlobalZOrder(), transform, [this](const Mat4& toWorld) {
        if (useProgram(kTextureProgram, toWorld))
            mesh.drawQuads(texture);
    });
}
