#pragma once

#include "engine/scene/Sprite.h"

// A sprite that takes its place among the others by depth, not by its place in the tree.
class DepthSprite : public engine::Sprite {
public:
    // The atlas frame of that name, else the image file. Null when there is neither.
    static DepthSprite* create(const std::string& name)
    {
        auto* sprite = engine::make<DepthSprite>();
        return !name.empty() && sprite->setImage(name) ? sprite : nullptr;
    }

    static DepthSprite* createWithSpriteFrameName(const std::string& name)
    {
        auto* sprite = engine::make<DepthSprite>();
        sprite->setFrame(engine::spriteFrames().find(name));
        return sprite->getTexture() ? sprite : nullptr;
    }

    // It then hides what is drawn behind it later.
    void setDepthWrite(bool value) { depthWrite = value; }

    void draw(engine::Renderer& renderer, const engine::Mat4& transform, engine::DrawFlags /*flags*/) override
    {
        drawInPass(renderer, transform, depthWrite ? engine::Pass::Opaque3D : engine::Pass::Transparent3D);
    }

private:
    bool depthWrite = false;
};
