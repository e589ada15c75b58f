/*
 * Renders a copy of a sprite through a recolouring material into a texture, stores that in
 * ResourceCache and switches the sprite to it. The public effects differ only in the setter they
 * hand to applyShader(), which runs it when the key has no texture yet. The masked effects also
 * need a matrix from the sprite's texture coordinates to the mask's, since each picture has its
 * own place, trim and rotation in its texture.
 */
#include "core/render/SpriteEffects.h"

#include "core/Utils.h"
#include "core/render/ResourceCache.h"
#include "engine/render/RenderTarget.h"

#include <glm/ext/matrix_transform.hpp>

#include <type_traits>

using namespace engine;

namespace {

// Upside down, as a render target stores its picture.
Sprite* cloneSprite(const Sprite* sprite)
{
    Sprite* clone = Sprite::createWithFrame(sprite->getFrame());
    // The render target has the clone's content size, so the clone goes to half of it: 100 by 60
    // gives 50, 30.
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
    // A rotated frame lies on its side in the texture: an upright 100 by 40 covers 40 by 100
    // there.
    const Vec2 size = region.rotated ? Vec2(upright.y, upright.x) : upright;
    // Scales first, then moves. In a 200 by 100 texture, an unrotated 100 by 50 picture with its
    // origin at 20, 10 takes the unit corner 1, 1 to 0.6, 0.6.
    return glm::scale(glm::translate(Mat4(), Vec3(getRotatedOrigin(frame) / textureSize, 0)),
                      Vec3(size / textureSize, 1));
}

void setMaskUniforms(Sprite* sprite, const std::string& maskImage)
{
    const SpriteFrame* mask = spriteFrames().findOrLoad(maskImage);
    if (!mask)
        return;
    const SpriteFrame* frame = sprite->getFrame();
    Mat4 turn;
    // When just one of the two is rotated, the unit square needs a quarter turn, and the
    // translation brings it back onto itself. For a rotated frame x, y becomes y, 1 - x; for a
    // rotated mask it becomes 1 - y, x.
    if (frame->region.rotated != mask->region.rotated) {
        const bool back = frame->region.rotated;
        turn = glm::rotate(glm::translate(turn, back ? Vec3(0, 1, 0) : Vec3(1, 0, 0)),
                           glm::radians(back ? -90.0f : 90.0f), {0, 0, 1});
    }
    sprite->getMaterial()->setUniform("u_mask", mask->region.texture.get());
    // Read from right to left: the frame's texture coordinates to its unit square, the turn, then
    // the mask's texture coordinates.
    sprite->getMaterial()->setUniform("u_transform", frameToTexture(mask) * turn * glm::inverse(frameToTexture(frame)));
}

struct NoShift {};

// Gives the clone a fresh material of the program, with the look's shift and mask.
template <class Degrees>
void setShader(Sprite* clone, const char* program, Degrees degrees, const std::string* maskImage)
{
    clone->setMaterial(Material::create(programs().find(program)));
    Material* material = clone->getMaterial();
    if (!material)
        return;
    // Works for one angle or a Vec3 of three, with a full turn as 1, so 90 degrees become 0.25.
    // NoShift skips the uniform.
    if constexpr (!std::is_same_v<Degrees, NoShift>)
        material->setUniform("u_shift", degrees / 360.0f);
    if (maskImage)
        setMaskUniforms(clone, *maskImage);
}

void setHueShader(Sprite* clone, float degrees)
{
    setShader(clone, "shift_hue", degrees, nullptr);
}

void setHueMaskedShader(Sprite* clone, const std::string& maskImage, float degrees)
{
    setShader(clone, "shift_hue_masked", degrees, &maskImage);
}

void setHueMultiShader(Sprite* clone, const std::string& maskImage, Vec3 degrees)
{
    setShader(clone, "shift_hue_multi", degrees, &maskImage);
}

void setDesaturateShader(Sprite* clone)
{
    setShader(clone, "desaturate", NoShift{}, nullptr);
}

} // namespace

void shiftSpriteHue(Sprite* sprite, const std::string& key, float degrees)
{
    // Capturing by reference is enough, as applyShader() calls the setter before it returns and
    // does not keep it.
    applyShader(sprite, key, [&](Sprite* clone) { setHueShader(clone, degrees); });
}

void shiftSpriteHueMasked(Sprite* sprite, const std::string& key, const std::string& maskImage, float degrees)
{
    applyShader(sprite, key, [&](Sprite* clone) { setHueMaskedShader(clone, maskImage, degrees); });
}

void shiftSpriteHueMulti(Sprite* sprite, const std::string& key, const std::string& maskImage, Vec3 degrees)
{
    applyShader(sprite, key, [&](Sprite* clone) { setHueMultiShader(clone, maskImage, degrees); });
}

void desaturateSprite(Sprite* sprite, const std::string& key)
{
    applyShader(sprite, key, setDesaturateShader);
}

void applyShader(Sprite* sprite, const std::string& key, const std::function<void(Sprite*)>& setter)
{
    if (!sprite || !sprite->getTexture())
        return;
    Texture* texture = ResourceCache::getInstance()->getGeneratedTexture(key);
    // After purgeGeneratedTextures() the next call for a key comes through here and renders again.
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
    // Half of what trimming removed. For 100 by 60 trimmed to 80 by 44 it is 10, 8; with offset 4,
    // 2 and the rectangle at 200, 100, the result is 186, 94 upright and 190, 86 rotated. It can
    // lie outside the rectangle, even below 0.
    const Vec2 margin = (region.untrimmedSize.toVec() - region.rect.size().toVec()) / 2.0f;
    const Vec2 offset = region.offset;
    return region.rect.origin() - (region.rotated ? Vec2(margin.y + offset.y, margin.x + offset.x)
                                                  : Vec2(margin.x + offset.x, margin.y - offset.y));
}
