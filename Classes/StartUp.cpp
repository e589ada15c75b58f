// What the loading scene loads, and where it leads. This is the one place that names every service of the game.

#include "GameApplication.h"
#include "content/Economy.h"
#include "content/GameData.h"
#include "content/levels/LevelManager.h"
#include "content/objects/CollectibleManager.h"
#include "content/vehicles/RubeManager.h"
#include "content/vehicles/VehicleManager.h"
#include "core/ContentError.h"
#include "core/DataManager.h"
#include "core/audio/AudioManager.h"
#include "core/json/JsonCache.h"
#include "core/loading/AssetLoader.h"
#include "core/render/ResourceCache.h"
#include "core/render/ShaderManager.h"
#include "core/scenes/TransitionManager.h"
#include "engine/io/Log.h"
#include "engine/layout/Layouts.h"
#include "online/ShareManager.h"
#include "online/SyncManager.h"
#include "platform/AdManager.h"
#include "platform/BusinessIntelligence.h"
#include "platform/IapManager.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "progress/TournamentManager.h"
#include "progress/achievements/AchievementManager.h"
#include "progress/missions/MissionManager.h"
#include "race/GameScene.h"
#include "race/RaceInfo.h"
#include "race/TrickManager.h"
#include "ui/menus/MainMenuSelectLevel.h"
#include "ui/menus/garage/GarageScene.h"
#include "ui/menus/profile/ProfanityFilter.h"
#include "vehicles/customization/CustomizationManager.h"

using namespace engine;

namespace {

constexpr const char* kAtlases[] = {"drivers.plist",  "ui/panelkit/elements/flag_atlas.plist",
                                    "game.plist",     "collectibles.plist",
                                    "vehicles.plist", "languages.plist"};

constexpr const char* kTextures[] = {
    "ui/panelkit/UI elements/endstate-driverdown",
    "ui/panelkit/UI elements/endstate-outoffuel",
    "ui/panelkit/elements/icon-arrowup",
    "ui/panelkit/elements/icon-arrowdown",
    "ui/panelkit/elements/icon-line",
    "ui/panelkit/buttons/icon-player-dead",
    "ui/panelkit/buttons/icon-fuel",
    "Particles/spark01",
    "Particles/fireworks01",
    "Particles/smoke01",
};

constexpr const char* kSounds[] = {
    "countdown-1",      "countdown-2",   "countdown-3", "countdown-go",     "collect_coin",
    "collect_fuel",     "break_neck",    "victory",     "finish",           "finish-second",
    "finish-third",     "finish-fourth", "firework",    "start-race",       "carousel-swipe",
    "carousel-bounce",  "bonus-score",   "menu-click",  "scene-transition", "result-screen-show-card",
    "scene-transition",
};

// Queues one task per type, in the order the types are written, so that order is also the order of
// initialisation.
template <class... Services>
void addSingletons(AssetLoader& loader)
{
    (loader.addLoadTask(std::make_unique<InitializeSingletonTask<Services>>()), ...);
}

void doPostStartWork()
{
    PlayerInfo::instance->postInit();
    IapManager::getInstance()->setupIaps(Economy::getInstance()->iapItems.pointers());
    layouts().preload("screenshot_overlay.csb");
    layouts().preload("victory_particles.csb");
    BusinessIntelligence::setPlayerId(PlayerInfo::instance->getPlayerId());
}

// Queued last, after any wait for the configuration. updateJson writes to these same two cache
// files, so texts that arrive during loading are picked up here as well.
void applyCachedOverrides()
{
    GameData::getInstance()->init(JsonCache::getJson("json/gamedata.json"), true);
    Economy::getInstance()->init(JsonCache::getJson("json/economy.json"), true);
    if (PlayerInfo::instance->adFree)
        AdManager::getInstance()->enableAdFree();
}

// False, with a content error, when its level is missing.
bool prepareTutorialRace()
{
    const std::string& file = GameData::getInstance()->firstStartLevel;
    LevelDefinition* level = LevelManager::getInstance()->getLevelDefinitionByFilename(file);
    if (!level) {
        reportContentError(Utils::makeString("File not found: %s (firstStartLevel)", file.c_str()));
        return false;
    }
    // The race is stored in the career before its ghosts are fetched, and the game scene that
    // handOver opens next is meant for it.
    PlayerInfo::instance->currentRace = RaceInfo::createTutorialRace(level);
    PlayerInfo::instance->currentRace->fetchTutorialRaceGhosts(level->starCriteria);
    return true;
}

// Adds the tasks without running them; the loader does that later. Work that relies on a service
// has to be queued after the task that initialises it, as initEvents is after RaceEventManager and
// the vehicle models are after VehicleManager.
void fillQueue(AssetLoader& loader)
{
    // Takes a plain function pointer, so a lambda passed here cannot capture anything and has to
    // reach its services through their singletons.
    const auto addWork = [&loader](void (*work)()) { loader.addLoadTask(std::make_unique<CustomTask>(work)); };

    addSingletons<GameData, PlayerInfo, RaceEventManager, AudioManager, LevelManager>(loader);
    addWork([] { RaceEventManager::getInstance()->initEvents(); });
    addSingletons<CollectibleManager, TrickManager, ShaderManager, VehicleManager, RubeManager, MissionManager,
                  TournamentManager, AchievementManager, ProfanityFilter>(loader);
    addWork([] { ResourceCache::getInstance()->loadVehicleModels(); });
    for (const char* atlas : kAtlases)
        loader.addLoadTask(std::make_unique<LoadTextureAtlasTask>(atlas));
    for (const char* texture : kTextures)
        loader.addLoadTask(std::make_unique<LoadTextureTask>(texture, false));
    addSingletons<CustomizationManager>(loader);
    for (const char* sound : kSounds)
        loader.addLoadTask(std::make_unique<LoadAudioTask>(sound));
    addWork(doPostStartWork);
    // onLaunch has already counted this start, so 1 means the first one. Later starts skip the
    // wait and go on with what is cached.
    if (PlayerInfo::instance->startupCount == 1) {
        log("First startup, blocking until a response from Lumentrack has been received...");
        // The task refers to the loader that owns it, which therefore outlives the reference.
        loader.addLoadTask(std::make_unique<BlockingTask>([&loader] { return loader.waitForConfiguration(); }));
    }
    addWork(applyCachedOverrides);
}

void handOver()
{
    TransitionManager& transitions = *TransitionManager::getInstance();
    transitions.addSceneToCache(GarageScene::create);
    // A link that came during loading was set aside by handleAppLink. If it is taken up here,
    // neither the tutorial nor the main menu is opened, since the reply to the challenge decides
    // what comes next.
    if (ShareManager::getInstance()->handlePendingLink()) {
        log("Waiting for challenge response...");
        return;
    }
    // Both conditions are needed: a player whose career was just restored from the cloud has no
    // local welcome mark, yet should not be sent through the tutorial.
    const bool isNewPlayer = !DataManager::getInstance()->get("welcomeNewPlayerDone", false) &&
                             !SyncManager::getInstance()->cloudStatusApplied;
    // The race is prepared for new players alone, as && stops before the call for others. If the
    // tutorial level is missing, the result is false and a new player lands in the main menu.
    if (isNewPlayer && prepareTutorialRace())
        transitions.replaceScene(GameScene::create, TransitionType::Flag);
    else
        transitions.replaceScene(MainMenuSelectLevel::create, TransitionType::Flag);
}

} // namespace

// Must be called before the loading scene is created. The last two entries are functions, so the
// loader gets the values of the moment it asks, including a configuration that arrives while it
// waits.
void planLoading()
{
    AssetLoader::plan = {
        .fillQueue = fillQueue,
        .handOver = handOver,
        .configurationReceived = [] { return PlayerInfo::instance->configurationReceived; },
        .analyticsGroup = [] { return GameData::getInstance()->analyticsGroup; },
    };
}
