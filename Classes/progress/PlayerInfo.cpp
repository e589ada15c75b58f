// The career's life: loading, saving, starting anew; and who the player is.

#include "progress/PlayerInfo.h"

#include "content/vehicles/VehicleManager.h"
#include "core/DataManager.h"
#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "engine/Random.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/protobuf/MessageTypes.h"
#include "engine/protobuf/ProtobufUtils.h"
#include "engine/protobuf/dnw2_messages.pb.h"

using namespace engine;

namespace {

constexpr const char* kSaveFile = "gamestatus.dat";
constexpr const char* kBackupFile = "gamestatus.bak";

} // namespace

PlayerInfo::PlayerInfo()
{
    instance = this;
}

PlayerInfo::~PlayerInfo()
{
    if (gameStatus)
        save();
    DataManager::getInstance()->unbind(this, sizeof *this);
    instance = nullptr;
}

void PlayerInfo::init()
{
    loadGameStatus();
    if (!gameStatus)
        createCareer();
    completeCareer();
    bindSettings();
}

void PlayerInfo::postInit()
{
    catalogueReady = true;
    setDefaultDriver();
}

void PlayerInfo::loadGameStatus()
{
    try {
        gameStatus = ProtobufUtils::loadProtobufEncrypted(kSaveFile);
    } catch (const std::exception&) {
        restoreBackup();
        return;
    }
    if (gameStatus)
        ProtobufUtils::saveProtobufEncrypted(gameStatus, kBackupFile);
}

void PlayerInfo::restoreBackup()
{
    try {
        gameStatus = ProtobufUtils::loadProtobufEncrypted(kBackupFile);
    } catch (const std::exception&) {
        loadState = LoadState::BothDamaged;
        return;
    }
    loadState = gameStatus ? LoadState::RestoredFromBackup : LoadState::DamagedWithoutBackup;
    if (gameStatus)
        ProtobufUtils::saveProtobufEncrypted(gameStatus, kSaveFile);
}

void PlayerInfo::createCareer()
{
    gameStatus = std::make_shared<GameStatus>();
    gameStatus->set_playerid(Utils::to_string(Guid::random()));
    settings().setString("player-id", getPlayerId());
    settings().flush();
    gameStatus->set_playername("");
    gameStatus->set_flag(kDefaultFlag);
    gameStatus->set_playerxp(0);
    startBalances();
    setWcRank(0);
    resetFreeUpgrade();
    save();
}

// What every career has, wherever it came from.
void PlayerInfo::completeCareer()
{
    if (!gameStatus->has_flag())
        gameStatus->set_flag(kDefaultFlag);
    initMaps();
    for (const VehicleDefinition* vehicle : VehicleManager::getInstance()->getDefinitions()) {
        if (vehicle->vehicleUnlockRank <= 0)
            vehicleUnlocked(vehicle->id);
    }
    if (const VehicleDefinition* first = VehicleManager::getInstance()->getDefinition(0u))
        vehiclePurchased(first->id);
    setDefaultDriver();
}

void PlayerInfo::bindSettings()
{
    DataManager& store = *DataManager::getInstance();
    store.add("selected_car", selectedCar, 0);
    store.add("language", language, static_cast<int>(LocalizationManager::getDefaultLanguage()));
    store.add("debug_mode_enabled", debugMode, false);
    store.add("previous_number_of_friends", previousNumberOfFriends, 0);
    store.add("adfree", adFree, false);
    store.add("facebook_login_rewarded", loginRewarded, false);
    store.add("facebook_like_rewarded", likeRewarded, false);
    store.add("video_ads_enabled", videoAdsEnabled, 1);
    store.add("everyplay_enabled", recordingEnabled, 1);
    store.add("startup_count", startupCount, 0);
    store.add("last_sync_timestamp", lastSyncTimestamp, 0);
    store.add("auto_sign_in_game_services", autoSignIn, false);
    selectedGameMode = store.get("selected_game_mode", 1);
    if (!getSelectedVehicle())
        selectedCar = 0;
}

void PlayerInfo::initMaps()
{
    activeMissionsByLevel.clear();
    for (const MissionStatusMap& entry : gameStatus->activelevelmissions())
        activeMissionsByLevel[entry.levelid()] = std::make_shared<MissionStatus>(entry.missionstatus());
    // Emptied one by one, since screens keep references to them.
    for (auto& [vehicleId, slots] : carCustomizations)
        slots.clear();
    for (const VehicleStatus& vehicle : gameStatus->vehiclestatus()) {
        for (const VehicleCustomization& slot : vehicle.customizations())
            carCustomizations[vehicle.vehicleid()][slot.id()] = slot.value();
    }
}

void PlayerInfo::saveMaps()
{
    for (VehicleStatus& vehicle : *gameStatus->mutable_vehiclestatus()) {
        vehicle.clear_customizations();
        for (const auto& [slot, value] : carCustomizations[vehicle.vehicleid()]) {
            VehicleCustomization* row = vehicle.add_customizations();
            row->set_id(slot);
            row->set_value(value);
        }
    }
}

void PlayerInfo::save()
{
    saveMaps();
    // A driver that lacks a part would make the whole file unreadable.
    if (!gameStatus->driver().IsInitialized())
        gameStatus->clear_driver();
    ProtobufUtils::saveProtobufEncrypted(gameStatus, kSaveFile);
}

void PlayerInfo::resetProgress()
{
    const std::shared_ptr<GameStatus> old = std::move(gameStatus);
    for (const char* file : {kSaveFile, kBackupFile})
        Files::remove(files().getWritablePath() + file);
    init();
    gameStatus->set_playername(old->playername());
    gameStatus->set_flag(old->flag());
    settings().setBool("welcomeNewPlayerDone", false);
    resetFreeUpgrade();
    onCareerReplaced();
    save();
    changed();
}

void PlayerInfo::replaceGameStatus(const GameStatus& other)
{
    gameStatus->CopyFrom(other);
    completeCareer();
    onCareerReplaced();
}

const std::string& PlayerInfo::getPlayerId() const
{
    return gameStatus->playerid();
}

const std::string& PlayerInfo::getPlayerName() const
{
    return gameStatus->playername();
}

const std::string& PlayerInfo::getPlayerFlag() const
{
    return gameStatus->flag();
}

void PlayerInfo::setPlayerId(const std::string& id)
{
    gameStatus->set_playerid(id);
    changed();
}

void PlayerInfo::setPlayerName(const std::string& name)
{
    gameStatus->set_playername(name);
    changed();
}

void PlayerInfo::setPlayerFlag(const std::string& flag)
{
    gameStatus->set_flag(flag);
    changed();
}

int PlayerInfo::getCloudSaveVersion() const
{
    return gameStatus->cloudsaveversion();
}

void PlayerInfo::setCloudSaveVersion(int version)
{
    gameStatus->set_cloudsaveversion(version);
}
