// What the cameras look at, and pictures of it.

#include "race/GameContentLayer.h"

#include "content/GameData.h"
#include "content/levels/LevelDefinition.h"
#include "core/AssetQuality.h"
#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "engine/Display.h"
#include "engine/io/Files.h"
#include "engine/layout/Layouts.h"
#include "engine/physics/Box2DMath.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/Camera.h"
#include "race/GameUiLayer.h"
#include "race/view/ScreenshotNode.h"
#include "vehicles/GhostCar.h"
#include "vehicles/PlayerCar.h"
#include "world/Level.h"
#include "world/objects/FinishLine.h"
#include "world/scenery/ParallaxManager.h"

using namespace engine;

namespace {

// Used in place of zoomFor while a replay is watched, so speed does not change the zoom there.
constexpr float kReplayZoom = 2;
constexpr Vec2 kAboveFinishLine{0, 2}; // metres

float zoomFor(const PlayerCar& car)
{
    const GameData& data = *GameData::getInstance();
    if (car.isDriverDead() || car.isFinished())
        return data.cameraZoomGameOver;
    // At rest the zoom is 1. With a factor of 0.02, 25 m/s gives 1.5, and the absolute value makes
    // reversing count the same as driving forward.
    return 1 + std::abs(car.getChassis()->GetLinearVelocity().x) * data.cameraZoomFromVelocity;
}

// The first rule that fits wins. A finished run of 61.5 s gives "61.500"; an unfinished one of
// 312.6 m on a distance level gives "313 m"; otherwise the way it ended is named, or the text
// stays empty.
std::string scoreText(const Replay& run, bool distanceLevel)
{
    if (run.has_time() && reachedFinish(run))
        return Utils::makeString("%02.03f", run.time());
    if (distanceLevel)
        return Utils::makeString("%.0f m", run.distance());
    switch (finishingStatusOf(run)) {
    case FinishingStatus::DriverDead:
        return localized("Crash!");
    case FinishingStatus::OutOfFuel:
        return localized("Out of fuel!");
    default:
        return {};
    }
}

} // namespace

Vec2 GameContentLayer::getCameraCenter() const
{
    return getGameplayCamera()->getPosition();
}

// A replay follows the first ghost. If there is none, the view falls back to the car, so the
// result is defined in either case.
Vec2 GameContentLayer::getCameraTarget() const
{
    if (watchingReplay && !ghosts.empty())
        return ghosts.front()->getNode()->getPosition();
    return toVec2(car->getPhysicsPosition(true));
}

void GameContentLayer::updateCamera(Vec2 target, float dt)
{
    // The finish line is looked up only once the car has finished. Until then the focus is the
    // target itself.
    const FinishLine* finish = car->isFinished() ? level->getFinishLine() : nullptr;
    RaceCamera::Shot shot{.target = target,
                          .focus = finish ? finish->getNodePosition() + kAboveFinishLine : target,
                          .zoom = watchingReplay ? kReplayZoom : zoomFor(*car),
                          .rearmostGhost = target.x,
                          .foremostGhost = target.x,
                          .killCam = car->isHeadHit(),
                          .paused = isRacePaused(),
                          .lowQuality = currentAssetQuality == 0};
    // Both ends start at the target, so without ghosts the span is zero wide. With a target at 50
    // and ghosts at 42 and 61 it becomes 42 to 61; with only the ghost at 61 the rear end stays at
    // 50.
    for (const auto& ghost : ghosts) {
        shot.rearmostGhost = std::min(shot.rearmostGhost, ghost->getNode()->getPositionX());
        shot.foremostGhost = std::max(shot.foremostGhost, ghost->getNode()->getPositionX());
    }
    camera.follow(shot, dt);
    // Has to follow the camera's move, because getCameraCenter reads the position the camera has
    // just been given.
    background->updatePosition(getCameraCenter(), 1);
}

void GameContentLayer::moveView(Vec3 position)
{
    // Places the camera directly, without the smoothing inputs of a Shot, and brings the
    // background along. takeScreenshot uses it both to set up its view and to put the old one
    // back.
    camera.moveTo(position);
    background->updatePosition(getCameraCenter(), 1);
}

Vec2 GameContentLayer::worldToScreen(const b2Vec2& point) const
{
    // Only y is mirrored: at a height of 720, 100 becomes 620. The same formula undoes itself, so
    // screenToWorld uses it unchanged. Camera position and zoom play no part.
    return {point.x, visibleSize().height - point.y};
}

b2Vec2 GameContentLayer::screenToWorld(Vec2 point) const
{
    return {point.x, visibleSize().height - point.y};
}

void GameContentLayer::takeScreenshot()
{
    // The picture is the square at the screen's left edge, so the camera moves right until the car is in its middle.
    const Size screen = visibleSize();
    const float distance = GameData::getInstance()->cameraZoomScreenshot * GameData::getInstance()->cameraDistance;
    // The width beyond the square, in units of the picture's side. A screen twice as wide as high
    // gives one full side; a square screen gives 0 and therefore no shift.
    const float cutOff = (screen.width / screen.height - 1) * kScreenshotSide;
    const float shift =
        cutOff * std::tan(glm::radians(getGameplayCamera()->getFieldOfView())) * distance / screen.width;

    Node* overlay = layouts().load("screenshot_overlay.csb");
    // The overlay is laid out for a side of kScreenshotSide; on a screen twice that high it is
    // scaled by 2 to fill the height.
    overlay->setScale(screen.height / kScreenshotSide);
    Utils::findAndSetText(overlay, "titleText", getLevelDefinition()->getLocalizedTitle());
    // Without a replay the score stays empty. stopRace drops the replay, so a picture with a score
    // must be taken before that.
    Utils::findAndSetText(overlay, "scoreText", raceReplay ? scoreText(*raceReplay, isDistanceLevel()) : "");
    screenshotNode->addChild(overlay);

    // View and HUD visibility are remembered and put back after the capture, so a HUD that was
    // already hidden stays hidden.
    const Vec3 view = getGameplayCamera()->getPosition3D();
    const bool hudShown = hud->isVisible();
    // The overlay hangs under the screenshot node and the background moves with the camera, so
    // both are in place when the capture runs.
    moveView({toVec2(car->getPhysicsPosition(true)) + Vec2(shift, 0), distance});
    hud->setVisible(false);
    screenshotNode->captureScreenshot(true);
    hud->setVisible(hudShown);
    moveView(view);
    overlay->removeFromParent();
}

void GameContentLayer::saveCleanScreenshot()
{
    const Size screen = visibleSize();
    // A node of its own at the full screen size, cut to whole pixels, without overlay or change of
    // view. The file name is fixed, so every save goes to the same path.
    ScreenshotNode* shot = ScreenshotNode::create(static_cast<int>(screen.width), static_cast<int>(screen.height));
    shot->captureScreenshot(false);
    shot->saveToFile(files().getWritablePath() + "screenshot.png");
}

void GameContentLayer::toggleDebugDraw()
{
    constexpr int kModes = 3;
    // Steps through 0, 1, 2 and back to 0. kModes has to match the number of DebugDrawMode values
    // if one is added.
    debugDrawMode = static_cast<DebugDrawMode>((static_cast<int>(debugDrawMode) + 1) % kModes);
    refreshDebugDraw();
}

void GameContentLayer::refreshDebugDraw()
{
    contentNode->setDebugDraw(debugDrawMode, world, debugDrawNode);
}
