// Aids for tuning vehicles and levels.

#include "race/GameUiLayer.h"

#include "content/levels/LevelManager.h"
#include "content/levels/WorldManager.h"
#include "content/vehicles/VehicleUpgradeDefinition.h"
#include "core/Utils.h"
#include "core/scenes/TransitionManager.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/ShapeNode.h"
#include "progress/PlayerInfo.h"
#include "race/GameContentLayer.h"
#include "race/GameScene.h"
#include "race/RaceInfo.h"
#include "vehicles/PlayerCar.h"
#include "vehicles/upgrades/VehicleUpgrade.h"

using namespace engine;

void GameUiLayer::drawDebugVector(Vec2 vector, Vec2 offset)
{
    // Created on first use and cleared at every call, so only the latest vector is seen, drawn in
    // red from the middle of the layer plus the offset.
    if (!debugVectorNode) {
        debugVectorNode = ShapeNode::create();
        addChild(debugVectorNode);
    }
    const Vec2 from = getContentSize().center() + offset;
    debugVectorNode->clear();
    debugVectorNode->drawLine(from, from + vector, {1, 0, 0, 1});
}

void GameUiLayer::debugSetUpgrades(int percent)
{
    PlayerInfo& player = *PlayerInfo::instance;
    if (!player.debugMode)
        return;
    const PlayerCar& car = *layer->getPlayerCar();
    std::string summary = "\n\n";
    for (int i = 0; i < std::ssize(car.getUpgrades()); ++i) {
        VehicleUpgrade& upgrade = *car.getUpgrades()[i];
        const VehicleUpgradeDefinition& definition = upgrade.getDefinition();
        UpgradeStatus* status = player.getUpgradeStatus(car.getVehicleId(), definition.id);
        // Upgrades the player has no status for are neither changed nor listed.
        if (!status)
            continue;
        // An index of -1 stands for all upgrades; any other value picks a single one. The summary
        // lists the others too, with their present levels.
        if (debugUpgradeIndex == -1 || debugUpgradeIndex == i) {
            // Levels count from 0. With 20 of them, 50 percent gives 10, and 100 percent gives 20,
            // which is cut to 19 and listed as 20. init then applies the level to the car being
            // driven.
            status->set_level(std::min(percent * definition.maxLevels / 100, definition.maxLevels - 1));
            upgrade.init(status->level());
        }
        summary += Utils::makeString("%s: %d\n", definition.name.c_str(), status->level() + 1);
    }
    updateInfoText(summary);
}

void GameUiLayer::debugChangeLevel(int delta)
{
    const auto& levels = LevelManager::getInstance()->getLevelDefinitions();
    const auto count = static_cast<std::ptrdiff_t>(levels.size());
    const auto current = std::ranges::find(levels, layer->getLevelDefinition()) - levels.begin();
    // The remainder keeps its sign in C++, so count is added before the second one. With 5 levels,
    // going back from 0 gives -1, then 4, the last level.
    LevelDefinition* level = levels[((current + delta) % count + count) % count];

    // Saves and stops the present run before currentRace is pointed at the new race. abortRace
    // changes no scene, so the replacement is made below.
    layer->abortRace();
    const std::shared_ptr<RaceInfo> race =
        RaceInfo::createRace(WorldManager::getInstance()->getDefinitionByLevelId(level->getId()), level, nullptr);
    PlayerInfo::instance->currentRace = race;
    race->fetchWcRaceGhosts(race->getVehicleId());
    TransitionManager::getInstance()->replaceScene(GameScene::create, TransitionType::Scene);
}
