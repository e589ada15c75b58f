/*
 * Builds the links to share and routes incoming ones by the name in their path. A validation link
 * passes its code to the account manager; a challenge link asks the server for its challenge, at
 * once or after waiting on three connection events. Success, failure and lost connection all end
 * in challengeReceived, which fires either challengeArrived or challengeMissed. A link kept during
 * loading takes the same route through handlePendingLink.
 */
#include "online/ShareManager.h"

#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "online/GameServer.h"
#include "online/KRAccountManager.h"
#include "platform/BusinessIntelligence.h"
#include "platform/Lumentrack.h"
#include "progress/PlayerInfo.h"

#include <utility>

using namespace engine;

namespace {

// The callers append a path that starts with a slash, so the setting should not end in one.
std::string appLinkBase()
{
    return settings().getString("app_link_base", "https://dunewild.example");
}

// A startup count of 1 is logged as a first start, 2 or more as an ordinary one.
void logLinkStart()
{
    if (PlayerInfo::instance->startupCount > 1) {
        Lumentrack::getInstance()->logEvent("deeplink_start");
        BusinessIntelligence::onSocialShareReceived();
    } else {
        Lumentrack::getInstance()->logEvent("deeplink_first_start");
        BusinessIntelligence::onSocialShareReceivedAtFirstStart();
    }
}

} // namespace

ShareManager* ShareManager::getInstance()
{
    static ShareManager manager;
    return &manager;
}

std::string ShareManager::generatePlayLink() const
{
    return appLinkBase() + "/play";
}

// The parameter has to keep the name that handleChallengeLink looks up.
std::string ShareManager::generateChallengeLink(const std::string& challengeId) const
{
    return appLinkBase() + "/challenge?id=" + challengeId;
}

void ShareManager::setLinkPending(const std::string& path, const std::string& query)
{
    // The query is masked because it can hold a device validation code. A second link replaces the
    // first.
    log("Set pending link: %s, %s", path.c_str(), maskLinkQuery(query).c_str());
    pendingPath = path;
    pendingQuery = query;
}

bool ShareManager::handlePendingLink()
{
    // Both parts are taken out before handling, so the link cannot run twice. A validation link
    // returns false here even when it was acted on, since it does not choose a scene.
    const std::string path = std::exchange(pendingPath, {});
    const std::string query = std::exchange(pendingQuery, {});
    log("Handle pending link %s", path.c_str());
    return handleLink(path, query) && linkName(path) == enumToString(LinkType::Challenge);
}

bool ShareManager::handleLink(const std::string& path, const std::string& query)
{
    if (path.empty())
        return false;
    switch (getLinkType(linkName(path))) {
    case LinkType::Validate:
        return handleValidateDeviceLink(parseLinkQuery(query));
    case LinkType::Challenge:
        return handleChallengeLink(parseLinkQuery(query));
    default:
        return false;
    }
}

// True means that the code was handed over, not that it was accepted.
bool ShareManager::handleValidateDeviceLink(const LinkParameters& params)
{
    const auto code = params.find("code");
    if (code == params.end())
        return false;
    KRAccountManager::getInstance()->validateDeviceWithCode(code->second);
    return true;
}

bool ShareManager::handleChallengeLink(const LinkParameters& params)
{
    const auto id = params.find("id");
    if (id == params.end())
        return false;
    logLinkStart();
    if (GameServer::instance->connected)
        fetchChallenge(id->second);
    else
        waitForConnection(id->second);
    return true;
}

void ShareManager::waitForConnection(const std::string& challengeId)
{
    log("handleChallengeLink: No connection, waiting...");
    // A set handler means that a wait is already under way. Registering again would overwrite the
    // pointers, and the earlier handlers could no longer be disposed of.
    if (connectedHandler)
        return;
    GameServer* server = GameServer::instance;
    connectedHandler = server->onConnected.addHandler([this, challengeId] { fetchChallenge(challengeId); });
    connectFailedHandler = server->onConnectFailed.addHandler([this] { disconnected(); });
    disconnectedHandler = server->onDisconnected.addHandler([this] { disconnected(); });
}

// Can be called at any time and repeatedly: handlers that are not set are skipped, and each
// pointer is cleared before its handler is disposed of.
void ShareManager::stopWaiting()
{
    for (KREvent<>::EventHandler** handler : {&connectedHandler, &connectFailedHandler, &disconnectedHandler}) {
        if (*handler)
            std::exchange(*handler, nullptr)->dispose();
    }
}

void ShareManager::fetchChallenge(const std::string& challengeId)
{
    stopWaiting();
    log("Connection available, fetching challenge %s", challengeId.c_str());
    GameServer::instance->requestChallenges({challengeId}, std::bind_front(&ShareManager::challengeReceived, this));
}

void ShareManager::disconnected()
{
    log("Disconnected, skipping challenge");
    // Takes the path of a failed request. The list is empty but not null, because
    // challengeReceived reads its size.
    challengeReceived(std::make_shared<SharedList<Challenge>::element_type>(), 0, RequestStatus::Failed);
}

void ShareManager::challengeReceived(const SharedList<Challenge>& challenges, int, RequestStatus status)
{
    stopWaiting();
    // One id was asked for, so exactly one challenge must come back. An Ok reply with an empty
    // list counts as missed.
    if (status == RequestStatus::Ok && challenges->size() == 1)
        return challengeArrived(challenges->front());
    log("Challenge request status %d, size %d", static_cast<int>(status), static_cast<int>(challenges->size()));
    challengeMissed();
}
