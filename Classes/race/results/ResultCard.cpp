/*
 * Builds one card of the results screen by type. init stores the race layer and the replay, loads
 * the shared frame, then runs the maker that a table holds for the type; the maker loads its own
 * layout into the frame through loadContent and fills in nodes by name. Values come from the race
 * info, the replay and the player's saved progress. The rank card goes on moving by a timer, and
 * the division card may wait for a status event. show only plays the sound and the entry
 * animation, so the coins paid by a maker do not depend on it.
 */
#include "race/results/ResultCard.h"

#include "content/Economy.h"
#include "content/GameData.h"
#include "content/levels/LevelDefinition.h"
#include "content/levels/WorldManager.h"
#include "content/tuning/LeagueDefinition.h"
#include "content/vehicles/VehicleDefinition.h"
#include "core/Utils.h"
#include "core/screens/Screen.h"
#include "core/utils/Saturate.h"
#include "core/widgets/Spinner.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/Sprite.h"
#include "progress/DivisionManager.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "race/GameContentLayer.h"
#include "race/RaceInfo.h"
#include "race/RaceWidgets.h"
#include "race/results/RaceRewards.h"
#include "race/results/RunRecord.h"

using namespace engine;

namespace {

constexpr const char* kFrameLayout = "result_card.csb";
constexpr const char* kXpIcon = "ui/panelkit/missions/xp.png";
constexpr std::array kMedals{"gold", "silver", "bronze"};
constexpr float kRankStepTime = 0.05f; // seconds
constexpr float kRankPerSecond = 0.2f;
// A ring is open at its foot.
constexpr float kRingStart = 0.075f;
// Leaves 0.075 free at the end as at the start: a full ring stops at 0.075 + 0.85 = 0.925.
constexpr float kRingLength = 0.85f;

std::string formatMetres(float metres)
{
    return Utils::formatNumber(static_cast<long>(metres)) + "m";
}

std::string formatBestDistance(float metres)
{
    return metres > 0 ? formatMetres(metres) : "-";
}

// A tie goes to the player, by distance as by time. On a timed level the player must have
// finished, and any finish then beats a challenger who did not reach the end.
bool beatsChallenger(const GameContentLayer& layer, const Replay& challenger)
{
    if (layer.isDistanceLevel())
        return layer.getRaceDistance() >= challenger.distance();
    return layer.getRaceFinishStatus() == FinishingStatus::Finished &&
           (!reachedFinish(challenger) || layer.getRaceFinishTime() <= challenger.time());
}

// Saved at once, since the race's own save may be past.
void payPrize(int coins)
{
    PlayerInfo::instance->addCoins(coins);
    PlayerInfo::instance->save();
}

} // namespace

// Types without a maker fail here before any member is set. The maker runs last because it needs
// layer, replay and frame: loadContent looks up its parent node in frame, and race() dereferences
// layer.
bool ResultCard::init(GameContentLayer* raceLayer, std::shared_ptr<Replay> run, ResultCardType type)
{
    using Type = ResultCardType;
    static const std::map<Type, void (ResultCard::*)()> makers = {
        {Type::Share, &ResultCard::makeShareCard},
        {Type::Coins, &ResultCard::makeCoinsCard},
        {Type::Xp, &ResultCard::makeXpCard},
        {Type::MissionToken, &ResultCard::makeMissionTokenCard},
        {Type::Division, &ResultCard::makeDivisionCard},
        {Type::Stars, &ResultCard::makeStarsCard},
        {Type::Rank, &ResultCard::makeRankCard},
        {Type::RaceBonus, &ResultCard::makeRaceBonusCard},
        {Type::Distance, &ResultCard::makeDistanceCard},
        {Type::TimeTrial, &ResultCard::makeTimeTrialCard},
        {Type::CupUnlocked, &ResultCard::makeCupUnlockedCard},
        {Type::CupResult, &ResultCard::makeCupResultCard},
        {Type::Challenge, &ResultCard::makeChallengeCard},
    };
    const auto maker = makers.find(type);
    if (maker == makers.end()) {
        log("Invalid result card type");
        return false;
    }
    layer = raceLayer;
    replay = std::move(run);
    frame = addSizedLayout(this, kFrameLayout);
    (this->*maker->second)();
    return true;
}

RaceInfo& ResultCard::race() const
{
    return *layer->getRaceInfo();
}

// Makers call this first, since their later lookups search below content, which hangs centred in
// the frame's background node.
void ResultCard::loadContent(const std::string& file)
{
    Node* background = findNode(frame, "background");
    content = loadLayout(file);
    centreOn(content, background->getContentSize().center());
    background->addChild(content);
}

void ResultCard::show(bool /*animated*/)
{
    playSound("result-screen-show-card");
    playTimeline(frame, kFrameLayout, "insertCard");
}

void ResultCard::makeCoinsCard()
{
    loadContent("result_card_coins.csb");
    setShown(content, "breakdown", true);
    setText(content, "tricksCoins", std::to_string(race().trickCoins));
    setText(content, "collectedCoins", std::to_string(race().collectedCoins));
    setText(content, "label", std::to_string(race().trickCoins + race().collectedCoins));
}

void ResultCard::showLevelNumber()
{
    const std::string& levelId = race().getLevelId();
    const WorldDefinition* world = WorldManager::getInstance()->getDefinitionByLevelId(levelId);
    setText(content, "title",
            world ? Utils::makeString("%s %d", world->getLocalizedName().c_str(), world->getLevelIndex(levelId))
                  : race().getLevelDefinition()->getLocalizedTitle());
}

void ResultCard::makeXpCard()
{
    loadContent("result_card_coins.csb");
    showLevelNumber();
    setText(content, "label", std::to_string(race().raceXp));
    setPicture(content, "icon", kXpIcon);
    setPicture(content, "unitIcon", kXpIcon);
}

void ResultCard::makeStarsCard()
{
    loadContent("result_card_coins.csb");
    showLevelNumber();
    // The present star count is set against the one kept at the start of the race, so only newly
    // won stars are counted: 1 before and 3 now gives the second and third rewards. The coins are
    // displayed here, not paid.
    const int stars = PlayerInfo::instance->getStarsForLevel(race().getLevelId());
    const std::vector<int>& rewards =
        Economy::getInstance()->getStarRewards(race().getLevelDefinition()->levelDifficulty);
    setPicture(content, "icon", Utils::makeString("ui/panelkit/buttons/%dstars.png", stars));
    setText(content, "label", std::to_string(starRewardBetween(rewards, race().starsAtStart, stars)));
}

void ResultCard::makeMissionTokenCard()
{
    loadContent("result_card_mission_token.csb");
}

void ResultCard::makeCupUnlockedCard()
{
    loadContent("result_card_cup_unlocked.csb");
}

void ResultCard::makeRaceBonusCard()
{
    loadContent("result_card_racebonus.csb");
    const int position = layer->getStatusTracker().getRaceFinishPosition();
    // Without a league the reward is 0, and the payment below still saves the player.
    const int reward = raceRewardFor(race().league, position);
    setText(content, "leagueTitle", race().league ? race().league->getLocalizedTitle() : "");
    setText(frame, "position", Utils::createPositionString(position));
    setText(content, "coinAmount", std::to_string(reward));
    payPrize(reward);
}

void ResultCard::makeCupResultCard()
{
    loadContent("result_card_cup.csb");
    PlayerInfo& player = *PlayerInfo::instance;
    const int position =
        RaceEventManager::getInstance()->getPosition(race().getRaceEventStatus(), player.getPlayerId());
    const bool onPodium = position <= std::ssize(kMedals);
    setText(content, "label", localized(onPodium ? "AWESOME!" : "TOO BAD!"));
    setShown(content, "successRoot", onPodium);
    setShown(content, "failureRoot", !onPodium);
    if (onPodium)
        setPicture(content, "success", Utils::makeString("ui/panelkit/elements/%s.png", kMedals[position - 1]));

    // The league follows from the player's rank at this moment, whereas the race bonus uses the
    // one stored with the race.
    const int reward =
        raceRewardFor(GameData::getInstance()->getLeagueByRank(saturateToInt(player.getWcRank())), position);
    setText(content, "rewardCoins", Utils::makeString("+%d", reward));
    payPrize(reward);
}

void ResultCard::makeDistanceCard()
{
    loadContent("result_card_distance.csb");
    setText(content, "result", formatMetres(replay->distance()));
    showRecords(true, formatBestDistance);
}

// Reuses the distance layout with another title and no icon. A run that missed the finish shows
// DNF, and RunRecord reports no record for it.
void ResultCard::makeTimeTrialCard()
{
    loadContent("result_card_distance.csb");
    setText(content, "cardTitle", localized("TIME"));
    setShown(content, "icon", false);
    setText(content, "result", reachedFinish(*replay) ? formatRaceTime(replay->time()) : localized("DNF"));
    showRecords(false, formatRaceTime);
}

void ResultCard::showRecords(bool byDistance, std::string (*format)(float))
{
    // A beaten best is replaced by the new result for display only; race() is not changed. With a
    // personal best of 500 m, a run of 620 m shows 620 m.
    const RunRecord record(race(), *replay, byDistance);
    const float result = byDistance ? replay->distance() : replay->time();
    const std::string vehicle = race().getVehicleDefinition()->getLocalizedName();
    setText(content, "alltimeBest", format(record.allTime ? result : race().personalBest));
    setText(content, "vehicleBest", format(record.withVehicle ? result : race().personalBestWithVehicle));
    setText(content, "vehicleBestTitle", Utils::makeString(localized("%s BEST:").c_str(), vehicle.c_str()));

    // An all-time record takes precedence over one with this vehicle. The label gets a text even
    // with neither, and is then hidden. Translations must keep the single %s for the vehicle name.
    Label* best = setText(content, "best",
                          record.allTime ? localized("ALLTIME BEST!")
                                         : Utils::makeString(localized("%s BEST!").c_str(), vehicle.c_str()));
    best->setVisible(record.allTime || record.withVehicle);
    if (best->isVisible())
        playSound("new-record");
}

void ResultCard::makeChallengeCard()
{
    loadContent("result_card_challenge.csb");
    const Challenge& challenge = *race().getChallenge();
    setText(content, "label", localized(beatsChallenger(*layer, challenge.challengerreplay()) ? "WINNER!" : "LOSER!"));
    setText(content, "winnerAmount", std::to_string(challenge.totalwins()));
    setText(content, "loserAmount", std::to_string(challenge.totallosses()));

    const auto wins = static_cast<float>(challenge.totalwins());
    const float players = wins + static_cast<float>(challenge.totallosses());
    // The share of wins is scaled into the open ring: 3 wins and 1 loss give 0.75, drawn as 0.075
    // + 0.75 * 0.85 = 0.7125. With no results yet the share is 0, which avoids dividing by zero.
    setRingProgress("challenge_progressbar", kRingStart + (players > 0 ? wins / players : 0) * kRingLength);
}

void ResultCard::setRingProgress(const char* program, float progress)
{
    Sprite* ring = findNode<Sprite>(content, "progressBar");
    // The material is created once and kept, so program counts only when the ring has none yet;
    // the rank animation comes here at each step and then changes just the uniform.
    if (!ring->getMaterial())
        ring->setMaterial(Material::create(programs().find(program)));
    if (Material* material = ring->getMaterial())
        material->setUniform("u_progress", progress);
}

void ResultCard::setLeagueProgressUniform(float rank)
{
    setRingProgress("progressbar_circle", rankToAngle(rank));
}

void ResultCard::makeRankCard()
{
    loadContent("result_card_rank.csb");
    const float rank = PlayerInfo::instance->getWcRank();
    displayedRank = race().wcRankAtStart;
    const int change = static_cast<int>((rank - displayedRank) * kPointsPerRank);
    log("TODO: Card for rank progress %f, rank delta %d, now %f", displayedRank, change, rank);
    setText(content, "label", std::to_string(change));
    // Scheduled before the first advanceRank call, because that call unschedules the timer if the
    // rank has not changed; in the other order the timer would start for nothing. A dt of 0 draws
    // the starting rank without moving it.
    schedule("progress", {.interval = kRankStepTime}, [this](float dt) { advanceRank(dt); });
    advanceRank(0);
}

void ResultCard::advanceRank(float dt)
{
    const float rank = PlayerInfo::instance->getWcRank();
    // Clamping the goal to one step around the shown value moves it up or down by at most that
    // step and lands exactly on the goal: from 3.00 to 3.015 in steps of 0.01 it goes to 3.01,
    // then 3.015. That is why the equality test below works with floats.
    displayedRank = std::clamp(rank, displayedRank - kRankPerSecond * dt, displayedRank + kRankPerSecond * dt);
    setPicture(content, "leagueIcon", leagueIcon(displayedRank));
    setLeagueProgressUniform(displayedRank);
    if (displayedRank == rank)
        unschedule("progress");
}

void ResultCard::makeDivisionCard()
{
    loadContent("result_card_division.csb");
    showLevelNumber();
    setText(content, "divisionNumber", std::to_string(PlayerInfo::instance->getDivisionForLevel(race().getLevelId())));

    DivisionManager& divisions = *DivisionManager::getInstance();
    if (divisions.isReady())
        return updateDivisionCard();
    Node* spinner = Spinner::create();
    spinner->setPosition(content->getContentSize().center());
    content->addChild(spinner);
    // The spinner is hidden, not removed, so the captured pointer stays valid if the event fires
    // again.
    listenWhileOnStage(this, divisions.onDivisionStatus, [this, spinner](const auto&) {
        spinner->setVisible(false);
        updateDivisionCard();
    });
}

void ResultCard::updateDivisionCard()
{
    DivisionManager& divisions = *DivisionManager::getInstance();
    // No status, or one without a level id, counts as offline. The division is read again below
    // since it may have changed while the card waited.
    const std::shared_ptr<DivisionStatus> status = divisions.getStatus(race().getLevelId());
    setText(content, "label",
            status && status->has_levelid()
                ? Utils::makeString(localized("RANKING: %d").c_str(), divisions.getPlayerPosition(status))
                : localized("OFFLINE"));
    setText(content, "divisionNumber", std::to_string(PlayerInfo::instance->getDivisionForLevel(race().getLevelId())));
}
