/*
 * Drives two cameras over the race: a perspective one for the world, whose distance sets the
 * visible width, and an orthographic one for the background that copies its x and y. follow may
 * widen the shot for ghosts, eases zoom and offset unless paused, then moves part of the way to
 * focus plus offset. zoom is relative to minVisibleRange, and the shot is a copy, so changes to it
 * last one call. init must come before startAt or follow, as it stores the tuning and makes the
 * cameras.
 */
#include "race/view/RaceCamera.h"

#include "content/GameData.h"
#include "engine/Display.h"
#include "engine/scene/Camera.h"
#include "world/CameraMasks.h"

using namespace engine;

namespace {

constexpr float kFieldOfView = 35;               // degrees
constexpr float kHeightPerDistance = 0.6305976f; // 2 tan(17.5 degrees)
constexpr float kNearPlane = 1, kFarPlane = 100; // metres
constexpr float kBackgroundNear = -10, kBackgroundFar = 1000;
constexpr float kStartDistance = 25; // metres
constexpr float kGhostReach = 0.2f;  // of the widest range, to each side of the car
constexpr float kCatchUpHeight = 5;  // metres; from there the camera follows faster
constexpr float kCatchUpFactor = 1.5f;
constexpr float kSmallScreenCloseness = 0.8f;
constexpr float kSmallScreenDrop = 1; // metres

} // namespace

void RaceCamera::init(Node& layer, const GameData& tuning)
{
    data = &tuning;
    const Size screen = visibleSize();
    const float aspect = screen.width / screen.height;

    const Size backgroundView = screen * kWorldUnitsPerPoint;
    backgroundCamera =
        Camera::createOrthographic(backgroundView.width, backgroundView.height, kBackgroundNear, kBackgroundFar);
    backgroundCamera->setFlag(kBackgroundCameraMask);
    backgroundCamera->setOrder(-2);
    layer.addChild(backgroundCamera);

    gameplayCamera = Camera::createPerspective(kFieldOfView, aspect, kNearPlane, kFarPlane);
    gameplayCamera->setFlag(kWorldCameraMask);
    layer.addChild(gameplayCamera);

    offset = {getRestMargin(), 0};
    // Camera distance per metre of visible width: at aspect 2 it is 1 / (2 * 0.6306), about 0.79,
    // so a 20 m view needs about 15.9 m.
    distanceFactor = 1 / (aspect * kHeightPerDistance);
}

float RaceCamera::getRestMargin()
{
    constexpr float kHalfHeight = 4.5f; // metres
    return kHalfHeight * visibleSize().width / visibleSize().height;
}

void RaceCamera::startAt(Vec2 car)
{
    moveTo({car.x + (0.5f - data->defaultCarScreenPos) * data->minVisibleRange, car.y, kStartDistance});
}

void RaceCamera::zoomBy(float amount)
{
    zoom += amount;
    gameplayCamera->setPositionZ(zoom * data->cameraDistance);
}

void RaceCamera::moveTo(Vec3 position)
{
    gameplayCamera->setPosition3D(position);
    backgroundCamera->setPosition(position.x, position.y);
}

void RaceCamera::follow(Shot shot, float dt)
{
    if (data->showMoreGhostsMode)
        frameGhosts(shot);
    // A pause freezes zoom and offset, yet the camera still closes in on its focus.
    if (!shot.paused)
        easeZoomAndOffset(shot, dt);

    const Vec2 gap = shot.focus + offset - gameplayCamera->getPosition();
    Vec2 smoothing = data->cameraSmoothing;
    if (std::abs(gap.y) > kCatchUpHeight)
        smoothing.y *= kCatchUpFactor;
    // A long frame, or a replay at full speed, must not carry the camera past its goal.
    const Vec2 step = glm::min(smoothing * dt, 1.0f) * gap;
    const float distance =
        zoom * data->minVisibleRange * distanceFactor * (shot.lowQuality ? kSmallScreenCloseness : 1);
    moveTo({gameplayCamera->getPosition() + step, distance});
}

void RaceCamera::frameGhosts(Shot& shot) const
{
    const float x = shot.target.x;
    const float reach = kGhostReach * std::abs(data->maxVisibleRange);
    // Ghosts beyond reach are clamped to it, so a straggler cannot pull the view far from the car.
    const float low = std::clamp(shot.rearmostGhost, x - reach, x);
    const float high = std::clamp(shot.foremostGhost, x, x + reach);
    const auto [narrowest, widest] = std::minmax(data->minVisibleRange, data->maxVisibleRange);
    shot.zoom = std::max(shot.zoom, std::clamp(high - low, narrowest, widest) / data->minVisibleRange);
    // Halfway between the car and the middle of the ghost span: x 100, low 90 and high 104 give
    // 98.5.
    shot.focus.x = (2 * x + low + high) / 4;
}

void RaceCamera::easeZoomAndOffset(Shot& shot, float dt)
{
    const float k = std::min(dt * data->cameraZoomSpeed, 1.0f);
    // The kill cam fades the offset out step by step, which brings the focus to the centre of the
    // view.
    if (shot.killCam) {
        shot.zoom += data->killCamZoom;
        offset *= 1 - k;
    } else {
        float screenPosition = data->defaultCarScreenPos;
        if (shot.lowQuality) {
            screenPosition /= kSmallScreenCloseness;
            shot.focus.y -= kSmallScreenDrop;
        }
        // A screen position of 0.3 puts the camera 0.2 of the visible range ahead of the focus, so
        // the car sits left of centre.
        offset.x = (0.5f - screenPosition) * data->minVisibleRange * zoom;
    }
    zoom = std::min(glm::mix(zoom, shot.zoom, k), data->maxVisibleRange / data->minVisibleRange);
}
