/*
 * Turns what the car does in each frame into coins. updateTricks hands the car's air time and
 * wheelie time to the two timed tricks, and its rotation count to updateFlips, which pays only for
 * a change since the last frame. Every reward goes through pay, which credits both the career and
 * the running race. Without a race layer updateTricks does nothing, so the layer must be set
 * before a race starts.
 */
#include "race/TrickManager.h"

#include "core/json/JsonParser.h"
#include "core/screens/Screen.h"
#include "progress/PlayerInfo.h"
#include "race/GameContentLayer.h"
#include "race/GameUiLayer.h"
#include "race/RaceInfo.h"
#include "race/results/RaceResultsScreen.h"
#include "vehicles/PlayerCar.h"

namespace {

constexpr int kMostBackflips = 4;

// The last entry stands for all further rotations.
const FlipTrick* entryFor(const std::vector<FlipTrick>& tricks, int rotations)
{
    // Rotations must be at least 1. With two entries, 3 rotations give min(3, 2) - 1 = 1, the last
    // entry.
    return tricks.empty() ? nullptr : &tricks[std::min<std::size_t>(rotations, tricks.size()) - 1];
}

} // namespace

TrickManager* TrickManager::getInstance()
{
    static TrickManager manager;
    return &manager;
}

void TrickManager::init()
{
    const nlohmann::json json = parseJsonFile("json/tricks.json");
    const JsonParser parser("Tricks", json);
    airtime.emplace(parser, "airtimeTick", "airtimeTricks", TimedTrick::TimedTrickType::Airtime);
    wheelie.emplace(parser, "wheelieTick", "wheelieTricks", TimedTrick::TimedTrickType::Wheelie);
    parser.get("flipTricks", flips);
    parser.get("backflipTricks", backflips);
    parser.get("neckflip", neckflip);
}

void TrickManager::cleanup()
{
    airtime.reset();
    wheelie.reset();
    flips.clear();
    backflips.clear();
    neckflip = {};
}

void TrickManager::reload()
{
    cleanup();
    init();
    // The timed tricks are new objects after init, so they have to be given the HUD again.
    setGameUiLayer(hud);
}

void TrickManager::setGameContentLayer(GameContentLayer* raceLayer)
{
    layer = raceLayer;
}

void TrickManager::setGameUiLayer(GameUiLayer* uiLayer)
{
    hud = uiLayer;
    if (airtime && wheelie) {
        airtime->setGameUiLayer(uiLayer);
        wheelie->setGameUiLayer(uiLayer);
    }
}

void TrickManager::updateTricks(float dt)
{
    if (!layer || !airtime || !wheelie)
        return;
    PlayerCar& car = *layer->getPlayerCar();
    pay(airtime->updateTrick(dt, car.getAirTime()));
    pay(wheelie->updateTrick(dt, car.getWheelieTime()));
    updateFlips(car.getFlipAmount(), car.isDriverDead());
}

void TrickManager::updateFlips(int rotations, bool driverDown)
{
    // Caps backflips only: a fifth one gives 4 again, equals the last count and pays nothing.
    rotations = std::min(rotations, kMostBackflips);
    if (rotations != 0 && rotations != lastFlipCount) {
        if (const FlipTrick* trick = countFlip(rotations, driverDown)) {
            if (hud)
                hud->updateFlipText(trick->getText(rotations));
            pay(std::abs(trick->coinReward));
        }
    }
    // Stored even when zero, so that the next jump's first flip counts as a change.
    lastFlipCount = rotations;
}

const FlipTrick* TrickManager::countFlip(int rotations, bool driverDown)
{
    PlayerInfo& player = *PlayerInfo::instance;
    if (driverDown) {
        player.addNeckflip();
        playSound("neck-flip");
        if (hud && hud->getResultsScreen())
            hud->getResultsScreen()->showNeckFlip();
        return &neckflip;
    }
    // Only growth in the same direction pays: from 1 to 2 counts, from 2 back to 1 does not, and
    // from -1 to 1 does.
    if (rotations > std::max(0, lastFlipCount)) {
        player.addBackflip();
        return entryFor(backflips, rotations);
    }
    if (rotations < std::min(0, lastFlipCount)) {
        player.addFlip();
        return entryFor(flips, -rotations);
    }
    return nullptr;
}

void TrickManager::pay(int coins)
{
    if (coins == 0)
        return;
    PlayerInfo::instance->addCoins(coins);
    if (layer)
        layer->getRaceInfo()->trickCoins += coins;
}
