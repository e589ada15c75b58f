/*
 * Shows the outcome of a finished cup in a popup and hands over its coins. init stores the status,
 * fills in the texts and starts the animations, and a delayed action then pays. The amount waits
 * in unpaidReward, which both the delayed action and close go through, so whichever comes first
 * pays and the other finds nothing left. The two createRow methods build list rows from their
 * arguments and leave the popup itself unchanged.
 */
#include "race/results/RaceEventResultsPopup.h"

#include "content/GameData.h"
#include "content/levels/LevelDefinition.h"
#include "content/tuning/LeagueDefinition.h"
#include "core/Utils.h"
#include "core/screens/Screen.h"
#include "core/utils/Saturate.h"
#include "engine/actions/Actions.h"
#include "engine/layout/Layouts.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "race/RaceWidgets.h"
#include "race/results/RaceRewards.h"

using namespace engine;

namespace {

constexpr const char* kLayout = "EventResultScreen.csb";
constexpr const char* kRowLayout = "race_event_result_item.csb";
constexpr const char* kCupAnimation = "cup_results_animation";
constexpr float kRowHeight = 53.5f;

// The last stands for all further places.
const char* forPlace(const std::array<const char*, 4>& texts, int position)
{
    // Place 2 gives index 1, and place 7 is clamped to 4 and gives index 3. A position below 1
    // gives the first text, so createRow hides the postfix in that case.
    return texts[std::clamp<int>(position, 1, texts.size()) - 1];
}

} // namespace

bool RaceEventResultsPopup::init(std::shared_ptr<RaceEventStatus> cupStatus)
{
    status = std::move(cupStatus);
    if (!initPopup(kLayout, Dismissal::None))
        return false;
    playTimeline(layout, kLayout, "animation_popup");
    playTimeline(layout, kLayout, kCupAnimation);
    onClick(layout, "doneButton", [this] { close(); });
    showResult();
    // The coins are paid halfway through the cup animation: if it lasts 3 seconds, after 1.5.
    layout->runAction(act::after(layouts().getTimelineDuration(kLayout, kCupAnimation) / 2, [this] { payReward(); }));
    PlayerInfo::instance->save();
    return true;
}

void RaceEventResultsPopup::showResult()
{
    PlayerInfo& player = *PlayerInfo::instance;
    RaceEventManager& cups = *RaceEventManager::getInstance();
    const int position = cups.getPosition(status, player.getPlayerId());
    unpaidReward = raceRewardFor(GameData::getInstance()->getLeagueByRank(saturateToInt(player.getWcRank())), position);

    if (const RaceEventDefinition* cup = cups.getDefinition(status->eventid()))
        setText(layout, "themeTitle", cup->getLocalizedName());
    setPicture(layout, "leagueIcon", leagueIcon(player.getWcRank()));
    setText(layout, "finishPos", Utils::createPositionString(position));
    setText(layout, "total", std::to_string(unpaidReward));
    setPicture(layout, "trophy",
               Utils::makeString("ui/panelkit/buttons/icon-trophy-%s.png",
                                 forPlace({"gold", "silver", "bronze", "wood"}, position)));
}

void RaceEventResultsPopup::payReward()
{
    // The amount is set to 0 before the coins are added, so a second call does nothing. A reward
    // of 0 skips the call altogether.
    if (const int coins = std::exchange(unpaidReward, 0))
        PlayerInfo::instance->addCoins(coins, screenPosition(findNode(layout, "total")));
}

void RaceEventResultsPopup::close()
{
    // Pays at once if the player closes before the animation is halfway. This comes before
    // Popup::close because payReward still looks up a node in the layout.
    payReward();
    RaceEventManager::getInstance()->raceEventFinished(status);
    Popup::close();
}

Widget* RaceEventResultsPopup::createRow(int raceIndex, int position, int reward) const
{
    Widget* row = createListRow(kRowLayout, kRowHeight);
    setText(row, "raceIndex", std::to_string(raceIndex));
    setText(row, "pos", position > 0 ? std::to_string(position) : localized("DNF"));
    setText(row, "posPostfix", forPlace({"ST", "ND", "RD", "TH"}, position))->setVisible(position > 0);
    setText(row, "reward", std::to_string(reward));

    const RaceEventDefinition* cup = RaceEventManager::getInstance()->getDefinition(status->eventid());
    // Races count from 1 but levels from 0, so race 1 reads level 0. If the cup or the level is
    // not found, trackName keeps the text of the layout.
    if (const LevelDefinition* level = cup ? cup->getLevel(raceIndex - 1) : nullptr)
        setText(row, "trackName", level->title);
    return row;
}

Widget* RaceEventResultsPopup::createRow(const RaceEventResultItem& item, int position)
{
    Widget* row = createListRow(kRowLayout, kRowHeight);
    showDriver(row, {item.playerName, item.flag, item.WCRank, false}, position);
    setText(row, "cupPoints", std::to_string(item.points));
    return row;
}
