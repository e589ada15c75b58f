/*
 * Draws a picture on a Box2D body by writing the node's whole matrix, instead of setting position
 * and rotation as a plain node would. A sync blends the stored and present poses and builds the
 * matrix from the scale, anchor and offsets. The various create methods end in a sprite without a
 * body unless one is passed.
 */
#include "world/physics/KRPhysicsSprite.h"

#include "engine/physics/Box2DMath.h"
#include "engine/physics/RubeJson.h"

using namespace engine;

namespace {

KRPhysicsSprite* cutTo(KRPhysicsSprite* sprite, const Rect& rect)
{
    if (sprite)
        sprite->setTextureRect(rect);
    return sprite;
}

} // namespace

KRPhysicsSprite* KRPhysicsSprite::create()
{
    return make<KRPhysicsSprite>();
}

KRPhysicsSprite* KRPhysicsSprite::create(const std::string& name, b2Body* body)
{
    KRPhysicsSprite* sprite = create();
    sprite->setB2Body(body);
    return !name.empty() && sprite->setImage(name) ? sprite : nullptr;
}

KRPhysicsSprite* KRPhysicsSprite::create(const std::string& name, const Rect& rect)
{
    return cutTo(create(name), rect);
}

KRPhysicsSprite* KRPhysicsSprite::createWithTexture(Texture* texture)
{
    return texture ? createWithSpriteFrame(SpriteFrame::create(TextureRegion::whole(texture))) : nullptr;
}

KRPhysicsSprite* KRPhysicsSprite::createWithTexture(Texture* texture, const Rect& rect)
{
    return cutTo(createWithTexture(texture), rect);
}

KRPhysicsSprite* KRPhysicsSprite::createWithSpriteFrame(SpriteFrame* frame)
{
    KRPhysicsSprite* sprite = frame ? create() : nullptr;
    if (sprite)
        sprite->setFrame(frame);
    return sprite;
}

KRPhysicsSprite* KRPhysicsSprite::createWithSpriteFrameName(const std::string& name)
{
    return createWithSpriteFrame(spriteFrames().find(name));
}

void KRPhysicsSprite::setB2Body(b2Body* value)
{
    body = value;
    // Starts the blend at the new body's pose, not at that of the former one.
    updatePreviousPosition();
}

void KRPhysicsSprite::updatePreviousPosition()
{
    if (body)
        previousPose = BodyPose::of(*body);
}

void KRPhysicsSprite::syncPhysicsTransform(float alpha)
{
    if (!body)
        return;
    // Set here and not in visit, so that a sprite already synced isn't moved to the unblended pose
    // when first drawn.
    drawnOnce = true;
    drawnPose = previousPose.towards(BodyPose::of(*body), alpha);
    // These are the sprite's x and y axes in its parent, with the scale included. The offset is
    // subtracted because it counts clockwise.
    const Vec2 across = rotated({getScaleX(), 0}, drawnPose.angle - angleOffset);
    const Vec2 up = rotated({0, getScaleY()}, drawnPose.angle - angleOffset);
    const Vec2 anchorPoint = getAnchorPointInPoints();
    // Steps back from the body to the sprite's corner, so that the anchor lands on the body. With
    // scale 0.01, anchor (50, 50) and no rotation or offset, the corner is 0.5 left of and below
    // the body.
    const Vec2 origin =
        toVec2(drawnPose.position) - anchorPoint.x * across - anchorPoint.y * up + rotated(offset, drawnPose.angle);

    const Mat4 transform(Vec4(across, 0, 0), Vec4(up, 0, 0), Vec4(0, 0, getScaleY(), 0),
                         Vec4(origin, getPositionZ(), 1));
    // The additional transform stands on the right and so acts first, in the sprite's own space.
    setNodeToParentTransform(getAdditionalTransform() ? transform * *getAdditionalTransform() : transform);
}

void KRPhysicsSprite::visit(Renderer& renderer, const Mat4& parentTransform, DrawFlags flags)
{
    if (!drawnOnce)
        syncPhysicsTransform(1);
    DepthSprite::visit(renderer, parentTransform, flags);
}

float scaleToImage(const Sprite& sprite, const rube::Image& image)
{
    const float height = sprite.getContentSize().height;
    // An empty sprite gets 1, which avoids dividing by zero.
    return height > 0 ? image.scale / height : 1;
}
