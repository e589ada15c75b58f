#pragma once

#include "core/render/DepthSprite.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/RubeJson.h"

// The sprite of a scene's image, with its centre, height, flip and opacity. Null when the picture is missing.
inline DepthSprite* createSceneSprite(const engine::rube::Image& image)
{
    DepthSprite* sprite = DepthSprite::create(image.file);
    if (sprite) {
        sprite->setScale(image.scale / sprite->getContentSize().height);
        sprite->setPosition(engine::toVec2(image.center));
        sprite->setFlippedX(image.flip);
        sprite->setOpacity(static_cast<std::uint8_t>(image.opacity * 255));
    }
    return sprite;
}
