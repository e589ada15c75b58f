#pragma once

#include "content/RecordList.h"
#include "core/Utils.h"
#include "engine/scene/Sprite.h"

#include <vector>

struct LayerDefinition;

// The background. It stays in front of its own camera, and moves each layer against that camera at the layer's speed.
// Inside it, lengths are screen points from the view's lower left.
class ParallaxManager : public engine::Node {
public:
    using Layers = RecordList<LayerDefinition>;

    static ParallaxManager* create(engine::Size viewSize, const Layers& layers);
    ParallaxManager(engine::Size viewSize, const Layers& layers);

    // With the background camera's position, every frame.
    void updatePosition(engine::Vec2 position, float zoom);
    // Where the movement of the next update is measured from.
    void setLastPosition(engine::Vec2 value) { lastPosition = value; }
    void setPaused(bool value) { frozen = value; }

    void update(float dt) override;

private:
    struct Speeds {
        engine::Vec2 base;   // its own drift, in tens of points a second
        engine::Vec2 camera; // points for each unit that the camera moves
    };
    struct LayerSprite {
        const LayerDefinition* definition = nullptr;
        engine::Sprite* sprite = nullptr;
        Speeds speeds;
        float aspectRatio = 1;
        engine::Vec2 textureOffset;
        bool active = true;
    };

    float varied(float value, float variation);
    Speeds drawSpeeds(const LayerDefinition& definition);
    void addGradient(const LayerDefinition& definition);
    void addLooping(const LayerDefinition& definition, float y, const Speeds& speeds, bool isBackmost);
    void addScattered(const LayerDefinition& definition, float y, const Speeds& speeds);
    void addLayerSprite(const LayerSprite& entry);
    void scroll(LayerSprite& entry, engine::Vec2 cameraMove, float dt);
    void drift(LayerSprite& entry, engine::Vec2 cameraMove, float dt);

    engine::Size viewSize;
    Utils::Random random{0};
    std::vector<LayerSprite> entries;
    engine::Vec2 lastPosition;
    bool frozen = false;
};
