#include "tests/support/CourseHarness.h"

#include "content/levels/LevelManager.h"
#include "core/scenes/TransitionManager.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/scene/Camera.h"
#include "progress/PlayerInfo.h"
#include "race/GameScene.h"
#include "race/RaceInfo.h"
#include "tests/support/Paths.h"

#include <fstream>

namespace {

const auto kFlatLevel = R"({
    "id": "flat", "buttonId": "flat", "title": "Flat", "description": "", "logo": "", "levelTier": 0,
    "gravity": [0, -10], "friction": 1, "coinMultiplier": 1, "blockRandomSeed": 1, "gfxDefinitionFile": "amber_dunes.json",
    "algorithm": {"type": "expr", "expr": "0"},
    "blocks": [{"id": "dunes", "type": "algorithm", "length": 50, "lengthVar": 0}]})";

bool belongsToCar(b2Body* body)
{
    const PhysicsObject* object = PhysicsObject::of(body);
    return object && object->getType() <= PhysicsObject::Type::Driver;
}

LaunchOptions offlineWithBuiltAssets()
{
    engine::files().setAssetRoot(buildFolder() / "assets");
    LaunchOptions options;
    options.server = "none";
    return options;
}

} // namespace

// A new player's start ends in the tutorial race, by when everything is loaded.
CourseHarness::CourseHarness() : GameSession(offlineWithBuiltAssets())
{
    launch();
    runUntilScene("game_scene");
    runFor(1);
    // Whatever is wrong with the start is for other tests to report.
    takeProblems();
}

LevelGfxDefinition& CourseHarness::graphics()
{
    return *LevelManager::getInstance()->getLevelGfxDefinition("amber_dunes.json");
}

LevelDefinition& CourseHarness::defineLevel(const char* changes, const char* terrainScene)
{
    auto file = nlohmann::json::parse(kFlatLevel);
    file.merge_patch(nlohmann::json::parse(changes));
    // They must outlive the session, whose last race still points to one.
    static RecordList<LevelDefinition> levels;
    LevelDefinition& definition = *levels.emplace(file);
    definition.worldId = "amber_dunes";
    if (terrainScene) {
        definition.jsonBlockFile = std::filesystem::path(sceneFolder.path()) / std::to_string(levels.size());
        std::ofstream(definition.jsonBlockFile) << terrainScene;
    }
    return definition;
}

void CourseHarness::race(LevelDefinition& definition, const ReplayList& ghosts)
{
    const GameMode mode = definition.levelType == LevelType::Distance ? GameMode::Distance : GameMode::TimeTrial;
    PlayerInfo::instance->currentRace = RaceInfo::createSingleRace(definition.id, &definition, mode, nullptr);
    // Even none, or the race would wait for the server to send some.
    PlayerInfo::instance->currentRace->tutorialReplaysReady(std::make_shared<ReplayList>(ghosts));
    // As the game changes scenes, so that the one before is let go.
    TransitionManager::getInstance()->replaceScene(GameScene::create, TransitionType::None);
    runFrames(2);
    if (layer().getGameState() == GameState::Intro)
        layer().startCountdown();
    layer().skipStartTimer();
    // A distance run starts at the first touch of the gas.
    engine::input().keyPressed(engine::Key::Right);
    runFrames();
    engine::input().keyReleased(engine::Key::Right);
    runFrames();
}

void CourseHarness::placeCar(b2Vec2 position)
{
    const b2Vec2 shift = position - car().getChassis()->GetPosition();
    for (b2Body* body = layer().getWorld()->GetBodyList(); body; body = body->GetNext()) {
        if (belongsToCar(body)) {
            body->SetTransform(body->GetPosition() + shift, body->GetAngle());
            body->SetLinearVelocity(b2Vec2_zero);
            body->SetAngularVelocity(0);
        }
    }
    layer().getGameplayCamera()->setPosition(position.x, position.y);
}

void CourseHarness::flyTo(float x, float stride)
{
    for (float at = car().getChassis()->GetPosition().x; at < x;) {
        at = std::min(at + stride, x);
        placeCar({at, kFlyingHeight});
        car().refuel();
        runFrames();
    }
}

bool CourseHarness::driveTo(float x, float mostSeconds)
{
    const auto arrived = [&] { return car().getChassis()->GetPosition().x >= x; };
    startAutopilot();
    runUntil(
        [&] {
            car().refuel();
            return arrived() || car().isDriverDead() || car().isFinished();
        },
        mostSeconds);
    stopAutopilot();
    return arrived();
}
