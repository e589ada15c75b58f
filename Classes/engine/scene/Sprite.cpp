#include "engine/scene/Sprite.h"

#include "engine/Display.h"
#include "engine/render/Renderer.h"

namespace engine {

Sprite::Sprite()
{
    setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create(const std::string& name)
{
    Sprite* sprite = create();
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
    return region.texture ? SpriteFrame::create(region) : nullptr;
}

void Sprite::setTexture(Texture* value)
{
    show(TextureRegion::whole(value));
}

void Sprite::setTextureRect(const Rect& points)
{
    const Rect pixels = points * display().getContentScale();
    show({.texture = region.texture, .rect = pixels, .rotated = region.rotated, .untrimmedSize = pixels.size()});
}

Rect Sprite::getTextureRect() const
{
    return region.rect * (1 / display().getContentScale());
}

void Sprite::setTextureCoordinates(const Rect& points)
{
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
    quadStale = true;
}

void Sprite::show(const TextureRegion& value)
{
    region = value;
    sampledPixels.reset();
    setContentSize(region.getContentSize());
}

void Sprite::updateQuad()
{
    const Size size = getContentSize();
    quad = region.quadIn({0, 0, size.width, size.height});
    if (sampledPixels) {
        const Quad sampled = TextureRegion{.texture = region.texture, .rect = *sampledPixels}.quadIn({});
        for (std::size_t corner = 0; corner < quad.size(); ++corner)
            quad[corner].uv = sampled[corner].uv;
    }
    for (Vertex& vertex : quad) {
        if (flippedX)
            vertex.position.x = size.width - vertex.position.x;
        if (flippedY)
            vertex.position.y = size.height - vertex.position.y;
    }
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
    if (std::exchange(quadStale, false))
        updateQuad();
    paint({&quad, 1}, tint);
    const bool coversAll = blend == Blend::Normal && !material && tint.a == 255 && region.texture->isOpaque();
    renderer.addQuads({region.texture, material, coversAll ? Blend::Off : blend, pass, getGlobalZOrder()}, {&quad, 1},
                      transform);
}

} // namespace engine
