/*
 * Shows the player's places on one board in a host box that it joins as a child. It subscribes to
 * the manager's standings while on stage, asks for fresh ones on each entry and writes the answers
 * for its own board into the box. Its buttons open the full leaderboard.
 */
#include "ui/competition/leaderboards/LeaderboardStandingsSummary.h"

#include "content/levels/LevelDefinition.h"
#include "core/Utils.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/LeaderboardManager.h"
#include "progress/PlayerInfo.h"
#include "ui/competition/CompetitionParts.h"
#include "ui/competition/leaderboards/TrackLeaderboard.h"

using namespace engine;

namespace {

constexpr int kLeaderboardZ = 20;
constexpr int kFirstAbbreviatedPlace = 100'000;

// Rounds down to thousands from 100,000 on: 99,999 is written in full, 123,999 as 123k.
std::string formatPlace(int place)
{
    return place < kFirstAbbreviatedPlace ? std::to_string(place) : Utils::makeShortString("%dk", place / 1000);
}

} // namespace

bool LeaderboardStandingsSummary::init(Node* box, LevelDefinition* boardLevel)
{
    host = box;
    level = boardLevel;
    setPicture(host, "localIcon", flagFrame(PlayerInfo::instance->getPlayerFlag()));
    for (const char* button : {"leaderboardButton", "lbButton2"}) {
        onClick(host, button, guarded([this] { TrackLeaderboard::open(this, level, kLeaderboardZ); }));
    }
    // Subscribed before joining the host, as addChild may bring the node on stage at once. onEnter
    // then finds the handler and adds no second one.
    setupListener();
    host->addChild(this);
    return true;
}

LeaderboardStandingsSummary::~LeaderboardStandingsSummary()
{
    // Needed for a node that was subscribed in init but never came on stage, since onExit hasn't
    // run for it. The handler holds a bare `this`.
    removeListener();
}

void LeaderboardStandingsSummary::setupListener()
{
    standingsHandler = LeaderboardManager::getInstance()->onStandings.addHandler(
        [this](const std::shared_ptr<LeaderboardStandings>& standings) { leaderboardStandingsReceived(standings); });
}

void LeaderboardStandingsSummary::removeListener()
{
    // Clearing the pointer makes a second call harmless and tells onEnter to subscribe again.
    if (KRDisposable* handler = std::exchange(standingsHandler, nullptr)) {
        handler->dispose();
    }
}

void LeaderboardStandingsSummary::onEnter()
{
    Node::onEnter();
    if (!standingsHandler) {
        setupListener();
    }
    // Asked after subscribing, so that even an immediate answer is heard.
    refreshStats();
}

void LeaderboardStandingsSummary::onExit()
{
    removeListener();
    Node::onExit();
}

void LeaderboardStandingsSummary::refreshStats()
{
    if (level) {
        LeaderboardManager::getInstance()->refreshLevelLeaderboardStandings(level->id);
    } else {
        LeaderboardManager::getInstance()->refreshRankLeaderboardStandings();
    }
}

void LeaderboardStandingsSummary::leaderboardStandingsReceived(const std::shared_ptr<LeaderboardStandings>& standings)
{
    // The event is shared by all boards, so answers for other ones are dropped.
    if (!standings || standings->levelid() != (level ? level->id : "")) {
        return;
    }
    setText(host, "globalRanking", formatPlace(standings->globalstanding()));
    setText(host, "localRanking", formatPlace(standings->localstanding()));
    setText(host, "friendsRanking", std::to_string(standings->friendsstanding()));
}
