/*
 * Builds the current race's scene: the race layer and the HUD are created, linked to each other
 * and added as children, the HUD on top. The HUD has to load its layout before it is given the
 * race layer, because that step already uses widgets from the layout. Screen captures are read
 * from disk and posted to a configured address.
 */
#include "race/GameScene.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/Http.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "progress/PlayerInfo.h"
#include "race/GameContentLayer.h"
#include "race/GameUiLayer.h"

using namespace engine;

namespace {

constexpr int kHudZ = 10;

} // namespace

bool GameScene::init()
{
    contentLayer = GameContentLayer::create(PlayerInfo::instance->currentRace);
    if (!contentLayer)
        return false;
    uiLayer = GameUiLayer::create();
    uiLayer->initStudio("ui/panelkit/gameuilayer.csb");
    addChild(uiLayer, kHudZ);

    contentLayer->setGameUiLayer(uiLayer);
    uiLayer->setGameContentLayer(contentLayer);
    contentLayer->postInit();
    addChild(contentLayer);
    setName("game_scene");
    // The camera, the scenery and the HUD are made for one width; a race that was resized under way ends between bars.
    setKeepsAspect(true);
    return true;
}

Camera* GameScene::getGameplayCamera() const
{
    return contentLayer->getGameplayCamera();
}

void GameScene::afterCaptured(bool succeeded, const std::string& path)
{
    // A failed capture and an unreadable file both leave this empty, so one check covers them.
    const std::optional<std::string> bytes = succeeded ? readFile(path) : std::nullopt;
    if (!bytes) {
        log("Capture screen failed.");
        return;
    }
    if (const std::string url = settings().getString("problem_report_url"); !url.empty())
        http::post({.url = url, .headers = {}, .body = *bytes, .tag = "POST test1"});
}
