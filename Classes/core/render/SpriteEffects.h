#pragma once

// Recoloured looks of a sprite. Each is rendered once into a texture that is kept under the caller's key, and the
// sprite is switched to that. The key alone selects the texture, so it must be unique to the look.

#include "engine/scene/Sprite.h"

void shiftSpriteHue(engine::Sprite* sprite, const std::string& key, float degrees);
// Only where the mask, a picture of the same untrimmed size, is red.
void shiftSpriteHueMasked(engine::Sprite* sprite, const std::string& key, const std::string& maskImage, float degrees);
// One shift for each of the mask's red, green and blue.
void shiftSpriteHueMulti(engine::Sprite* sprite, const std::string& key, const std::string& maskImage,
                         engine::Vec3 degrees);
void desaturateSprite(engine::Sprite* sprite, const std::string& key);

// The setter gives a copy of the sprite the material to render it with.
void applyShader(engine::Sprite* sprite, const std::string& key, const std::function<void(engine::Sprite*)>& setter);

// Where the untrimmed picture's corner would lie in the texture, in pixels.
engine::Vec2 getRotatedOrigin(const engine::SpriteFrame* frame);
