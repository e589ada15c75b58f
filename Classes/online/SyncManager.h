#pragma once

#include "core/KREvent.h"
#include "engine/protobuf/MessageTypes.h"

#include <functional>
#include <memory>
#include <string>

class GameStatus;

// Links the career to the account. The account only names the career's player id; the career itself is on the game
// server. After a login the two ids are compared, and the sync pushes the local one, does nothing, or adopts the cloud
// career, asking first when the local one has progress of its own.
class SyncManager {
public:
    enum class SyncState { Idle = 0, FetchingPlayerId = 2, FetchingCareer = 3, FetchingFriends = 4, Conflict = 5 };
    enum class ConflictChoice { Dismissed, Local, Cloud };
    using Callback = std::function<void(bool succeeded)>;

    static SyncManager* getInstance();

    // Set once a cloud career has replaced the local one. The loading scene knows it as cloudStatusApplied.
    bool cloudApplied = false;
    const bool& cloudStatusApplied = cloudApplied;

    SyncState getSyncState() const { return syncState; }

    // What the screens show of a sync. The menus answer these from start-up on.
    // The career may change under a race that runs, so the race pauses.
    KREvent<> raceInterrupted;
    // The cloud career has replaced the local one: back to the main menu, which shows it.
    KREvent<> careerReplaced;
    // A returning player's career was adopted while a screen showed: their profile greets them, then the main menu.
    KREvent<> welcomedBack;
    // Both careers have progress of their own: the player chooses, and the choice goes to resolveConflict.
    KREvent<const std::shared_ptr<GameStatus>&, const std::shared_ptr<GameStatus>&> conflictFound;

    // The callback may be empty, and runs at most once. The flag has no effect.
    void syncData(bool, Callback callback);
    void refreshFriendsList();
    // Makes the local career the account's.
    void pushCareer();
    void applyCloudStatus(const std::shared_ptr<GameStatus>& gameStatus);
    // The player's answer to the conflict popup.
    void resolveConflict(ConflictChoice choice);
    void updateLocalTimestamp();

    // A career that lacks a required field could never be saved again. Only its driver can be repaired.
    static bool isUsable(const GameStatus& career);
    // Whether the cloud career may replace the local one without a question.
    static bool allowLocalOverwrite(const GameStatus& local, const GameStatus& cloud);
    static void describeStatus(const char* title, const GameStatus& gameStatus);

private:
    enum class Source { PrivateSlot, GameServer, FriendSlot };

    SyncManager() = default;

    // Takes the next step, if the answer is the one that the state waits for.
    void handleData(Source source, int slot, const std::string& owner, const std::string& value);
    void playerIdArrived(const std::string& playerId);
    void fetchCloudCareer(const std::string& playerId);
    void cloudCareerArrived();
    void friendArrived(const std::string& owner, const std::string& playerId);
    void pushAndFinish();
    void adoptBeforeWelcome();
    void adoptOrAsk();
    void askOnceLoaded();
    void showConflictPopup();
    void finish(bool succeeded);

    SyncState syncState = SyncState::Idle;
    bool awaitingPlayerId = false;
    // Tells the server's reply to this sync from one to an earlier sync.
    int syncNumber = 0;
    Callback syncCallback;
    std::shared_ptr<GameStatus> cloudStatus;
};
