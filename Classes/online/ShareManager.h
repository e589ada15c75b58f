#pragma once

#include "core/KREvent.h"
#include "online/AppLink.h"
#include "progress/ServerCallbacks.h"

// Follows the links that open the game, and makes those that it shares. A challenge link fetches its challenge, waiting
// for a connection if need be, and goes straight into the race.
class ShareManager {
public:
    static ShareManager* getInstance();

    // Whether the link was acted on.
    bool handleLink(const std::string& path, const std::string& query);
    // Keeps a link that arrives while the game loads.
    void setLinkPending(const std::string& path, const std::string& query);
    // Handles and forgets the kept link. True when it now decides the next scene.
    bool handlePendingLink();

    std::string generatePlayLink() const;
    std::string generateChallengeLink(const std::string& challengeId) const;

    // What the screens make of a challenge link. The menus answer these from launch on.
    // The challenge has come: its race starts above the main menu, or, when it makes none, the game goes on as after
    // challengeMissed.
    KREvent<const std::shared_ptr<Challenge>&> challengeArrived;
    // No challenge came: a new player's first race is the tutorial, anyone else goes back to the main menu.
    KREvent<> challengeMissed;

private:
    ShareManager() = default;

    bool handleValidateDeviceLink(const LinkParameters& params);
    bool handleChallengeLink(const LinkParameters& params);
    void waitForConnection(const std::string& challengeId);
    void stopWaiting();
    void fetchChallenge(const std::string& challengeId);
    void challengeReceived(const SharedList<Challenge>& challenges, int requestId, RequestStatus status);
    void disconnected();

    std::string pendingPath;
    std::string pendingQuery;
    KREvent<>::EventHandler* connectedHandler = nullptr;
    KREvent<>::EventHandler* disconnectedHandler = nullptr;
    KREvent<>::EventHandler* connectFailedHandler = nullptr;
};
