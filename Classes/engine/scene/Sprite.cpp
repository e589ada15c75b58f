/*
 * Draws a region of a texture as one quad, or as several pieces that leave out its clear parts.
 * Each way of choosing a picture ends in show(), which stores the region and takes its size.
 * Setters only mark the quad stale; drawInPass() rebuilds it through updateQuad(), which ends in
 * cutToCoverage(). The texture's change count is compared at each draw too, so a changed texture
 * also leads to a rebuild.
 */
#include "engine/scene/Sprite.h"

#include "engine/Display.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Sprite::Sprite()
{
    setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create(const std::string& name)
{
    Sprite* sprite = create();
    // setImage() accepts the empty name and succeeds, so it has to be ruled out here for the
    // result to be null.
    return !name.empty() && sprite->setImage(name) ? sprite : nullptr;
}

Sprite* Sprite::createWithFrame(SpriteFrame* frame)
{
    if (!frame)
        return nullptr;
    Sprite* sprite = create();
    sprite->setFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithFrameName(const std::string& name)
{
    return createWithFrame(spriteFrames().find(name));
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    // A null texture is passed on as a null frame, so the result is null rather than a blank
    // sprite.
    return createWithFrame(texture ? SpriteFrame::create(TextureRegion::whole(texture)) : nullptr);
}

bool Sprite::setImage(const std::string& name)
{
    // The asset build writes some pictures of an atlas as files too, from the same drawing. The atlas's copy is
    // taken, as a widget takes it, so that such a picture draws in one call with its neighbours.
    if (name.empty())
        setFrame(nullptr);
    else if (SpriteFrame* frame = spriteFrames().find(name))
        setFrame(frame);
    else if (Texture* texture = textures().load(name))
        setTexture(texture);
    else
        return false;
    return true;
}

void Sprite::setFrame(SpriteFrame* frame)
{
    show(frame ? frame->region : TextureRegion());
}

SpriteFrame* Sprite::getFrame() const
{
    // Only the region goes into the frame; flips, a stretched size and the rectangle of
    // setTextureCoordinates() do not.
    return region.texture ? SpriteFrame::create(region) : nullptr;
}

void Sprite::setTexture(Texture* value)
{
    show(TextureRegion::whole(value));
}

void Sprite::setTextureRect(const Rect& points)
{
    // The region is kept in pixels: at a content scale of 2, a part of 10 by 20 points is stored
    // as 20 by 40. The old texture and its rotated flag stay, and the new part counts as
    // untrimmed.
    const Rect pixels = points * display().getContentScale();
    show({.texture = region.texture, .rect = pixels, .rotated = region.rotated, .untrimmedSize = pixels.size()});
}

Rect Sprite::getTextureRect() const
{
    return region.rect * (1 / display().getContentScale());
}

void Sprite::setTextureCoordinates(const Rect& points)
{
    // Lasts until the next show(), which drops it, so it has to be set after the picture or the
    // texture rectangle.
    sampledPixels = points * display().getContentScale();
    quadStale = true;
}

void Sprite::setFlippedX(bool value)
{
    flippedX = value;
    quadStale = true;
}

void Sprite::setFlippedY(bool value)
{
    flippedY = value;
    quadStale = true;
}

void Sprite::setContentSize(Size value)
{
    Node::setContentSize(value);
    // show() relies on this line to have the quad rebuilt for a new region.
    quadStale = true;
}

void Sprite::show(const TextureRegion& value)
{
    // The region comes first because the size is read from it. Any size set earlier is replaced,
    // so a stretched sprite has to be stretched again after its picture changes.
    region = value;
    sampledPixels.reset();
    setContentSize(region.getContentSize());
}

// Needs a texture, since cutToCoverage() reads it without a check; drawInPass() returns before
// this when there is none.
void Sprite::updateQuad()
{
    const Size size = getContentSize();
    quad = region.quadIn({0, 0, size.width, size.height});
    isCut = false;
    cutFor = region.texture ? region.texture->getChangeCount() : 0;
    if (sampledPixels) {
        // Only the texture coordinates of this second quad are used, so the empty rectangle for
        // its positions does not matter.
        const Quad sampled = TextureRegion{.texture = region.texture, .rect = *sampledPixels}.quadIn({});
        for (std::size_t corner = 0; corner < quad.size(); ++corner)
            quad[corner].uv = sampled[corner].uv;
    }
    // Flipping mirrors positions within the content size and leaves the texture coordinates alone,
    // so trimmed margins change sides too: in a width of 32, a corner at x = 4 moves to 28.
    for (Vertex& vertex : quad) {
        if (flippedX)
            vertex.position.x = size.width - vertex.position.x;
        if (flippedY)
            vertex.position.y = size.height - vertex.position.y;
    }
    cutToCoverage();
}

// Walks across the sampled part of the texture band by band, keeps the rows of each band that
// coverage reports, and gathers them in pieces. updateQuad() has set isCut to false, so each early
// return means the whole quad is drawn. The result depends on blend and material, which is why
// their setters mark the quad stale.
void Sprite::cutToCoverage()
{
    const Coverage& coverage = region.texture->getCoverage();
    // A clear pixel leaves what is behind it only with the built-in program, blended, and sampled from one level.
    // Repeated upright, its top row would blend in its bottom one.
    const Sampling& sampling = region.texture->getSampling();
    if (coverage.isEmpty() || blend == Blend::Off || material || region.rotated || sampling.mipmaps ||
        sampling.vertical == Wrap::Repeat)
        return;
    const Quad& whole = quad;
    // Lower left, lower right, upper left: the texture coordinates must run along the quad's sides.
    const Vertex& origin = whole[0];
    const Vertex& across = whole[1];
    const Vertex& up = whole[2];
    constexpr float kSlack = 1e-4f;
    // The first two tests turn away coordinates that run askew to the sides. The last two turn
    // away a part without width or height, which would make between() divide by zero.
    if (std::abs(origin.uv.y - across.uv.y) > kSlack || std::abs(origin.uv.x - up.uv.x) > kSlack ||
        std::abs(across.uv.x - origin.uv.x) < kSlack || std::abs(up.uv.y - origin.uv.y) < kSlack)
        return;
    const Size pixels = region.texture->getPixelSize();
    const float firstColumn = std::min(origin.uv.x, across.uv.x) * pixels.width;
    const float endColumn = std::max(origin.uv.x, across.uv.x) * pixels.width;
    const float firstRow = std::min(origin.uv.y, up.uv.y) * pixels.height;
    const float endRow = std::max(origin.uv.y, up.uv.y) * pixels.height;
    const bool repeats = sampling.horizontal == Wrap::Repeat;
    // Coverage describes the texture's own pixels, so a part that reaches outside them is drawn
    // whole. Only sideways repeating is handled, by the loop below.
    if ((!repeats && (firstColumn < -kSlack || endColumn > pixels.width + kSlack)) || firstRow < -kSlack ||
        endRow > pixels.height + kSlack)
        return;
    const float bandWidth = Coverage::kBandWidth;
    // Bounds the work and the number of pieces when a picture repeats many times: with 8 bands, a
    // part more than 32 bands wide is drawn whole.
    if ((endColumn - firstColumn) / bandWidth > 4 * coverage.getBandCount())
        return;

    // From texture coordinates to the quad's own; the quad's own sides are kept exactly, so that its edges stay
    // where they were.
    const bool leftFirst = origin.uv.x < across.uv.x;
    const bool lowerFirst = origin.uv.y < up.uv.y;
    // Linear, with both ends returned unrounded: 25 between 0 and 100, placed from 0 to 200, gives
    // 50. A flipped sprite has start above end, and the same formula then runs backwards.
    const auto between = [](float at, float from, float to, float start, float end) {
        return at == from ? start : at == to ? end : start + (at - from) / (to - from) * (end - start);
    };
    const auto placed = [&](float column, float row) {
        Vertex vertex = origin;
        vertex.uv = {column / pixels.width, row / pixels.height};
        vertex.position.x = between(column, firstColumn, endColumn, leftFirst ? origin.position.x : across.position.x,
                                    leftFirst ? across.position.x : origin.position.x);
        vertex.position.y = between(row, firstRow, endRow, lowerFirst ? origin.position.y : up.position.y,
                                    lowerFirst ? up.position.y : origin.position.y);
        // On the outer edges the original coordinates are taken, since dividing pixels by the
        // texture's size again could round them differently.
        if (column == firstColumn || column == endColumn)
            vertex.uv.x = (column == firstColumn) == leftFirst ? origin.uv.x : across.uv.x;
        if (row == firstRow || row == endRow)
            vertex.uv.y = (row == firstRow) == lowerFirst ? origin.uv.y : up.uv.y;
        return vertex;
    };
    pieces.clear();
    Coverage::Rows lastRows;
    // Lies before the first start, so the first band can't be merged into a piece that doesn't
    // exist.
    float lastEnd = firstColumn - 1;
    float kept = 0;
    for (float start = firstColumn; start < endColumn;) {
        // Where the picture repeats, each copy of it starts its bands anew.
        const float copyStart = repeats ? std::floor(start / pixels.width) * pixels.width : 0;
        // Where a picture 64 pixels wide repeats, start 70 gives copyStart 64 and the band is
        // found from offset 6. The clamp keeps an offset that rounding has pushed over the edge
        // within the bands.
        const int band = std::clamp(static_cast<int>((start - copyStart) / bandWidth), 0, coverage.getBandCount() - 1);
        const float end = std::min({copyStart + (band + 1) * bandWidth, copyStart + pixels.width, endColumn});
        const Coverage::Rows rows =
            coverage.getRows(band, static_cast<int>(std::floor(firstRow)), static_cast<int>(std::ceil(endRow)));
        // Coverage was asked for whole rows, rounded outwards, so the answer is trimmed back to
        // the part that is sampled.
        const float top = std::max<float>(rows.top, firstRow);
        const float bottom = std::min<float>(rows.bottom, endRow);
        // A band with nothing to show adds no piece and leaves lastEnd behind, so the bands on
        // either side of the gap are not joined.
        if (top < bottom) {
            // Neighbours that show the same rows make one piece.
            if (lastEnd == start && lastRows.top == rows.top && lastRows.bottom == rows.bottom) {
                // Corners 1 and 3 are the two at the piece's end; moving them widens it over this
                // band.
                pieces.back()[1] = placed(end, bottom);
                pieces.back()[3] = placed(end, top);
            } else {
                pieces.push_back({placed(start, bottom), placed(end, bottom), placed(start, top), placed(end, top)});
            }
            lastRows = rows;
            lastEnd = end;
            kept += (end - start) * (bottom - top);
        }
        // If rounding keeps end from passing start, the loop would never finish, so it jumps to
        // the end instead.
        start = end > start ? end : endColumn;
    }
    // More quads have to pay for themselves: of 10000 pixels, keeping 8500 counts as cut and
    // keeping 9500 does not. When all is clear, kept is 0 and the sprite is cut to no pieces at
    // all.
    isCut = kept < 0.9f * (endColumn - firstColumn) * (endRow - firstRow);
}

void Sprite::draw(Renderer& renderer, const Mat4& transform, DrawFlags flags)
{
    drawInPass(renderer, transform, passFor(flags));
}

void Sprite::drawInPass(Renderer& renderer, const Mat4& transform, Pass pass)
{
    const Color4 tint = getDrawColor();
    if (!region.texture || tint.a == 0)
        return;
    // The exchange stands first so that the flag is cleared whichever reason led to the rebuild.
    if (std::exchange(quadStale, false) || cutFor != region.texture->getChangeCount())
        updateQuad();
    // Turned, in the screen's plane or out of it, the cut edges would be rounded to pixels apart from the quad's own.
    const bool facing = transform[0][1] == 0 && transform[1][0] == 0 && transform[0][2] == 0 && transform[1][2] == 0;
    const std::span<Quad> quads = isCut && facing ? std::span<Quad>(pieces) : std::span<Quad>(&quad, 1);
    // Happens when the cut found nothing to show.
    if (quads.empty())
        return;
    paint(quads, tint);
    // With full alpha in both texture and tint, normal blending would only replace what is behind,
    // so it is switched off. A material may put out other alpha, so it keeps the blend that was
    // set.
    const bool coversAll = blend == Blend::Normal && !material && tint.a == 255 && region.texture->isOpaque();
    renderer.addQuads({region.texture, material, coversAll ? Blend::Off : blend, pass, getGlobalZOrder()}, quads,
                      transform);
}

} // namespace engine
