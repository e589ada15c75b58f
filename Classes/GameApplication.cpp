/*
 * Starts the game, moves it between foreground and background, and takes it down again. onLaunch
 * sets up the display and the hooks, initialises the career, begins connecting to the server and
 * pushes the loading scene. Going to the background pauses and then runs onSuspend, which saves
 * and disconnects; coming back reconnects before it resumes. The career and inForeground are
 * shared with tasks that the server client may run in the background, so both moves take
 * backgroundDeliveryLock. The constructor gives the host and analytics hooks into this object, and
 * the destructor clears those once the server has been stopped.
 */
#include "GameApplication.h"

#include "core/DataManager.h"
#include "core/LocalizationManager.h"
#include "core/Version.h"
#include "core/audio/AudioManager.h"
#include "core/loading/AssetLoader.h"
#include "core/render/KRVertexBufferManager.h"
#include "core/scenes/TransitionManager.h"
#include "core/widgets/CustomButton.h"
#include "core/widgets/CustomListView.h"
#include "core/widgets/WidgetAnalytics.h"
#include "engine/Display.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/layout/Layouts.h"
#include "engine/scene/SceneStack.h"
#include "online/GameServer.h"
#include "online/KRAccountManager.h"
#include "online/ShareManager.h"
#include "platform/AdManager.h"
#include "platform/BusinessIntelligence.h"
#include "platform/Lumentrack.h"
#include "platform/NotificationManager.h"
#include "platform/PlatformTools.h"
#include "progress/PersonalBest.h"
#include "progress/PlayerInfo.h"
#include "progress/RewardManager.h"
#include "race/GameContentLayer.h"
#include "race/GameUiLayer.h"
#include "race/ReplayManager.h"
#include "ui/menus/ChallengeLinks.h"
#include "ui/menus/MainMenuSelectLevel.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/MenusForRace.h"
#include "ui/menus/account/SyncScreens.h"
#include "ui/menus/popups/CommercialBreakLayer.h"
#include "vehicles/ContentHooks.h"
#include "vehicles/customization/CustomizationManager.h"
#include "world/ContentHooks.h"
#include "world/physics/PhysicsSimulation.h"

#include <google/protobuf/stubs/common.h>

using namespace engine;

namespace {

constexpr Size kDesignResolution{960, 640};
// Used twice: as the delay of the notification, and on return to judge whether it had already come
// due.
constexpr int kReminderDelaySeconds = 60;
constexpr int kLongAbsenceSeconds = 300;
constexpr const char* kReminderId = "start-timer";
constexpr const char* kReminderKey = "forgot_to_start_timer";
constexpr const char* kSessionEndKey = "last_session_end_timestamp";

// Null when another scene is running or there is none, so callers test the result before telling
// the menu about a move.
MainMenuSelectLevel* runningMainMenu()
{
    return dynamic_cast<MainMenuSelectLevel*>(scenes().getRunningScene());
}

int friendCount()
{
    return static_cast<int>(KRAccountManager::getInstance()->getFriends().size());
}

// What analytics read of the career and of this session.
Lumentrack::Session analyticsSession(GameApplication& application)
{
    // The functions read the career when they are called, not here, so analytics sees current
    // figures. They keep a reference to the application, which is why the destructor empties the
    // session.
    return {
        .career = [] { return PlayerInfo::instance ? PlayerInfo::instance->getGameStatus().get() : nullptr; },
        .playerId = [] { return PlayerInfo::instance->getPlayerId(); },
        .figures =
            [&application] {
                const PlayerInfo& player = *PlayerInfo::instance;
                return Lumentrack::Figures{
                    .wcRank = player.getWcRank(),
                    .sessionTime = application.getSessionTime(),
                    .coins = player.getCoins(),
                    .sessionCoins = player.getCoins() - application.sessionStartCoins,
                    .totalCoins = player.getTotalCoinsEarned(),
                    .gems = player.getDiamonds(),
                    .sessionGems = player.getDiamonds() - application.sessionStartGems,
                    .totalGems = player.getTotalGemsEarned(),
                };
            },
    };
}

} // namespace

// Both limits belong to the smaller set: 480 pixels gives quality 0, 481 to 600 gives quality 1,
// and 601 or more gives HD. The two lower sets share the SD folder and the 0.5 scale, and differ
// in the quality that decides about effects.
AssetSet chooseAssetSet(int frameHeightPixels)
{
    if (frameHeightPixels <= 480)
        return {0, 0.5f, "SD", "SD/ui/panelkit", "Using LD assets"};
    if (frameHeightPixels <= 600)
        return {1, 0.5f, "SD", "SD/ui/panelkit", "Using SD assets"};
    return {2, 1.0f, "HD", "HD/ui/panelkit", "Using HD assets"};
}

GameApplication::GameApplication()
    : gameServer(std::make_unique<GameServer>()), playerInfo(std::make_unique<PlayerInfo>())
{
    instance = this;
    lendWorldToContent();
    lendVehiclesToContent();
    lendLooksToCareer();
    PersonalBest::bestRun = [](const std::string& levelId) {
        return ReplayManager::getInstance()->getPersonalBest(levelId);
    };
    host_entry::AppEntries::current = this;
    Lumentrack::session = analyticsSession(*this);
    // Not in the destructor: singletons that hold messages are destroyed later, though before this.
    std::atexit(google::protobuf::ShutdownProtobufLibrary);
}

GameApplication::~GameApplication()
{
    // First, so that no reply is handled on its thread while the rest is taken down.
    gameServer->stop();
    // Drops the reconnect and save-failure timers, whose callbacks hold this object.
    scheduler().unscheduleAll(this);
    TransitionManager::getInstance()->releaseScenes();
    frameLoop().shutDown();
    // The race goes while the career that holds it still exists; the career itself is destroyed a
    // few lines below.
    playerInfo->currentRace.reset();
    events().removeListener(rendererRecreatedListener);
    AssetLoader::releaseAssets();
    playerInfo.reset();
    gameServer.reset();
    host_entry::AppEntries::current = nullptr;
    Lumentrack::session = {};
    instance = nullptr;
}

bool GameApplication::onLaunch()
{
    // The offset saved by an earlier session serves until the server sends its time and
    // gameParametersReceived replaces it.
    Utils::setServerTimeOffset(settings().getInt(kServerTimeOffsetKey));
    configureDisplay();
    layouts().buttonFactory = WidgetAnalytics<CustomButton>::create;
    layouts().listViewFactory = CustomListView::create;
    answerSyncEvents();
    countSceneChanges();
    offerCommercialBreaks();
    fillRaceMenus();
    answerChallengeLinks();
    suspendGame = [this] { onSuspend(); };
    // Added before init, so that a save failing during init would be reported as well.
    playerInfo->onSaveFailed.addHandler([this] { reportSaveFailure(); });
    playerInfo->init();
    // Must be counted before the loading queue is filled: fillQueue adds a wait for the
    // configuration when this is 1.
    ++playerInfo->startupCount;

    // The server client offers its tasks to runIfInBackground. A true result means that the task
    // has already been run and must not be run again.
    gameServer->setBackgroundDelivery([this](const GameServer::Task& task) { return runIfInBackground(task); });
    gameServer->onConnectFailed.addHandler([this] { onConnectFailed(); });
    gameServer->onDisconnected.addHandler([this] { connectToGameServer(); });
    connectToGameServer();

    Lumentrack::getInstance()->sendChangesToServer();
    // Sets the coin and gem baselines before analytics starts. Left at 0, they would make a player
    // who owns 500 coins appear to have earned all 500 in this session.
    noteSessionStart();
    Lumentrack::getInstance()->start();
    // The plan has to be in place before the loading scene is made on the next line, since it says
    // what to load and where to go afterwards.
    planLoading();
    scenes().push(AssetLoader::createScene());
    gameServer->onHandshake.addHandler([this](int response, const std::string&) { onHandshake(response); });
    PhysicsSimulation::setupPhysics();
    rendererRecreatedListener = events().addListener(kRendererRecreatedEvent, 1, [this] { listenRendererRecreated(); });
    AudioManager* audioManager = AudioManager::getInstance();
    scheduler().scheduleUpdate(audioManager, Scheduler::kFirstPriority + 1,
                               [=](float dt) { audioManager->update(dt); });
    onFinishedLaunching();
    return true;
}

void GameApplication::configureDisplay()
{
    // LaunchOptions::prepareEngine may have opened a window already, with the size the player
    // asked for. One must exist before the frame height is read below to choose the assets.
    if (!display().getWindow())
        display().openWindow(kTitle, kWindowPixels, getContextAttributes());
    display().setDesignResolution(kDesignResolution);
    files().addSearchPath("Common");
    files().addSearchPath("Common/ui/panelkit");
    const AssetSet set = chooseAssetSet(static_cast<int>(display().getFrameSize().height));
    log("%s", set.logLine);
    files().addSearchPath(set.folder);
    files().addSearchPath(set.panelkitFolder);
    display().setContentScale(set.contentScale);
    assetQuality = set.quality;
    frameLoop().setFrameInterval(1.0f / 60);
}

void GameApplication::onEnterBackground()
{
    // Held until onSuspend has finished, so a background task that sees inForeground as false
    // still waits for the saving to end. onSuspend locks again on the same thread, which is why
    // the mutex is recursive.
    const std::scoped_lock lock(backgroundDeliveryLock);
    if (!inForeground) {
        log("Ignoring the move to the background: already there");
        return;
    }
    log("Going to the background");
    inForeground = false;
    pause();
    onSuspend();
}

void GameApplication::onEnterForeground()
{
    if (inForeground) {
        log("Ignoring the move to the foreground: already there");
        return;
    }
    log("Coming to the foreground");
    {
        // Waits for a background task that is still running. Once the flag is set,
        // runIfInBackground refuses further tasks. The block ends here so that the lock is not
        // held during the rest of the return.
        const std::scoped_lock lock(backgroundDeliveryLock);
        inForeground = true;
    }
    Lumentrack& analytics = *Lumentrack::getInstance();
    analytics.didEnterForeground();
    TransitionManager::getInstance()->onForeground();
    if (MainMenuSelectLevel* menu = runningMainMenu())
        menu->onForeground();
    connectToGameServer();
    noteSessionStart();
    analytics.start();

    // Measured from the time onSuspend stored. After 400 seconds away the cup reminder counts as
    // overdue (more than 60) and the interstitial timeout is reset (more than 300); after 100
    // seconds only the first applies.
    const long secondsAway = Utils::getTimeStampNow() - settings().getInt(kSessionEndKey);
    cancelCupReminder(secondsAway);
    if (secondsAway > kLongAbsenceSeconds)
        AdManager::getInstance()->resetInterstitialTimeout();
    analytics.sendChangesToServer();
    resume();
    BusinessIntelligence::setPlayerId(playerInfo->getPlayerId());
}

void GameApplication::onQuit()
{
    // In the background the work has been done.
    if (inForeground)
        onSuspend();
}

// The order matters. A finished run is recorded first so that the save includes it, the career is
// saved before it is handed to the server client, and that happens before sendAllAndStop closes
// the connection. The flush comes last, to take in what the earlier steps changed.
void GameApplication::onSuspend()
{
    const std::scoped_lock lock(backgroundDeliveryLock);
    TransitionManager::getInstance()->onBackground();
    if (MainMenuSelectLevel* menu = runningMainMenu())
        menu->onBackground();
    // The game may never come back, and a run that has just ended would be lost.
    if (GameContentLayer* race = GameContentLayer::mInstance)
        race->handleCaptureComplete();
    Lumentrack::getInstance()->logEvent("game_suspended")->set("type", kVersionText).set("friendCount", friendCount());
    Lumentrack::getInstance()->sendChangesToServer();
    playerInfo->save();
    settings().setInt(kSessionEndKey, static_cast<int>(Utils::getTimeStampNow()));
    scheduleCupReminder();
    log("Starting cloud sync...\n");
    storeCareerInCloud();
    gameServer->sendAllAndStop();
    reportFriendCount();
    DataManager::getInstance()->flush();
}

void GameApplication::pause()
{
    frameLoop().stop();
    AudioManager::getInstance()->pauseAudio();
    const GameContentLayer* race = GameContentLayer::mInstance;
    // The menu is added for a race that is running and not yet paused, so it is not put up twice.
    // resume() does not take it away: the player continues the race from there.
    if (race && race->getGameState() == GameState::Running && !race->isRacePaused() && race->getGameUiLayer())
        race->getGameUiLayer()->showPauseMenu();
}

void GameApplication::resume()
{
    frameLoop().start();
    AudioManager::getInstance()->resumeAudio();
}

bool GameApplication::runIfInBackground(const std::function<void()>& task)
{
    // Kept while the task runs, so the game cannot return to the foreground and touch the career
    // halfway through. When the result is false, the task is untouched and remains the caller's to
    // deliver.
    const std::scoped_lock lock(backgroundDeliveryLock);
    if (inForeground)
        return false;
    task();
    return true;
}

void GameApplication::noteSessionStart()
{
    // -1 marks a clock that has not begun; the next getSessionTime call starts it.
    sessionStartTime = -1;
    sessionStartCoins = playerInfo->getCoins();
    sessionStartGems = playerInfo->getDiamonds();
}

int GameApplication::getSessionTime()
{
    // Uses the local clock, which a new server offset does not shift. If the first call comes at
    // 1000 it returns 0, and a call at 1090 returns 90.
    const int now = static_cast<int>(Utils::getLocalTimeStampNow());
    if (sessionStartTime == -1)
        sessionStartTime = now;
    return now - sessionStartTime;
}

void GameApplication::scheduleCupReminder()
{
    if (!RewardManager::getInstance()->canStartSpecialCupTimer())
        return;
    NotificationManager::getInstance()->scheduleNotification(
        kReminderId, static_cast<int>(Utils::getTimeStampNow() + kReminderDelaySeconds),
        localized("You forgot to start a Super Cup timer!"));
    // Remembers that a reminder is pending, so that cancelCupReminder does nothing after a
    // suspension that scheduled none.
    settings().setBool(kReminderKey, true);
}

void GameApplication::cancelCupReminder(long secondsAway)
{
    if (!settings().getBool(kReminderKey))
        return;
    settings().setBool(kReminderKey, false);
    NotificationManager::getInstance()->cancelNotification(kReminderId);
    // Beyond the delay the notification was already due, and that is logged. After 40 seconds away
    // it is cancelled without an event.
    if (secondsAway > kReminderDelaySeconds)
        Lumentrack::getInstance()->logEvent("forgot_special_cup_timer");
}

void GameApplication::reportFriendCount()
{
    // exchange stores the new count and hands back the old one. With 3 stored and 5 friends now, 3
    // is compared with 5 and 5 is reported; a second call finds 5 on both sides and reports
    // nothing.
    if (std::exchange(playerInfo->previousNumberOfFriends, friendCount()) != friendCount())
        BusinessIntelligence::onNumberOfFriendsChanged(friendCount());
}

void GameApplication::listenRendererRecreated()
{
    log("The renderer was recreated");
    // Buffers and textures are lost with the old GL context, so both must be given to the new one.
    KRVertexBufferManager::getInstance().uploadAll();
    AssetLoader::reload();
}

void GameApplication::onConfigurationCompleted()
{
    log("onConfigurationCompleted");
    // The loading plan reads this flag through its configurationReceived function.
    playerInfo->configurationReceived = true;
    DataManager::getInstance()->flush();
}

void GameApplication::handleAppLink(const std::string& path, const std::string& query)
{
    log("handleAppLink(%s, %s)", path.c_str(), maskLinkQuery(query).c_str());
    // The host may call from another thread, so the work is posted to the game thread with its own
    // copies of the strings. A link that arrives during loading is set aside, and handOver picks
    // it up when loading ends.
    scheduler().post([path, query] {
        if (AssetLoader::isLoadingOver())
            ShareManager::getInstance()->handleLink(path, query);
        else
            ShareManager::getInstance()->setLinkPending(path, query);
    });
}
