/*
 * Compares the player id kept in the account's cloud slots with the local one and settles which
 * career the device goes on with. syncState holds the step under way, and handleData lets an
 * answer through only if it belongs to that step. An equal id ends the sync, and an empty or
 * overlong one is replaced by the local id. A different one has its career fetched from the game
 * server, then adopted or put to the player as a conflict. After a push, or an adoption past the
 * welcome, the friends' ids are fetched.
 */
#include "online/SyncManager.h"

#include "core/DataManager.h"
#include "core/Utils.h"
#include "core/json/JsonCache.h"
#include "core/loading/AssetLoader.h"
#include "core/utils/Saturate.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/SceneStack.h"
#include "engine/scene/Scheduler.h"
#include "online/GameServer.h"
#include "online/KRAccountManager.h"
#include "platform/BusinessIntelligence.h"
#include "platform/Lumentrack.h"
#include "platform/NotificationManager.h"
#include "platform/PlatformTools.h"
#include "progress/PlayerInfo.h"

#include <utility>

using namespace engine;

namespace {

// Private and public slots are numbered separately, so slot 0 is a time in one and a player id in
// the other. pushCareer writes them; other numbers would miss what is already stored.
constexpr int kPrivateSyncTimeSlot = 0;
constexpr int kPrivatePlayerIdSlot = 1;
constexpr int kPublicPlayerIdSlot = 0;
// An id of 100 characters is still accepted; one of 101 is taken for something else and
// overwritten with the local id.
constexpr std::size_t kMaxPlayerIdLength = 100;

constexpr const char* kWelcomeDoneKey = "welcomeNewPlayerDone";
constexpr const char* kLoaderName = "asset_loader";
constexpr float kGreetingSeconds = 3.0f;

} // namespace

SyncManager* SyncManager::getInstance()
{
    static SyncManager manager;
    return &manager;
}

// The flag is ignored. Without a connection the callback gets false at once, and a sync under way
// is left as it is.
void SyncManager::syncData(bool, Callback callback)
{
    KRAccountManager* account = KRAccountManager::getInstance();
    if (!account->isConnected()) {
        log("syncData failed, no connection");
        if (callback)
            callback(false);
        return;
    }
    log("syncData: FETCHING_PLAYER_ID");
    // The state is complete before the fetch, so the answer is judged by this sync however early
    // it comes.
    syncState = SyncState::FetchingPlayerId;
    awaitingPlayerId = true;
    ++syncNumber;
    syncCallback = std::move(callback);
    account->fetchPrivateData(kPrivatePlayerIdSlot, [this](int slot, const auto& owner, const auto& value) {
        handleData(Source::PrivateSlot, slot, owner, value);
    });
}

// Answers that do not fit the current step are dropped without a trace.
void SyncManager::handleData(Source source, int slot, const std::string& owner, const std::string& value)
{
    if (syncState == SyncState::FetchingPlayerId && source == Source::PrivateSlot) {
        // The fetch callback can be called more than once, and after an equal id the state stays
        // FetchingPlayerId. Clearing the flag is what makes only the first answer count.
        if (slot == kPrivatePlayerIdSlot && std::exchange(awaitingPlayerId, false))
            playerIdArrived(value);
    } else if (syncState == SyncState::FetchingCareer && source == Source::GameServer) {
        cloudCareerArrived();
    } else if (syncState == SyncState::FetchingFriends && source == Source::FriendSlot) {
        friendArrived(owner, value);
    }
}

// An unusable cloud id is replaced by the local one. Only a valid id that differs from the local
// one leads to a fetch.
void SyncManager::playerIdArrived(const std::string& playerId)
{
    if (playerId.empty()) {
        log("No data in cloud, pushing playerId to cloud");
        return pushAndFinish();
    }
    log("Cloud player_id: %s", playerId.c_str());
    if (playerId.size() > kMaxPlayerIdLength) {
        log("Strange playerId in cloud. Old version? Push playerId");
        pushAndFinish();
    } else if (playerId == PlayerInfo::instance->getPlayerId()) {
        log("Equal playerId: %s, sync ok", playerId.c_str());
        finish(true);
    } else {
        log("Cloud has different playerId %s. Fetch and show welcome popup.", playerId.c_str());
        fetchCloudCareer(playerId);
    }
}

void SyncManager::fetchCloudCareer(const std::string& playerId)
{
    syncState = SyncState::FetchingCareer;
    GameServer::instance->requestGameStatus(playerId, [this, asked = syncNumber](auto career, int, auto status) {
        // A reply asked for in sync 3 is dropped once sync 4 has begun, because the state and the
        // callback then belong to the newer one.
        if (asked != syncNumber)
            return;
        if (status != RequestStatus::Ok) {
            syncState = SyncState::Idle;
            return finish(false);
        }
        log("Cloud GameStatus received");
        // Stored before handleData, since cloudCareerArrived reads the member. The slot and the
        // empty strings passed along are not used for this source.
        cloudStatus = std::move(career);
        handleData(Source::GameServer, kPrivatePlayerIdSlot, "", "");
    });
}

// A missing or unusable career does not fail the sync: the local id goes to the cloud instead.
void SyncManager::cloudCareerArrived()
{
    if (!cloudStatus || !isUsable(*cloudStatus)) {
        log("Failed to get old career. Upload local playerId to cloud");
        Lumentrack::getInstance()->logEvent("cloud_status_parse_error");
        return pushAndFinish();
    }
    // Raised before either path uses the career, so a cloud version of 7 is adopted, or offered in
    // the conflict, as 8.
    cloudStatus->set_cloudsaveversion(addSaturated(cloudStatus->cloudsaveversion(), 1));
    if (settings().getBool(kWelcomeDoneKey))
        adoptOrAsk();
    else
        adoptBeforeWelcome();
    // Also reached while a conflict is open. The caller hears of success then, and resolveConflict
    // does not call back.
    finish(true);
}

// Replaces the local career without asking, because the welcome has not been completed on this
// device.
void SyncManager::adoptBeforeWelcome()
{
    applyCloudStatus(cloudStatus);
    raceInterrupted();
    const Scene* scene = scenes().getRunningScene();
    // In the loader the welcome setting stays unset and no greeting is shown. Elsewhere it is set
    // here, so later syncs go through adoptOrAsk.
    if (!scene || scene->getName() == kLoaderName) {
        log("Sync done while in asset loader. Go to main menu and show welcome back popup");
    } else {
        settings().setBool(kWelcomeDoneKey, true);
        settings().flush();
        welcomedBack();
        NotificationManager::getInstance()->showNotification(
            "Welcome back, ", Utils::makeString("%s!", cloudStatus->playername().c_str()), "", kGreetingSeconds);
    }
}

void SyncManager::adoptOrAsk()
{
    log("Conflict popup and/or take career %s in use!", cloudStatus->playername().c_str());
    if (allowLocalOverwrite(*PlayerInfo::instance->getGameStatus(), *cloudStatus)) {
        applyCloudStatus(cloudStatus);
        refreshFriendsList();
        return;
    }
    log("Local overwrite not allowed, showing conflict dialog");
    // resolveConflict accepts an answer only in this state, so it is set before anything can show
    // the popup.
    syncState = SyncState::Conflict;
    raceInterrupted();
    askOnceLoaded();
}

void SyncManager::askOnceLoaded()
{
    // The loading scene lacks the popup's pictures, and takes the popup with it when it gives way to the main menu.
    const auto loaded = [] {
        const Scene* scene = scenes().getRunningScene();
        return AssetLoader::isLoadingOver() && !scenes().isChanging() && scene && scene->getName() != kLoaderName;
    };
    // Removes the wait of an earlier conflict, so that at most one is scheduled.
    scheduler().unscheduleUpdate(this);
    if (loaded())
        return showConflictPopup();
    scheduler().scheduleUpdate(this, 0, [this, loaded](float) {
        if (!loaded())
            return;
        // Stops the polling first, so the popup is opened once. The state is checked because a new
        // sync may have begun during the wait, and its career is not the one in question.
        scheduler().unscheduleUpdate(this);
        if (syncState == SyncState::Conflict)
            showConflictPopup();
    });
}

void SyncManager::showConflictPopup()
{
    conflictFound(PlayerInfo::instance->getGameStatus(), cloudStatus);
}

void SyncManager::resolveConflict(ConflictChoice choice)
{
    // Ignores an answer that comes twice or after another sync has taken over.
    if (syncState != SyncState::Conflict)
        return;
    switch (choice) {
    case ConflictChoice::Dismissed:
        log("Using local career, disconnect from cloud");
        Lumentrack::getInstance()->logEvent("conflict_use_local");
        // Both careers stay as they are. Logging out keeps the two different ids from being
        // compared again until the next login.
        KRAccountManager::getInstance()->disconnect();
        syncState = SyncState::Idle;
        break;
    case ConflictChoice::Local:
        log("Using local career, pushing local -> cloud");
        Lumentrack::getInstance()->logEvent("conflict_use_local_push");
        // pushCareer sets the state to Idle and refreshFriendsList sets it to FetchingFriends. In
        // the other order, handleData would drop the friends' answers.
        pushCareer();
        refreshFriendsList();
        break;
    case ConflictChoice::Cloud:
        log("Using cloud career");
        Lumentrack::getInstance()->logEvent("conflict_use_cloud");
        // No state is set here: refreshFriendsList moves it on from Conflict. careerReplaced fires
        // once the new career is in place and saved.
        applyCloudStatus(cloudStatus);
        refreshFriendsList();
        careerReplaced();
        break;
    }
}

// IsInitialized also checks required fields in nested messages. Clearing the driver in a copy lets
// a career pass whose only gaps are there; the career itself keeps its driver.
bool SyncManager::isUsable(const GameStatus& career)
{
    GameStatus withoutDriver = career;
    withoutDriver.clear_driver();
    return !career.playerid().empty() && withoutDriver.IsInitialized();
}

// Refuses only when the ids differ and the local career has both a name and an upgrade. A named
// career with 3 upgrades is protected; with 0 upgrades, or with 3 but no name, it may be replaced.
bool SyncManager::allowLocalOverwrite(const GameStatus& local, const GameStatus& cloud)
{
    describeStatus("LOCAL STATUS", local);
    describeStatus("CLOUD STATUS", cloud);
    if (local.playerid() == cloud.playerid()) {
        log("Cloud -> Local sync allowed");
        return true;
    }
    if (!local.playername().empty() && Utils::getUpgradeCount(std::make_shared<GameStatus>(local)) > 0) {
        log("Different player id, overwrite not allowed");
        return false;
    }
    log("Different player id, but overwrite allowed because local progress has no name or zero upgrades");
    return true;
}

void SyncManager::describeStatus(const char* title, const GameStatus& gameStatus)
{
    log("%s", title);
    log("-player id: %s", gameStatus.playerid().c_str());
    log("-player name: %s", gameStatus.playername().c_str());
    log("-total time played: %d", gameStatus.totaltime());
    log("-vehicles: %d", gameStatus.vehiclestatus_size());
    log("-total upgrades: %d", Utils::getUpgradeCount(std::make_shared<GameStatus>(gameStatus)));
}

void SyncManager::applyCloudStatus(const std::shared_ptr<GameStatus>& gameStatus)
{
    PlayerInfo* player = PlayerInfo::instance;
    const std::string playerId = gameStatus->playerid();
    // Decided first, while the player still has the old id. The steps that depend on it come at
    // the end.
    const bool idChanges = playerId != player->getPlayerId();
    if (idChanges) {
        // Flushed at once, so the new id is on record before the career that belongs to it
        // replaces the old one.
        settings().setString("player-id", playerId);
        settings().flush();
    }
    player->replaceGameStatus(*gameStatus);
    player->save();
    updateLocalTimestamp();
    log("Cloud -> Local sync done");
    cloudApplied = true;
    BusinessIntelligence::setPlayerId(playerId);
    // The cache and the analytics are tied to the player id here, so a newer career of the same
    // player leaves both alone.
    if (idChanges) {
        JsonCache::clearCache();
        startAnalytics(playerId);
    }
}

void SyncManager::updateLocalTimestamp()
{
    PlayerInfo::instance->lastSyncTimestamp = static_cast<int>(Utils::getTimeStampNow());
    DataManager::getInstance()->flush();
}

// Uploads only the sync time and the player id, not the career. The time is refreshed first so
// that the slot gets the new value, and a single commit sends all three updates.
void SyncManager::pushCareer()
{
    updateLocalTimestamp();
    const PlayerInfo* player = PlayerInfo::instance;
    KRAccountManager* account = KRAccountManager::getInstance();
    account->updatePrivateData(kPrivateSyncTimeSlot, std::to_string(player->lastSyncTimestamp));
    account->updatePrivateData(kPrivatePlayerIdSlot, player->getPlayerId());
    account->updatePublicData(kPublicPlayerIdSlot, player->getPlayerId());
    account->commitData();
    syncState = SyncState::Idle;
}

void SyncManager::pushAndFinish()
{
    pushCareer();
    finish(true);
    refreshFriendsList();
}

// The callback is taken out before it runs, so it is called at most once, and one set by a sync
// started from inside it is not wiped.
void SyncManager::finish(bool succeeded)
{
    if (const Callback callback = std::exchange(syncCallback, nullptr))
        callback(succeeded);
}

void SyncManager::refreshFriendsList()
{
    // Set before the fetch, because handleData passes friends' answers on only in this state.
    syncState = SyncState::FetchingFriends;
    log("Fetching friends' data...");
    KRAccountManager::getInstance()->fetchFriendsPublicData(
        kPublicPlayerIdSlot,
        [this](int slot, const auto& owner, const auto& value) { handleData(Source::FriendSlot, slot, owner, value); });
}

void SyncManager::friendArrived(const std::string& owner, const std::string& playerId)
{
    syncState = SyncState::Idle;
    // A friend without a stored id gets no profile.
    if (playerId.empty())
        return log("NO FRIEND %s PUBLIC DATA FOUND", owner.c_str());
    log("FRIEND %s PUBLIC DATA RECEIVD: %s", owner.c_str(), playerId.c_str());
    auto profile = std::make_shared<PublicPlayerProfile>();
    profile->set_playerid(playerId);
    // The slot holds nothing but the id, so the name, flag and rank are placeholders.
    profile->set_playername("Friend");
    profile->set_flag(kDefaultFlag);
    profile->set_wcrank(0);
    KRAccountManager::getInstance()->addFriend(std::move(profile));
}
