// The card that turns a run into a challenge and shares its link.

#include "race/results/ResultCard.h"

#include "content/levels/LevelDefinition.h"
#include "core/Utils.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "online/GameServer.h"
#include "online/ShareManager.h"
#include "platform/BusinessIntelligence.h"
#include "platform/PlatformTools.h"
#include "progress/PlayerInfo.h"
#include "race/GameContentLayer.h"
#include "race/RaceInfo.h"
#include "race/RaceWidgets.h"
#include "race/results/ShareScreenshotNode.h"
#include "race/view/ScreenshotNode.h"

using namespace engine;

void ResultCard::makeShareCard()
{
    loadContent("result_card_finish.csb");
    // Without a texture no picture node is made, and the card still offers its button. Otherwise
    // the picture is scaled to the holder's width.
    if (Node* picture = ShareScreenshotNode::create(layer->getScreenshotNode()->getTexture())) {
        Node* holder = findNode(content, "iconBg");
        centreOn(picture, holder->getContentSize().center());
        picture->setScale(holder->getContentSize().width / picture->getContentSize().width);
        holder->addChild(picture);
    }
    onClick(content, "shareButton", [this] { sharePressed(); });
    refreshShareCard();
}

void ResultCard::onExit()
{
    // The callback given to the server holds a bare pointer to this card, so a pending request is
    // cancelled before the card leaves. std::exchange resets the member first, so nothing counts
    // as pending while cancelRequest runs.
    if (challengeRequest != kNoRequest)
        GameServer::instance->cancelRequest(std::exchange(challengeRequest, kNoRequest));
    Widget::onExit();
}

// challengeRequest alone decides which node shows, so this must run after each change to it.
void ResultCard::refreshShareCard()
{
    setShown(content, "waitingNode", challengeRequest != kNoRequest);
    setShown(content, "shareButton", challengeRequest == kNoRequest);
}

void ResultCard::sharePressed()
{
    if (challengeRequest != kNoRequest)
        return;
    // A challenge already made from this card is shared again instead of creating a second one.
    // This takes the whole success path, so its logging repeats too.
    if (!challengeId.empty())
        return challengeSent(challengeId, kNoRequest, RequestStatus::Ok);

    // A run that answered a challenge sends the vehicle stored there, not the player's own.
    const std::shared_ptr<Challenge>& answered = race().getChallenge();
    const VehicleStatus* vehicle =
        answered ? &answered->vehiclestatus() : PlayerInfo::instance->getVehicleStatus(replay->vehicle());
    challengeRequest =
        GameServer::instance->createNewChallenge(replay, vehicle, std::bind_front(&ResultCard::challengeSent, this));
    refreshShareCard();
}

void ResultCard::challengeSent(std::string id, int /*requestId*/, RequestStatus status)
{
    // Cleared before the refresh so that the button comes back. An empty id counts as failure even
    // with status Ok, and the next press then sends a new request.
    challengeRequest = kNoRequest;
    challengeId = status == RequestStatus::Ok ? std::move(id) : "";
    refreshShareCard();
    if (challengeId.empty()) {
        log("Challenge send failed, status %d", static_cast<int>(status));
        return;
    }

    log("Challenge send OK");
    PlayerInfo::instance->addRecentChallenge(challengeId);
    shareLink();
    BusinessIntelligence::onSocialShare();
    Lumentrack::getInstance()->logEvent("share")->set("type", "race_result");
    PlayerInfo::instance->unlockAchievement(AchievementId::ChallengeSent);
}

void ResultCard::shareLink() const
{
    const char* title = race().getLevelDefinition()->title.c_str();
    const bool byDistance = race().isDistanceLevel();
    // The cast cuts the metres down, 1234.9 to 1234. In %ss the last s is a plain letter printed
    // after the time.
    const std::string boast =
        byDistance
            ? Utils::makeString("I reached %dm in %s", static_cast<int>(replay->distance()), title)
            : Utils::makeString("I got %ss in %s", Utils::formatTime(replay->time(), true, false).c_str(), title);
    const std::string link = ShareManager::getInstance()->generateChallengeLink(challengeId);
    shareText("Dunewild 2: " + boast,
              boast + ". Check out how " + (byDistance ? "far" : "fast") + " you can go: " + link);
}
