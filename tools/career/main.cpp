// Plays a new career with the autopilot, to see whether the economy paces it well. As on the desktop, there is no store
// and no video to watch: it alternates cups and distance runs, opens the chests that are ready, saves up for the next
// world or vehicle when that is near, and otherwise buys the cheapest upgrade. Each race it drives the vehicle that has
// lately done best at that kind of race, once it has tried them all. It prints what happened, minute by minute, and the
// figures of the pacing at the end.

#include "content/Economy.h"
#include "content/levels/LevelDefinition.h"
#include "content/levels/WorldDefinition.h"
#include "content/levels/WorldManager.h"
#include "content/tuning/GemsToCoinsDefinition.h"
#include "content/tuning/IAPDefinition.h"
#include "content/vehicles/VehicleDefinition.h"
#include "content/vehicles/VehicleManager.h"
#include "engine/Engine.h"
#include "engine/io/Clock.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/SceneStack.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "progress/RewardManager.h"
#include "race/GameContentLayer.h"
#include "race/GameScene.h"
#include "race/RaceInfo.h"
#include "server/storage/Database.h"
#include "server/storage/Records.h"
#include "tools/drive/GameSession.h"
#include "tools/drive/NodeQuery.h"
#include "tools/drive/Script.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/garage/UpgradeRules.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>

using namespace engine;

namespace {

// A run still going after so long, stuck or endless, is given up from the pause menu.
constexpr float kRaceSeconds = 600;
// A race not finished counts as this place.
constexpr int kDnfPlace = 5;
// A world or vehicle within this share of the balance is saved for.
constexpr float kSavingShare = 0.7f;
// A vehicle is within reach once the coins won in so many minutes of play would pay for it.
constexpr double kReachMinutes = 30;

struct Settings {
    float minutes = 120;
    float skill = 0.5f;
    std::uint32_t seed = 1;
    bool payments = false;
    bool throttle = false;
};

// What the bot is doing, to which the coins that come in are counted.
enum class Activity { Tutorial, Cup, Distance, Chest, Other };
constexpr std::array kActivityNames{"the tutorial", "cups", "distance runs", "chests", "elsewhere"};

struct Income {
    long coins = 0;
    double minutes = 0;
    int runs = 0;
};

// How a vehicle has done lately at one kind of race: its place in cups, or its metres in distance runs.
struct Record {
    int races = 0;
    double mean = 0;

    void add(double result) { mean = races++ == 0 ? result : 0.6 * mean + 0.4 * result; }
};

struct Purchase {
    std::string what;
    int price = 0;
};

class CareerBot {
public:
    CareerBot(GameSession& session, const Settings& chosen) : game(session), settings(chosen) {}

    void play()
    {
        playTutorial();
        bool cupNext = true;
        while (minutes() < settings.minutes) {
            during(Activity::Chest, [this] {
                openChests();
                return true;
            });
            changeGemsIfDue();
            buyWorldIfDue();
            if (!cupNext || !during(Activity::Cup, [this] { return playCup(); }))
                during(Activity::Distance, [this] {
                    playDistance();
                    return true;
                });
            cupNext = !cupNext;
        }
        longestGap = std::max(longestGap, minutes() - lastMilestone);
        printFigures();
        printStandings();
    }

private:
    double minutes() const { return static_cast<double>(clock::unixSeconds() - startTime) / 60.0; }

    // Counts the coins that come in and the minutes that pass while it runs to the activity.
    bool during(Activity what, const std::function<bool()>& body)
    {
        const Activity before = std::exchange(activity, what);
        const double start = minutes();
        const bool done = body();
        income[static_cast<std::size_t>(what)].minutes += minutes() - start;
        activity = before;
        return done;
    }

    void noteCoins(int amount)
    {
        income[static_cast<std::size_t>(activity)].coins += amount;
        if (!exchanging) {
            payments.emplace_back(minutes(), amount);
            recentCoins += amount;
            noteVehiclesInReach();
        }
        if (settings.payments)
            std::printf("%6.1f min    +%d for %s, in %s\n", minutes(), amount,
                        kActivityNames[static_cast<std::size_t>(activity)], settledSceneName().c_str());
    }

    // The vehicles whose rank has been reached and whose price the last minutes of play have won.
    void noteVehiclesInReach()
    {
        for (; !payments.empty() && payments.front().first <= minutes() - kReachMinutes; payments.pop_front())
            recentCoins -= payments.front().second;
        for (auto& [id, minute] : vehicleMinutes) {
            if (!minute.inReach && recentCoins >= Economy::getInstance()->getVehicleUnlockPrice(id))
                minute.inReach = minutes();
        }
    }

    // A purchase, an opened chest or a new cup: something for the player to look forward to.
    void milestone(const std::string& text)
    {
        longestGap = std::max(longestGap, minutes() - lastMilestone);
        lastMilestone = minutes();
        event(text);
    }

    void event(const std::string& text)
    {
        std::printf("%6.1f min  %-58s %7d coins\n", minutes(), text.c_str(), PlayerInfo::instance->getCoins());
        const auto upgrade = cheapestUpgrade();
        if (!firstUpgradeRace && upgrade && upgrade->price <= PlayerInfo::instance->getCoins())
            firstUpgradeRace = racesRun;
        std::fflush(stdout);
    }

    void run(const std::string& line) { runCommand(game, line); }

    bool shown(const std::string& path) const { return findVisibleNode(path) != nullptr; }

    // On the part of a page between its header and its tabs.
    bool reachable(const std::string& path) const
    {
        constexpr float kHeaderTop = 570;
        constexpr float kTabsTop = 70;
        const Node* node = findVisibleNode(path);
        if (!node)
            return false;
        const Rect rect = screenRect(*node);
        const float middle = rect.y + rect.height / 2;
        return middle > kTabsTop && middle < kHeaderTop;
    }

    void playTutorial()
    {
        game.launch();
        startTime = clock::unixSeconds();
        PlayerInfo::instance->onCoinsAdded.addHandler(
            [this](PlayerInfo*, int amount, bool, Vec2) { noteCoins(amount); });
        startGems = PlayerInfo::instance->getDiamonds();
        PlayerInfo::instance->onDiamondsAdded.addHandler([this](PlayerInfo*, int amount, bool, Vec2) {
            gemsEarned += amount;
            gemsBy[static_cast<std::size_t>(activity)] += amount;
        });
        activity = Activity::Tutorial;
        // The cups can only be read once the game has its files.
        RaceEventManager::getInstance()->onRaceFinished.addHandler(
            [this](const std::shared_ptr<RaceInfoData>& race, const std::shared_ptr<Replay>&, int position, bool dnf) {
                // Every race that the game runs is a RaceInfo.
                noteRace(static_cast<const RaceInfo&>(*race), position, dnf);
            });
        // Nothing but the throttle, from the countdown to the finish.
        for (const char* line : {"until-scene game_scene",
                                 "tap tapToContinue",
                                 "until-node timeText",
                                 "press right",
                                 "until-node finishPositionText 60",
                                 "release right",
                                 "wait 3",
                                 "tap skipButton",
                                 "until-node successRoot",
                                 "tap doneButton",
                                 "until-node player_profile",
                                 "wait 1",
                                 "tap nickname",
                                 "type Rover",
                                 "key enter",
                                 "wait 1",
                                 "tap player_profile/next",
                                 "until-node doneButton",
                                 "wait 1",
                                 "tap doneButton",
                                 "until-scene main_menu",
                                 "wait 2"})
            run(line);
        event("tutorial finished by holding the throttle");
        income[static_cast<std::size_t>(Activity::Tutorial)].minutes = minutes();
        activity = Activity::Other;
    }

    // The game's own garage, for the race that follows; what is bought is bought there.
    // The purchase of a vehicle is not undone by a vehicle that the rank has just unlocked, which the garage shows
    // first; a look at that one is left by going back and in again.
    void enterGarage(const std::function<void()>& open)
    {
        for (int attempt = 0;; ++attempt) {
            const auto goal = savingFor();
            const auto vehicle = nextVehicle();
            const bool buyingVehicle =
                goal && vehicle && goal->what == vehicle->what && goal->price <= PlayerInfo::instance->getCoins();
            const int wanted = buyingVehicle ? vehicleIndex(vehicle->what) : drivenVehicle;
            PlayerInfo::instance->selectedCar = wanted;
            open();
            run("until-scene garage");
            if (!game.runUntil([this] { return shown("forward") || shown("purchaseButton"); }, 20))
                throw std::runtime_error("the garage offers neither the race nor the vehicle");
            run("wait 1");
            if (PlayerInfo::instance->selectedCar == wanted) {
                if (buyingVehicle)
                    buyVehicle(vehicle->what);
                else if (!goal)
                    buyUpgrades();
                break;
            }
            if (attempt == 1)
                throw std::runtime_error("the garage does not show the chosen vehicle");
            run("tap backward");
            run("until-scene main_menu");
            run("wait 2");
        }
        run("tap forward");
        run("until-scene game_scene");
    }

    static int vehicleIndex(const std::string& id)
    {
        const VehicleManager& catalogue = *VehicleManager::getInstance();
        int index = 0;
        while (catalogue.getDefinition(index)->id != id)
            ++index;
        return index;
    }

    // Racing until the results ask to go on.
    void drive(const std::string& endNode)
    {
        if (game.runUntil([this] { return shown("tapToContinue") || shown("timeText") || shown("statusText"); }, 10) &&
            shown("tapToContinue"))
            run("tap tapToContinue");
        game.startAutopilot(settings.throttle ? Autopilot::holdingTheThrottle() : Autopilot(settings.skill));
        const int finishedBefore = racesRun;
        const bool ended = game.runUntil([&] { return shown(endNode); }, kRaceSeconds);
        game.stopAutopilot();
        // A run that finished just in time still brings its results in, and has no pause menu to leave it by.
        if (ended || (racesRun > finishedBefore && game.runUntil([&] { return shown(endNode); }, 30)))
            return;
        event("gave up a run that did not end");
        run("key back");
        run("wait 1");
        run("tap exitRace");
        run("until-node " + endNode);
    }

    // Through the boards after a race: the results, the standings and what they unlocked.
    void backToMenu()
    {
        for (int board = 0; settledSceneName() != "main_menu"; ++board) {
            if (board == 10)
                throw std::runtime_error("the results do not lead back to the main menu");
            const char* next = shown("cupResultNext") ? "cupResultNext" : shown("nextButton") ? "nextButton" : nullptr;
            if (next)
                run(std::string("tap ") + next);
            game.runFor(2);
        }
        run("wait 2");
    }

    // A super cup that is ready, from its row on the cups page, or else the next normal cup.
    bool playCup()
    {
        run("tap modeEvents");
        run("wait 4");
        if (reachable("specialCupRoot/open")) {
            currentCup = "super cup";
            chooseVehicle(true);
            enterGarage([this] { run("tap specialCupRoot/open"); });
        } else {
            RaceEventDefinition* cup = nextCup();
            if (!cup)
                return false;
            auto status = RaceEventManager::getInstance()->enterRaceEvent(cup->id);
            if (!status)
                return false;
            auto entry = std::make_shared<Cup>();
            entry->set_cupid(cup->id);
            currentCup = cup->id;
            chooseVehicle(true, cup);
            enterGarage([&] { openGarageFor(RaceInfo::createEventRace(status, std::move(entry))); });
        }
        for (;;) {
            drive("resultStatus");
            run("wait 3");
            run("tap skipButton");
            run("until-node nextButton");
            run("tap nextButton");
            game.runUntil([this] { return shown("tapToContinue") || shown("cupStandingsList"); }, 60);
            if (!shown("tapToContinue"))
                break;
        }
        run("wait 1");
        backToMenu();
        ++cupsPlayed;
        return true;
    }

    // The unlocked cups in turn.
    RaceEventDefinition* nextCup()
    {
        std::vector<RaceEventDefinition*> open;
        const RaceEventManager& cups = *RaceEventManager::getInstance();
        for (const auto& cup : cups.getDefinitions()) {
            if (cups.isEventUnlocked(cup->id) && !RewardManager::getInstance()->getReward(cup->id) &&
                !ownedVehicles(cup).empty())
                open.push_back(cup);
        }
        if (open.empty())
            return nullptr;
        return open[cupsPlayed % open.size()];
    }

    // The owned vehicles, or those of them that a cup allows.
    static std::vector<int> ownedVehicles(const RaceEventDefinition* cup = nullptr)
    {
        std::vector<int> owned;
        const VehicleManager& catalogue = *VehicleManager::getInstance();
        for (int index = 0; catalogue.canPlayVehicle(index); ++index) {
            const std::string& id = catalogue.getDefinition(index)->id;
            if (PlayerInfo::instance->isOwnedVehicle(id) && (!cup || cup->isVehicleAllowed(id)))
                owned.push_back(index);
        }
        return owned;
    }

    // As a player would: a vehicle not yet tried at this kind of race first, else the one that has lately done best
    // at it. The vehicle just bought is driven in the race it was bought for.
    void chooseVehicle(bool cup, const RaceEventDefinition* event = nullptr)
    {
        const std::vector<int> owned = ownedVehicles(event);
        if (owned.empty())
            return;
        auto& records = cup ? cupRecords : distanceRecords;
        const auto better = [&](int a, int b) {
            const Record& first = records[a];
            const Record& second = records[b];
            if ((first.races == 0) != (second.races == 0))
                return first.races == 0;
            return cup ? first.mean < second.mean : first.mean > second.mean;
        };
        drivenVehicle = *std::ranges::min_element(owned, better);
    }

    void playDistance()
    {
        const WorldDefinition* world = nullptr;
        const auto& worlds = WorldManager::getInstance()->getDefinitions();
        std::vector<const WorldDefinition*> owned;
        for (const auto& candidate : worlds) {
            if (PlayerInfo::instance->isOwnedWorld(candidate->id))
                owned.push_back(candidate);
        }
        if (owned.empty()) {
            buyWorld(*worlds.front());
            owned.push_back(worlds.front());
        }
        world = owned[distanceRuns++ % owned.size()];
        currentCup.clear();
        chooseVehicle(false);
        enterGarage(
            [world] { openGarageFor(RaceInfo::createSinglePlayerDistanceRace(world, world->getDistanceLevel())); });
        drive("nextButton");
        run("wait 3");
        backToMenu();
    }

    void noteRace(const RaceInfo& race, int position, bool dnf)
    {
        float distance = 0;
        float seconds = 0;
        if (auto* scene = dynamic_cast<GameScene*>(scenes().getRunningScene())) {
            distance = scene->getGameContentLayer()->getRaceDistance();
            seconds = scene->getGameContentLayer()->getRaceTime();
        }
        const std::string vehicle = VehicleManager::getInstance()->getDefinition(drivenVehicle)->id;
        char text[160];
        if (race.getRaceEventStatus()) {
            ++cupRaces;
            cupWins += position == 1 && !dnf ? 1 : 0;
            std::snprintf(text, sizeof text, "%s %s, %s: %s in %.1f s", currentCup.c_str(), race.getLevelId().c_str(),
                          vehicle.c_str(), dnf ? "did not finish" : ("place " + std::to_string(position)).c_str(),
                          seconds);
            if (!dnf)
                trackTimes[race.getLevelId()].push_back(seconds);
            for (const auto& ghost : race.getGhosts()) {
                ++racesWith[ghost->playerid()];
                cupsWith[ghost->playerid()].insert(cupsPlayed);
            }
            cupRecords[drivenVehicle].add(dnf ? kDnfPlace : position);
        } else {
            std::snprintf(text, sizeof text, "distance %s, %s: %.0f m", race.getLevelId().c_str(), vehicle.c_str(),
                          distance);
            distanceRecords[drivenVehicle].add(distance);
        }
        event(text);
        ++income[static_cast<std::size_t>(activity)].runs;
        for (const std::string& cup : RaceEventManager::getInstance()->getUnlockedEvents()) {
            if (knownCups.insert(cup).second && racesRun > 0)
                milestone("unlocked the cup " + cup);
        }
        const VehicleManager& catalogue = *VehicleManager::getInstance();
        for (int index = 0; catalogue.canPlayVehicle(index); ++index) {
            const VehicleDefinition& vehicle = *catalogue.getDefinition(index);
            if (vehicle.vehicleUnlockRank > 0 && vehicle.vehicleUnlockRank <= PlayerInfo::instance->getWcRank() &&
                vehicleMinutes.try_emplace(vehicle.id, VehicleMinutes{.rank = minutes()}).second) {
                milestone("reached the rank of the vehicle " + vehicle.id);
                noteVehiclesInReach();
            }
        }
        ++racesRun;
    }

    std::string textOf(const std::string& path) const
    {
        const Node* node = findVisibleNode(path);
        return node ? shownText(*node) : std::string();
    }

    // A chest's popup, until its prizes are taken.
    void takePrizes(const std::string& chest)
    {
        run("wait 2");
        if (!game.runUntil([this] { return shown("doneButton"); }, 10))
            return;
        run("wait 1");
        run("tap doneButton");
        run("wait 2");
        milestone("opened the " + chest);
        declineRating();
    }

    // Now and then a chest's popup leaves behind a request to rate the game, which the bot declines, and then the
    // offer to send feedback.
    void declineRating()
    {
        if (!shown("rateButton"))
            return;
        run("wait 1");
        run("tap dialog/noButton");
        run("until-node feedbackDialog/noButton");
        run("wait 1");
        run("tap feedbackDialog/noButton");
        run("wait 1");
        event("declined to rate the game");
    }

    // On the cups page, which the bot leaves open.
    void openChests()
    {
        run("tap modeEvents");
        run("wait 4");
        if (textOf("freeToolbox/timer/timerText") == "NOW!") {
            run("tap freeToolbox");
            takePrizes("free chest");
        }
        if (shown("dailyToolbox/collectibleRoot")) {
            run("tap dailyToolbox");
            takePrizes("daily toolbox");
        }
        while (reachable("completed")) {
            run("tap completed");
            takePrizes("super cup's chest");
        }
        // One timer runs at a time; a tap on a second offers only to skip it for gems or a video.
        if (reachable("manualStart") && RewardManager::getInstance()->canStartSpecialCupTimer()) {
            run("tap manualStart");
            run("wait 1");
            event("started a super cup's timer");
        }
        if (shown("popupOk")) {
            run("tap popupOk");
            run("wait 1");
        }
    }

    static int boughtLevel(const std::string& vehicleId, const std::string& upgradeId)
    {
        const UpgradeStatus* status = PlayerInfo::instance->getUpgradeStatus(vehicleId, upgradeId);
        return status ? status->maxlevel() : 0;
    }

    std::optional<Purchase> cheapestUpgrade() const
    {
        const VehicleDefinition& vehicle = *VehicleManager::getInstance()->getDefinition(drivenVehicle);
        std::optional<Purchase> best;
        for (const auto& upgrade : vehicle.upgrades) {
            const int level = boughtLevel(vehicle.id, upgrade->id);
            if (isLastLevel(*upgrade, level))
                continue;
            const int price = upgradePrice(*upgrade, level);
            if (!best || price < best->price)
                best = Purchase{upgrade->id, price};
        }
        return best;
    }

    std::optional<Purchase> nextWorld() const
    {
        for (const auto& world : WorldManager::getInstance()->getDefinitions()) {
            if (!PlayerInfo::instance->isOwnedWorld(world->id))
                return Purchase{world->id, Economy::getInstance()->getDistanceUnlockPrice(world->id)};
        }
        return {};
    }

    std::optional<Purchase> nextVehicle() const
    {
        const VehicleManager& catalogue = *VehicleManager::getInstance();
        std::optional<Purchase> best;
        for (int index = 0; catalogue.canPlayVehicle(index); ++index) {
            const std::string& id = catalogue.getDefinition(index)->id;
            if (PlayerInfo::instance->isOwnedVehicle(id) || !PlayerInfo::instance->isUnlockedVehicle(id))
                continue;
            const int price = Economy::getInstance()->getVehicleUnlockPrice(id);
            if (!best || price < best->price)
                best = Purchase{id, price};
        }
        return best;
    }

    // The world or vehicle that is saved for, when it is within reach.
    std::optional<Purchase> savingFor() const
    {
        const int coins = PlayerInfo::instance->getCoins();
        std::optional<Purchase> goal = nextWorld();
        if (const auto vehicle = nextVehicle(); vehicle && (!goal || vehicle->price < goal->price))
            goal = vehicle;
        if (goal && static_cast<float>(coins) >= kSavingShare * static_cast<float>(goal->price))
            return goal;
        return {};
    }

    // The smallest exchange of the shop that the gems pay for and that brings the goal within reach.
    void changeGemsIfDue()
    {
        const auto goal = savingFor();
        const int coins = PlayerInfo::instance->getCoins();
        if (!goal || goal->price <= coins)
            return;
        const auto& exchanges = Economy::getInstance()->gemsToCoinsConversionItems;
        for (std::size_t i = 0; i < exchanges.size(); ++i) {
            const GemsToCoinsDefinition& exchange = *exchanges[i];
            const int bought =
                static_cast<int>(static_cast<float>(exchange.gemAmount) * exchange.gemsToCoinsConversion);
            if (PlayerInfo::instance->getDiamonds() < exchange.gemAmount || coins + bought < goal->price)
                continue;
            const int gems = PlayerInfo::instance->getDiamonds();
            run("tap shop");
            run("wait 2");
            // The gem packs come first.
            const auto& packs = Economy::getInstance()->iapItems;
            const auto gemPacks =
                std::ranges::count_if(packs, [](const IAPDefinition* pack) { return pack->coinAmount < 1; });
            run("tap purchaseButton[" + std::to_string(gemPacks + static_cast<long>(i)) + "]");
            run("wait 1");
            exchanging = true;
            run("tap dialog/purchaseButton");
            run("wait 2");
            exchanging = false;
            if (PlayerInfo::instance->getDiamonds() != gems - exchange.gemAmount)
                throw std::runtime_error("could not change gems into coins");
            gemsSpentOnCoins += exchange.gemAmount;
            ++exchangesMade;
            milestone("changed " + std::to_string(exchange.gemAmount) + " gems into " + std::to_string(bought) +
                      " coins for " + goal->what);
            return;
        }
    }

    void buyWorldIfDue()
    {
        const auto goal = savingFor();
        if (!goal || goal->price > PlayerInfo::instance->getCoins() || !nextWorld() || nextWorld()->what != goal->what)
            return;
        for (const WorldDefinition* world : WorldManager::getInstance()->getDefinitions()) {
            if (world->id == goal->what)
                buyWorld(*world);
        }
    }

    // The path of the world's card on the distance page, scrolled into view.
    std::string worldCard(const WorldDefinition& world)
    {
        constexpr Vec2 kScrollFrom{400, 200};
        constexpr Vec2 kScrollBy{0, 250};
        for (int scrolled = 0; scrolled < 3; ++scrolled) {
            for (int row = 0; shown("distanceTab/enduranceButton[" + std::to_string(row) + "]"); ++row) {
                std::string card = "distanceTab/enduranceButton[" + std::to_string(row) + "]";
                if (textOf(card + "/levelTitle") == world.getLocalizedName() && reachable(card))
                    return card;
            }
            game.drag(kScrollFrom, kScrollBy, 0.5f);
            run("wait 1");
        }
        throw std::runtime_error("the distance page does not show " + world.id);
    }

    void buyWorld(const WorldDefinition& world)
    {
        run("tap modeDistance");
        run("wait 2");
        run("tap " + worldCard(world));
        run("wait 1");
        run("tap dialog/purchaseButton");
        run("wait 2");
        if (!PlayerInfo::instance->isOwnedWorld(world.id))
            throw std::runtime_error("could not buy the world " + world.id);
        milestone("bought the world " + world.id);
        if (world.id != WorldManager::getInstance()->getDefinitions().front()->id && !secondWorldMinute)
            secondWorldMinute = minutes();
    }

    void buyUpgrades()
    {
        while (const auto upgrade = cheapestUpgrade()) {
            if (upgrade->price > PlayerInfo::instance->getCoins())
                break;
            const VehicleDefinition& vehicle = *VehicleManager::getInstance()->getDefinition(drivenVehicle);
            const auto& upgrades = vehicle.upgrades;
            std::size_t slot = 0;
            while (upgrades[slot]->id != upgrade->what)
                ++slot;
            const int before = boughtLevel(vehicle.id, upgrade->what);
            run("tap upgradebutton[" + std::to_string(slot) + "]");
            run("wait 0.5");
            run("tap buyUpgrade/button");
            run("wait 1.5");
            if (boughtLevel(vehicle.id, upgrade->what) == before)
                throw std::runtime_error("could not buy the upgrade " + upgrade->what);
            ++upgradesBought;
            milestone("upgraded " + vehicle.id + " " + upgrade->what + " to level " + std::to_string(before + 2));
            if (!firstUpgradeMinute)
                firstUpgradeMinute = minutes();
            if (shown("closeButton"))
                run("tap closeButton");
        }
    }

    // In the garage, which shows it.
    void buyVehicle(const std::string& id)
    {
        run("tap purchaseButton");
        run("wait 1");
        run("tap dialog/purchaseButton");
        run("wait 2");
        if (!PlayerInfo::instance->isOwnedVehicle(id))
            throw std::runtime_error("could not buy the vehicle " + id);
        drivenVehicle = vehicleIndex(id);
        milestone("bought the vehicle " + id);
        if (const auto minute = vehicleMinutes.find(id); minute != vehicleMinutes.end())
            minute->second.bought = minutes();
        if (!secondVehicleMinute)
            secondVehicleMinute = minutes();
    }

    void printFigures() const
    {
        std::printf(
            "\nfirst upgrade affordable after race %d (the tutorial is the first), first bought at minute %.1f\n",
            firstUpgradeRace, firstUpgradeMinute.value_or(-1));
        std::printf("second world at minute %.1f, second vehicle at minute %.1f\n", secondWorldMinute.value_or(-1),
                    secondVehicleMinute.value_or(-1));
        const VehicleManager& catalogue = *VehicleManager::getInstance();
        for (int index = 0; catalogue.canPlayVehicle(index); ++index) {
            const std::string& id = catalogue.getDefinition(index)->id;
            if (const auto minute = vehicleMinutes.find(id); minute != vehicleMinutes.end())
                std::printf(
                    "vehicle %s: rank at minute %.1f, paid for by %.0f minutes' coins at %.1f, bought at %.1f\n",
                    id.c_str(), minute->second.rank, kReachMinutes, minute->second.inReach.value_or(-1),
                    minute->second.bought.value_or(-1));
        }
        std::printf("cup races won: %d of %d (%.0f %%)\n", cupWins, cupRaces,
                    cupRaces ? 100.0 * cupWins / cupRaces : 0.0);
        std::printf("rank at the end: %.1f\n", PlayerInfo::instance->getWcRank());
        std::printf("upgrades bought: %d, longest time with nothing bought, opened or unlocked: %.1f min\n",
                    upgradesBought, longestGap);
        const double hours = minutes() / 60;
        std::printf("gems: %d at the start, %d earned (%.0f an hour), %d spent on coins in %d exchanges, %d left\n",
                    startGems, gemsEarned, hours > 0 ? gemsEarned / hours : 0.0, gemsSpentOnCoins, exchangesMade,
                    PlayerInfo::instance->getDiamonds());
        std::printf("gems earned in:");
        for (std::size_t what = 0; what < gemsBy.size(); ++what)
            std::printf(" %s %d%s", kActivityNames[what], gemsBy[what], what + 1 < gemsBy.size() ? "," : "\n");
        std::printf("coins earned:\n");
        for (std::size_t what = 0; what < income.size(); ++what) {
            const Income& earned = income[what];
            std::printf("  %-14s %7ld in %5.1f min (%4.0f a minute)", kActivityNames[what], earned.coins,
                        earned.minutes, earned.minutes > 0 ? static_cast<double>(earned.coins) / earned.minutes : 0.0);
            if (earned.runs)
                std::printf(", %3d races (%4ld a race)", earned.runs, earned.coins / earned.runs);
            std::printf("\n");
        }
        std::printf("tracks:\n");
        for (const auto& [level, times] : trackTimes) {
            float shortest = times.front();
            float longest = times.front();
            for (const float time : times) {
                shortest = std::min(shortest, time);
                longest = std::max(longest, time);
            }
            std::printf("  %-14s finished %zu times in %.1f to %.1f s\n", level.c_str(), times.size(), shortest,
                        longest);
        }
    }

    // Where the player stands on each board of the server, and how often the same rivals came back.
    void printStandings() const
    {
        if (!racesWith.empty()) {
            const auto most = std::ranges::max_element(racesWith, {}, [](const auto& entry) { return entry.second; });
            // A cup's rivals stay with it from its first race to its last.
            std::size_t mostCups = 0;
            for (const auto& entry : cupsWith)
                mostCups = std::max(mostCups, entry.second.size());
            std::printf("rivals met in cup races: %zu, the most often %s in %d of %d cup races (%.1f %%) and of %d races"
                        " in all (%.1f %%); the most cups that one rival was met in: %zu\n",
                        racesWith.size(), most->first.c_str(), most->second, cupRaces,
                        100.0 * most->second / std::max(cupRaces, 1), racesRun,
                        100.0 * most->second / std::max(racesRun, 1), mostCups);
        }
        server::Database database(std::filesystem::path(game.getDataFolder()) / "server" / "server.sqlite");
        std::printf("standings:\n");
        double bestShare = 2;
        std::string bestBoard;
        for (server::Rows own = database.query("SELECT board, score FROM bests WHERE playerId = ?1 AND board != ?2",
                                               PlayerInfo::instance->getPlayerId(), server::kPointsBoard);
             own.next();) {
            const std::string board = own.text(0);
            const std::int64_t ahead =
                database.integer("SELECT count(*) FROM bests WHERE board = ?1 AND score < ?2", board, own.real(1));
            const std::int64_t rows = database.integer("SELECT count(*) FROM bests WHERE board = ?1", board);
            const double share = static_cast<double>(ahead + 1) / static_cast<double>(rows);
            std::printf("  %-24s %5lld of %5lld (top %.1f %%)\n", board.c_str(), static_cast<long long>(ahead + 1),
                        static_cast<long long>(rows), 100 * share);
            if (share < bestShare) {
                bestShare = share;
                bestBoard = board;
            }
        }
        if (!bestBoard.empty())
            std::printf("best board: %s, top %.1f %%\n", bestBoard.c_str(), 100 * bestShare);
    }

    GameSession& game;
    Settings settings;
    std::int64_t startTime = 0;
    int drivenVehicle = 0;
    std::string currentCup;
    std::size_t cupsPlayed = 0;
    std::size_t distanceRuns = 0;
    int cupRaces = 0;
    int cupWins = 0;
    int racesRun = 0;
    int firstUpgradeRace = 0;
    int upgradesBought = 0;
    double lastMilestone = 0;
    double longestGap = 0;
    std::optional<double> firstUpgradeMinute;
    std::optional<double> secondWorldMinute;
    std::optional<double> secondVehicleMinute;
    std::map<std::string, std::vector<float>> trackTimes;
    std::map<std::string, int> racesWith;
    std::map<std::string, std::set<std::size_t>> cupsWith;
    std::map<int, Record> cupRecords;
    std::map<int, Record> distanceRecords;
    std::set<std::string> knownCups;
    struct VehicleMinutes {
        double rank = 0;
        std::optional<double> inReach;
        std::optional<double> bought;
    };
    // The vehicles whose rank has been reached, which the garage unlocks when it next opens if the rank still holds.
    std::map<std::string, VehicleMinutes> vehicleMinutes;
    // The minute and amount of each payment of coins won by play in the last minutes, and their sum; the shop's
    // exchanges of gems are left out.
    std::deque<std::pair<double, int>> payments;
    long recentCoins = 0;
    bool exchanging = false;
    Activity activity = Activity::Other;
    std::array<Income, kActivityNames.size()> income{};
    std::array<int, kActivityNames.size()> gemsBy{};
    int startGems = 0;
    int gemsEarned = 0;
    int gemsSpentOnCoins = 0;
    int exchangesMade = 0;
};

} // namespace

// What the handlers below let through is a fault, best seen where it was thrown.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv)
{
    CLI::App program("Plays a new career with the autopilot and prints how the economy paces it.", "dunewild-career");
    Settings settings;
    program.add_option("--minutes", settings.minutes, "Of game time (120)");
    program.add_option("--skill", settings.skill, "The autopilot's, from 0 to 1 (0.5)")->check(CLI::Range(0.0, 1.0));
    program.add_option("--seed", settings.seed, "Fixes the calendar and the autopilot (1)");
    program.add_flag("--payments", settings.payments, "Prints every payment of coins as it comes");
    program.add_flag("--throttle", settings.throttle, "Only holds the gas in every race, instead of driving at a skill");
    CLI11_PARSE(program, argc, argv);
    setLogSink([](std::string_view) {});
    try {
        GameSession game({}, settings.seed, GameSession::Store::None);
        try {
            CareerBot(game, settings).play();
        } catch (const std::exception& error) {
            std::cerr << "dunewild-career: " << error.what() << "\nOn screen:";
            for (const auto& node : describeVisibleNodes())
                std::cerr << ' ' << node.value("path", "");
            std::cerr << '\n';
            return EXIT_FAILURE;
        }
        for (const std::string& problem : game.takeProblems())
            std::cerr << problem << '\n';
    } catch (const std::exception& error) {
        std::cerr << "dunewild-career: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
