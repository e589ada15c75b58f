#pragma once

// Player progress. PlayerInfo is the career; each manager looks after one part of it:
//
//   RaceEventManager   cups             RewardManager        chests and their timers      missions/
//   TournamentManager  tournaments      DivisionManager      divisions                    achievements/
//   LeaderboardManager leaderboards     UnlockablesManager   content behind missions
//
// The career never saves by itself. Whoever changes it calls save().

#include "core/KREvent.h"
#include "engine/Geometry.h"
#include "progress/CareerFiles.h"
#include "progress/achievements/AchievementTypes.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Achievement;
class DriverCustomization;
class GameStatus;
class MissionStatus;
class RaceInfo;
class Replay;
class TournamentPlayerStatus;
class UpgradeStatus;
class VehicleStats;
class VehicleStatus;
struct VehicleDefinition;
enum Unlock_Type : int;

// The player's level with its fraction.
float getLevel(int xp);

class PlayerInfo {
public:
    using StringMap = std::map<std::string, std::string>;
    using MissionStatusPtr = std::shared_ptr<MissionStatus>;
    // The amount, whether a screen position is given, and that position.
    using CurrencyEvent = KREvent<PlayerInfo*, int, bool, engine::Vec2>;

    enum class LoadState { Normal, RestoredFromBackup, DamagedWithoutBackup, BothDamaged };
    // The values of getUnlockState.
    static constexpr int kUnlockShown = 0;
    static constexpr int kUnlockNew = 1;
    static constexpr int kNotUnlocked = 2;

    static inline PlayerInfo* instance = nullptr;
    // What the career asks of the catalogue of looks, which lendLooksToCareer of vehicles/ sets when the application
    // starts: the parts of the default driver, a driver's image paths by sprite name, and those that a paint of a
    // vehicle puts in place of its own, by base name.
    static inline std::function<void(DriverCustomization& driver)> fillDefaultDriver;
    static inline std::function<StringMap(const DriverCustomization* driver)> spritesOfDriver;
    static inline std::function<StringMap(const std::string& vehicleId, const std::string& part,
                                          const std::string& paintId)>
        spritesOfPaint;

    PlayerInfo();
    PlayerInfo(const PlayerInfo&) = delete;
    // Saves.
    ~PlayerInfo();

    // Loads or creates the career and binds the settings.
    void init();
    // Once the customisation catalogue is loaded.
    void postInit();
    // False when the career could not be written; the first failure of a run of them fires onSaveFailed.
    bool save();
    // A new career that keeps only the name and the flag.
    void resetProgress();
    // Replaces the record in place, as by the cloud's copy. It does not save. The replaced career is kept aside in a
    // file of its own, so that a copy adopted without the player's word loses nothing.
    void replaceGameStatus(const GameStatus& other);
    const std::shared_ptr<GameStatus>& getGameStatus() const { return gameStatus; }
    void changed() { onChanged(this); }

    KREvent<PlayerInfo*> onChanged;
    // These two fire before the balance changes.
    CurrencyEvent onCoinsAdded;
    CurrencyEvent onDiamondsAdded;
    // After a reset or a replacement: what was copied out of the old record is void.
    KREvent<> onCareerReplaced;
    // A save failed (a full or read-only disk) after the last one succeeded. Each later change tries again.
    KREvent<> onSaveFailed;

    // Bound to the settings store.
    int selectedCar = 0; // a position in the vehicle catalogue
    int language = 0;
    bool debugMode = false;
    int previousNumberOfFriends = 0;
    bool adFree = false;
    bool loginRewarded = false;
    bool likeRewarded = false;
    int videoAdsEnabled = 1;
    int recordingEnabled = 1;
    int startupCount = 0;
    int lastSyncTimestamp = 0;
    bool autoSignIn = false;

    // For this run only.
    int selectedGameMode = 0; // the main menu's page
    std::shared_ptr<RaceInfo> currentRace;
    bool configurationReceived = false;
    std::array<bool, 6> tutorialMilestones{}; // the pedal, then 5, 50, 100, 150 and 200 m
    LoadState loadState = LoadState::Normal;
    bool startChecksDone = false;

    // Identity
    const std::string& getPlayerId() const;
    const std::string& getPlayerName() const;
    const std::string& getPlayerFlag() const;
    void setPlayerId(const std::string& id);
    void setPlayerName(const std::string& name);
    void setPlayerFlag(const std::string& flag);
    int getCloudSaveVersion() const;
    void setCloudSaveVersion(int version);

    // Currencies. The record holds them with an offset that only this class knows.
    static int getCoins(const GameStatus& career);
    static int getDiamonds(const GameStatus& career);
    static int getTotalCoinsEarned(const GameStatus& career);
    static int getTotalGemsEarned(const GameStatus& career);
    int getCoins() const { return getCoins(*gameStatus); }
    int getDiamonds() const { return getDiamonds(*gameStatus); }
    int getTotalCoinsEarned() const { return getTotalCoinsEarned(*gameStatus); }
    int getTotalGemsEarned() const { return getTotalGemsEarned(*gameStatus); }
    void addCoins(int amount, std::optional<engine::Vec2> screenPosition = {});
    void addDiamonds(int amount, std::optional<engine::Vec2> screenPosition = {});
    // False, and nothing changes, when the balance is too small.
    bool useCoins(int amount);
    bool useDiamonds(int amount);

    // Experience and rank
    int getPlayerXp() const;
    void addPlayerXp(int xp);
    int getPlayerLevel() const { return getPlayerLevelWithXp(getPlayerXp()); }
    float getPlayerLevelProgress() const { return getPlayerLevelProgressWithXp(getPlayerXp()); }
    static int getPlayerLevelWithXp(int xp);
    static float getPlayerLevelProgressWithXp(int xp);
    float getWcRank() const;
    void setWcRank(float rank);
    int getAllowedLevelTier() const;
    // Only ever raises it.
    void setAllowedLevelTier(int tier);
    bool isRaceModeLocked() const;

    // Vehicles. One is owned exactly when it has a status.
    VehicleDefinition* getSelectedVehicle() const;
    VehicleStatus* getVehicleStatus(const std::string& vehicleId) const;
    VehicleStatus* getCurrentVehicleStatus() const;
    bool isOwnedVehicle(const std::string& vehicleId) const { return getVehicleStatus(vehicleId) != nullptr; }
    void vehiclePurchased(const std::string& vehicleId);
    void vehicleUnlocked(const std::string& vehicleId);
    bool isUnlockedVehicle(const std::string& vehicleId) const;
    // Null when the vehicle is not owned. Callers change it in place.
    UpgradeStatus* getUpgradeStatus(const std::string& vehicleId, const std::string& upgradeId);
    int getUpgradeLevel(const std::string& vehicleId, const std::string& upgradeId);
    bool isVehicleFullyUpgraded(const std::string& vehicleId) const;
    // The performance value as tuned, and as bought.
    int getVehiclePValue(const std::string& vehicleId) const;
    int getVehicleMaxPValue(const std::string& vehicleId) const;
    bool isFreeUpgradeAvailable() const;
    void resetFreeUpgrade();

    // Looks. Callers change these in place.
    DriverCustomization* getDriverCustomization();
    StringMap& getCarCustomization();
    StringMap& getCarCustomization(const std::string& vehicleId) { return carCustomizations[vehicleId]; }
    // Image paths by sprite name.
    StringMap getDriverSprites();
    StringMap getVehicleSprites(const std::string& vehicleId);
    void addUnlock(Unlock_Type type, const std::string& id);
    bool isUnlocked(Unlock_Type type, const std::string& id) const { return getUnlockState(type, id) != kNotUnlocked; }
    int getUnlockState(Unlock_Type type, const std::string& id) const;
    void newUnlockShown(Unlock_Type type, const std::string& id);

    // Worlds and cups
    bool isOwnedWorld(const std::string& worldId) const;
    int getOwnedWorldCount() const;
    void addOwnedWorld(const std::string& worldId);
    bool isWorldEnabled(const std::string& /*worldId*/) const { return true; }
    int getUnlockedCupCount() const;

    // Statistics, of the career and of the selected vehicle
    void addRaceStart();
    void addDistanceStart();
    void addRaceFinished();
    void addRaceVictory();
    void addCupVictory();
    void addCoinCollected();
    void addFuelCollected();
    void addAirtime(float seconds);
    void addWheelieTime(float seconds);
    void addFlip();
    void addBackflip();
    void addNeckflip();
    void addTotalDistance(float metres);

    // Achievements. An id that the catalogue lacks is skipped.
    Achievement* getAchievement(AchievementId id);
    void addAchievementSteps(AchievementId id, int steps);
    void addAchievementSteps(AchievementType type, int steps);
    void unlockAchievement(Achievement* achievement);
    void unlockAchievement(AchievementId id);

    // Records by level. The distance is always the selected vehicle's; a time that is not there is -1.
    void setDistanceHighscore(const std::string& levelId, const std::string& vehicleId, float distance);
    float getDistanceHighscore(const std::string& levelId, const std::string& vehicleId) const;
    void setQualifyTime(const std::string& levelId, float time);
    float getQualifyTime(const std::string& levelId) const;
    // True when the run is the new best of its session and level.
    bool setTournamentRaceTime(const std::shared_ptr<Replay>& run);
    float getTournamentRaceTime(const std::string& sessionId, const std::string& levelId) const;
    void setDailyPoints(const std::string& levelId, int points);
    int getDailyPoints(const std::string& levelId) const;
    void setStars(const std::string& levelId, int stars);
    int getStarsForLevel(const std::string& levelId) const;
    int getAllStars() const;
    void setDivision(const std::string& levelId, int division);
    int getDivisionForLevel(const std::string& levelId) const;

    void addRecentChallenge(const std::string& challengeId);
    void removeRecentChallenge(const std::string& challengeId);
    std::vector<std::string> getRecentChallenges() const;

    // Missions. The getters give copies or null, except getActiveMission, which gives the status itself.
    MissionStatusPtr getCompletedMission(const std::string& missionId) const;
    MissionStatusPtr getCompletedDailyMission(const std::string& missionId) const;
    MissionStatusPtr getActiveDailyMission(const std::string& missionId) const;
    std::vector<MissionStatusPtr> getActiveDailyMissions() const;
    void setCompletedMission(const MissionStatusPtr& status);
    void setCompletedDailyMission(const MissionStatusPtr& status);
    void setActiveDailyMission(const MissionStatusPtr& status);
    void removeActiveDailyMission(const std::string& missionId);
    MissionStatusPtr getActiveMission(const std::string& levelId) const;
    void setActiveMission(const std::string& levelId, MissionStatusPtr status);
    void removeActiveMission(const std::string& missionId);
    int getDailyMissionsFilledTimeStamp() const;
    void setDailyMissionsFilledTimeStamp(int timeStamp);
    int getDailyMissionChangesFilledTimeStamp() const;
    void setDailyMissionChangesFilledTimeStamp(int timeStamp);
    int getAvailableDailyMissionChanges() const;
    void setAvailableDailyMissionChanges(int count);

    // Tournaments
    TournamentPlayerStatus* getActiveTournament(const std::string& tournamentId) const;
    void setActiveTournament(const std::string& tournamentId, const std::shared_ptr<TournamentPlayerStatus>& status);
    void removeActiveTournament(const std::string& tournamentId);
    void removeAllActiveTournaments();
    int getLadderPoints() const;
    void setLadderPoints(int points);

    int getChips() const;
    void setChips(int chips);
    float getLastRaceTimestamp() const;
    void setLastRaceTimestamp(float timeStamp);

private:
    void loadGameStatus();
    void settleFirstRun(bool careerExisted);
    void createCareer();
    void completeCareer();
    void bindSettings();
    void initMaps();
    void saveMaps();
    void missionMapToRepeated();
    void setDefaultDriver();
    void startBalances();
    int sumPValues(const std::string& vehicleId, int (UpgradeStatus::*topLevel)() const) const;
    // Null when the selected vehicle is not owned.
    VehicleStats* getCurrentStats() const;

    std::shared_ptr<GameStatus> gameStatus;
    std::map<std::string, MissionStatusPtr> activeMissionsByLevel;
    std::map<std::string, StringMap> carCustomizations; // by vehicle, then by slot
    bool catalogueReady = false;
    CareerFiles careerFiles;
    bool saveFailing = false;
};
