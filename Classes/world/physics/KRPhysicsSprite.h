#pragma once

#include "core/render/DepthSprite.h"
#include "world/physics/BodyPose.h"
#include "world/physics/IPhysicsSyncNode.h"

namespace engine::rube {
struct Image;
}

// What makes a sprite as high as the scene's image that it shows.
float scaleToImage(const engine::Sprite& sprite, const engine::rube::Image& image);

// A depth-tested sprite that writes its own transform from a body. Its owner puts it in the simulation's sync list, or
// leaves it to place itself when it is first drawn.
class KRPhysicsSprite : public DepthSprite, public IPhysicsSyncNode {
public:
    // Each but the first gives null when the picture is missing.
    static KRPhysicsSprite* create();
    static KRPhysicsSprite* create(const std::string& name, b2Body* body = nullptr);
    static KRPhysicsSprite* create(const std::string& name, const engine::Rect& rect);
    static KRPhysicsSprite* createWithTexture(engine::Texture* texture);
    static KRPhysicsSprite* createWithTexture(engine::Texture* texture, const engine::Rect& rect);
    static KRPhysicsSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    static KRPhysicsSprite* createWithSpriteFrameName(const std::string& name);

    b2Body* getB2Body() const { return body; }
    void setB2Body(b2Body* value);
    // In the body's frame.
    void setOffset(engine::Vec2 value) { offset = value; }
    engine::Vec2 getOffset() const { return offset; }
    // Clockwise radians.
    void setAngleOffset(float value) { angleOffset = value; }
    // As of the last syncPhysicsTransform.
    const BodyPose& getDrawnPose() const { return drawnPose; }

    void updatePreviousPosition() override;
    void syncPhysicsTransform(float alpha) override;
    void visit(engine::Renderer& renderer, const engine::Mat4& parentTransform, engine::DrawFlags flags) override;

private:
    b2Body* body = nullptr;
    BodyPose previousPose;
    BodyPose drawnPose;
    engine::Vec2 offset;
    float angleOffset = 0;
    bool drawnOnce = false;
};
