#include "core/render/SpriteEffects.h"

#include "core/Utils.h"
#include "core/render/ResourceCache.h"
#include "engine/render/RenderTarget.h"

#include <glm/ext/matrix_transform.hpp>

using namespace engine;

namespace {

// Upside down, as a render target stores its picture.
Sprite* cloneSprite(const Sprite* sprite)
{
    Sprite* clone = Sprite::createWithFrame(sprite->getFrame());
    clone->setPosition(clone->getContentSize().center());
    clone->setFlippedY(true);
    return clone;
}

Texture* renderSprite(Sprite* clone)
{
    RenderTarget* target = RenderTarget::create(clone->getContentSize());
    target->draw(*clone);
    return target->getTexture();
}

// From the unit square of the frame's untrimmed picture, as that lies in the texture, to texture coordinates.
Mat4 frameToTexture(const SpriteFrame* frame)
{
    const TextureRegion& region = frame->region;
    const Vec2 textureSize = region.texture->getPixelSize().toVec();
    const Vec2 upright = region.untrimmedSize.toVec();
    const Vec2 size = region.rotated ? Vec2(upright.y, upright.x) : upright;
    return glm::scale(glm::translate(Mat4(), Vec3(getRotatedOrigin(frame) / textureSize, 0)), Vec3(size / textureSize, 1));
}

void setMaskUniforms(Sprite* sprite, const std::string& maskImage)
{
    const SpriteFrame* mask = spriteFrames().findOrLoad(maskImage);
    if (!mask)
        return;
    const SpriteFrame* frame = sprite->getFrame();
    Mat4 turn;
    if (frame->region.rotated != mask->region.rotated) {
        const bool back = frame->region.rotated;
        turn = glm::rotate(glm::translate(turn, back ? Vec3(0, 1, 0) : Vec3(1, 0, 0)), glm::radians(back ? -90.0f : 90.0f), {0, 0, 1});
    }
    sprite->getMaterial()->setUniform("u_mask", mask->region.texture.get());
    sprite->getMaterial()->setUniform("u_transform", frameToTexture(mask) * turn * glm::inverse(frameToTexture(frame)));
}

Material* setProgram(Sprite* sprite, const std::string& program)
{
    sprite->setMaterial(Material::create(programs().find(program)));
    return sprite->getMaterial();
}

template <class Degrees>
void shiftHue(Sprite* sprite, const std::string& key, const char* program, Degrees degrees, const std::string* maskImage)
{
    applyShader(sprite, key, [&](Sprite* clone) {
        Material* material = setProgram(clone, program);
        if (!material)
            return;
        material->setUniform("u_shift", degrees / 360.0f);
        if (maskImage)
            setMaskUniforms(clone, *maskImage);
    });
}

} // namespace

void shiftSpriteHue(Sprite* sprite, const std::string& key, float degrees)
{
    shiftHue(sprite, key, "shift_hue", degrees, nullptr);
}

void shiftSpriteHueMasked(Sprite* sprite, const std::string& key, const std::string& maskImage, float degrees)
{
    shiftHue(sprite, key, "shift_hue_masked", degrees, &maskImage);
}

void shiftSpriteHueMulti(Sprite* sprite, const std::string& key, const std::string& maskImage, Vec3 degrees)
{
    shiftHue(sprite, key, "shift_hue_multi", degrees, &maskImage);
}

void desaturateSprite(Sprite* sprite, const std::string& key)
{
    applyShader(sprite, key, [](Sprite* clone) { setProgram(clone, "desaturate"); });
}

void applyShader(Sprite* sprite, const std::string& key, const std::function<void(Sprite*)>& setter)
{
    if (!sprite || !sprite->getTexture())
        return;
    Texture* texture = ResourceCache::getInstance()->getGeneratedTexture(key);
    if (!texture) {
        Sprite* clone = cloneSprite(sprite);
        setter(clone);
        texture = renderSprite(clone);
        ResourceCache::getInstance()->addGeneratedTexture(key, texture);
    }
    Utils::setTexture(sprite, texture);
}

Vec2 getRotatedOrigin(const SpriteFrame* frame)
{
    const TextureRegion& region = frame->region;
    const Vec2 margin = (region.untrimmedSize.toVec() - region.rect.size().toVec()) / 2.0f;
    const Vec2 offset = region.offset;
    return region.rect.origin() - (region.rotated ? Vec2(margin.y + offset.y, margin.x + offset.x)
                                                  : Vec2(margin.x + offset.x, margin.y - offset.y));
}
