// The career's life: loading, saving, starting anew; and who the player is.

#include "progress/PlayerInfo.h"

#include "content/CareerAnswers.h"
#include "content/vehicles/VehicleManager.h"
#include "core/DataManager.h"
#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "engine/Random.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/protobuf/MessageTypes.h"
#include "engine/protobuf/ProtobufUtils.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "platform/IapManager.h"

using namespace engine;

namespace {

// The career is read from the first file and falls back on the second. The third takes the career
// that replaceGameStatus overwrites.
constexpr const char* kSaveFile = "gamestatus.dat";
constexpr const char* kBackupFile = "gamestatus.bak";
constexpr const char* kReplacedFile = "gamestatus.replaced";

} // namespace

PlayerInfo::PlayerInfo()
{
    // The callbacks set here capture this object, so the destructor has to clear them again before
    // the object is gone.
    instance = this;
    LocalizationManager::careerLanguage = &language;
    careerAnswers = {
        .starsForLevel = [this](const std::string& levelId) { return getStarsForLevel(levelId); },
        .vehicleUnlocked = [this](const std::string& vehicleId) { vehicleUnlocked(vehicleId); },
        .debugMode = [this] { return debugMode; },
    };
    IapManager::career = {
        .setAdFree = [this] { adFree = true; },
        .grant =
            [this](int gems, int coins) {
                // A grant pays in one currency: with gems above zero, the coins argument is not
                // used. It saves at once, because adding to a balance does not write the file.
                if (gems > 0)
                    addDiamonds(gems);
                else
                    addCoins(coins);
                save();
            },
    };
}

PlayerInfo::~PlayerInfo()
{
    // There is no career yet if init never ran, and save would dereference null.
    if (gameStatus)
        save();
    // The settings are bound to members of this object, so the range given is the whole object.
    DataManager::getInstance()->unbind(this, sizeof *this);
    LocalizationManager::careerLanguage = nullptr;
    IapManager::career = {};
    careerAnswers = {};
    instance = nullptr;
}

void PlayerInfo::init()
{
    loadGameStatus();
    // Noted before createCareer runs, since that call writes the player id to the settings, and
    // settleFirstRun needs to know whether the career is older than this start.
    const bool careerExisted = gameStatus != nullptr;
    if (!careerExisted)
        createCareer();
    completeCareer();
    bindSettings();
    settleFirstRun(careerExisted);
}

void PlayerInfo::postInit()
{
    // When init ran first, completeCareer has already called setDefaultDriver with this flag still
    // false. The second call runs with it true.
    catalogueReady = true;
    setDefaultDriver();
}

// A career that did not load whole never replaces a good backup, and a damaged file is renamed, not overwritten.
// Only a start with neither file is a first start.
void PlayerInfo::loadGameStatus()
{
    using Outcome = CareerFiles::Outcome;
    const CareerFiles::Loaded saved = careerFiles.load(kSaveFile, kBackupFile);
    if (saved.outcome == Outcome::Whole) {
        gameStatus = saved.career;
        // The backup is refreshed here, from a career just read whole, and not in save. It
        // therefore holds the career as it was at a start, not the latest save.
        careerFiles.save(gameStatus, kBackupFile);
        return;
    }
    const CareerFiles::Loaded backup = careerFiles.load(kBackupFile, kSaveFile);
    // Leaves gameStatus null, which init takes as the sign to create a career, and loadState as it
    // was.
    if (saved.outcome == Outcome::Missing && backup.outcome == Outcome::Missing)
        return;
    // Has to come before the restored career is written below, which uses the same file name.
    if (saved.outcome == Outcome::Damaged)
        careerFiles.setAside(kSaveFile);
    if (backup.outcome == Outcome::Whole) {
        gameStatus = backup.career;
        loadState = LoadState::RestoredFromBackup;
        careerFiles.save(gameStatus, kSaveFile);
        return;
    }
    if (backup.outcome == Outcome::Damaged)
        careerFiles.setAside(kBackupFile);
    // A missing backup means here that the save was damaged, since the case of both missing has
    // returned above.
    loadState = backup.outcome == Outcome::Missing ? LoadState::DamagedWithoutBackup : LoadState::BothDamaged;
    log("Started a new career, since no whole save was left");
}

// The settings can be lost apart from the career (an empty or damaged file). A career that exists has done its first
// run, and must not be welcomed, named and rewarded again. The player id, written when a career is created, tells.
void PlayerInfo::settleFirstRun(bool careerExisted)
{
    if (!careerExisted || !settings().getString("player-id").empty())
        return;
    log("The settings were lost; the career has done its first run");
    // With the id back in the settings, the next start returns at the check above.
    settings().setString("player-id", getPlayerId());
    settings().setBool("welcomeNewPlayerDone", true);
    settings().flush();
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
    // Tests whether the field is present, so a flag that was set to some other value is kept.
    if (!gameStatus->has_flag())
        gameStatus->set_flag(kDefaultFlag);
    initMaps();
    // Runs for loaded careers too, so a vehicle that needs no rank and is new in the catalogue
    // also reaches a player who started earlier.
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
    // Read once and not bound, so a later change of the member does not go through the store.
    selectedGameMode = store.get("selected_game_mode", 1);
    // The stored position may no longer match a vehicle, for example after the catalogue has
    // become shorter. It then falls back to the first.
    if (!getSelectedVehicle())
        selectedCar = 0;
}

void PlayerInfo::initMaps()
{
    // The map gets copies of the record's rows. A status handed out earlier by getActiveMission no
    // longer belongs to the career after this.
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

// Writes the looks back into the record, for owned vehicles only, because the rows hang on a
// vehicle's status. Looks kept for another vehicle stay in memory.
void PlayerInfo::saveMaps()
{
    for (VehicleStatus& vehicle : *gameStatus->mutable_vehiclestatus()) {
        // Without this, each save would add the same slots once more.
        vehicle.clear_customizations();
        for (const auto& [slot, value] : carCustomizations[vehicle.vehicleid()]) {
            VehicleCustomization* row = vehicle.add_customizations();
            row->set_id(slot);
            row->set_value(value);
        }
    }
}

bool PlayerInfo::save()
{
    saveMaps();
    // A driver that lacks a part would make the whole file unreadable.
    if (!gameStatus->driver().IsInitialized())
        gameStatus->clear_driver();
    const bool saved = careerFiles.save(gameStatus, kSaveFile);
    // The exchange runs only after a failure and returns the former flag. Of three failures in a
    // row the first fires the event; a success clears the flag, so the next failure fires again.
    if (!saved && !std::exchange(saveFailing, true))
        onSaveFailed();
    if (saved)
        saveFailing = false;
    return saved;
}

void PlayerInfo::resetProgress()
{
    // Keeps the old record alive for its name and flag, and leaves gameStatus null as init expects
    // for a new career.
    const std::shared_ptr<GameStatus> old = std::move(gameStatus);
    // Both files must go before init, or it would load the old career again.
    for (const char* file : {kSaveFile, kBackupFile})
        careerFiles.remove(file);
    init();
    gameStatus->set_playername(old->playername());
    gameStatus->set_flag(old->flag());
    settings().setBool("welcomeNewPlayerDone", false);
    resetFreeUpgrade();
    onCareerReplaced();
    // createCareer has saved already, but before the name and the flag were carried over.
    save();
    changed();
}

void PlayerInfo::replaceGameStatus(const GameStatus& other)
{
    // The partial form also serializes a record that lacks required fields. Equal bytes mean
    // nothing is lost, so no file is written and an earlier replaced career stays.
    if (gameStatus->SerializePartialAsString() != other.SerializePartialAsString())
        careerFiles.keepAside(gameStatus, kReplacedFile);
    // Copies into the same object, so holders of the shared pointer see the new career. Pointers
    // to rows within it must be fetched again.
    gameStatus->CopyFrom(other);
    // Rebuilds the maps from the new record before listeners are told, so they don't read the old
    // looks or missions.
    completeCareer();
    onCareerReplaced();
}

const std::string& PlayerInfo::getPlayerId() const
{
    // The reference points into the record, so copy the string if it has to outlive a change of
    // the id or of the career.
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

// Fires no change event, unlike the setters of the id, name and flag.
void PlayerInfo::setCloudSaveVersion(int version)
{
    gameStatus->set_cloudsaveversion(version);
}
