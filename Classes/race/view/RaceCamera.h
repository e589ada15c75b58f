#pragma once

#include "engine/scene/Node.h"

class GameData;

namespace engine {
class Camera;
}

// The perspective camera that follows the car, and the flat one that shows the background.
class RaceCamera {
public:
    // What one frame should show. Metres.
    struct Shot {
        engine::Vec2 target;
        engine::Vec2 focus; // the target, or the finish once it is reached
        float zoom = 1;
        float rearmostGhost = 0;
        float foremostGhost = 0;
        bool killCam = false;
        bool paused = false;
        bool lowQuality = false;
    };

    // Adds both cameras to the layer.
    void init(engine::Node& layer, const GameData& tuning);

    // Half the width, in metres, of the closest view.
    static float getRestMargin();

    void startAt(engine::Vec2 car);
    void zoomBy(float amount);
    void panBy(engine::Vec2 amount) { offset += amount; }
    void follow(Shot shot, float dt);
    void moveTo(engine::Vec3 position);

    engine::Camera* getGameplayCamera() const { return gameplayCamera; }
    engine::Camera* getBackgroundCamera() const { return backgroundCamera; }
    float getZoom() const { return zoom; }

private:
    void frameGhosts(Shot& shot) const;
    void easeZoomAndOffset(Shot& shot, float dt);

    const GameData* data = nullptr;
    engine::Camera* gameplayCamera = nullptr;
    engine::Camera* backgroundCamera = nullptr;
    float zoom = 0;
    engine::Vec2 offset;
    float distanceFactor = 0; // the camera's distance for each metre of visible width
};
