/*
 * Draws the standings of a tournament from the current status. updateRaces reads every race into
 * raceStandings and fills the race items; the selected race's leaderboard and the info bar are
 * then drawn from that store, so it must run before them. The totals are read straight from the
 * participants instead. Once the tournament is finished, the final view credits the ladder points
 * and shows the player's place.
 */
#include "ui/competition/tournaments/TournamentScene.h"

#include "content/levels/LevelDefinition.h"
#include "content/levels/WorldManager.h"
#include "core/Utils.h"
#include "core/widgets/BounceScaleTo.h"
#include "engine/actions/Actions.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/ui/ListView.h"
#include "progress/PlayerInfo.h"
#include "progress/TournamentManager.h"
#include "ui/competition/CompetitionParts.h"

#include <algorithm>

using namespace engine;

namespace {

using Participant = TournamentScene::TournamentParticipantInfo;

const std::string kNothing = "- -";
constexpr Color4 kPlayerColor{255, 165, 0};
constexpr float kSelectSeconds = 0.1f;
constexpr float kSelectedScale = 1.1f;
constexpr float kSelectSwell = 0.1f;
constexpr float kQuarterTurnSeconds = 2;
constexpr std::array kMedals{"1st_medal", "2nd_medal", "3rd_medal"};

const std::string& playerId()
{
    return PlayerInfo::instance->getPlayerId();
}

void sortByPoints(TournamentScene::Standings& standings)
{
    // The sort is stable, so equal points keep the status's participant order and rows don't swap
    // between redraws of the same data: 5, 8, 5 becomes 8, 5, 5 with the first 5 still ahead.
    std::ranges::stable_sort(standings, std::greater(), &Participant::points);
}

Node* addRow(ListView* list, const std::string& file, const Participant& participant, const std::string& position)
{
    Node* row = createLayoutWidget(file);
    for (Label* label : {setText(row, "position", position), setText(row, "name", participant.name),
                         setText(row, "points", std::to_string(participant.points))}) {
        // The player's own row is told by id, not by name, since two participants may share a
        // name.
        label->setTextColor(participant.playerId == playerId() ? kPlayerColor : withAlpha(kWhite));
    }
    list->addItem(row);
    return row;
}

const WorldDefinition* worldOf(const LevelDefinition* level)
{
    return level ? WorldManager::getInstance()->getDefinition(level->worldId) : nullptr;
}

// Nothing when the player leads or there is no time to compare with.
std::optional<float> gapToLeader(const TournamentScene::Standings& standings)
{
    // Relies on the standings being sorted, so that the front is the leader. A player who finished
    // in 63.5 behind a leader's 61 gets 2.5; one without a time gets the leader's full 61. An
    // empty list ends at the first test, before front() is read.
    const auto own = std::ranges::find(standings, playerId(), &Participant::playerId);
    if (own == standings.end() || own == standings.begin() || !standings.front().finished) {
        return std::nullopt;
    }
    return own->finished ? own->time - standings.front().time : standings.front().time;
}

} // namespace

void TournamentScene::updateRaces()
{
    for (int race = 0; race < getRaceCount(); ++race) {
        // The layout's names count from one, so race 0 is looked up as race1.
        const std::string itemName = Utils::makeShortString("race%d", race + 1);
        // Read even if the layout lacks the item, because the leaderboard and info bar use the
        // standings without it.
        raceStandings[race] = readRaceStandings(race);
        raceItems[race] = Utils::findChildByName(root, itemName);
        if (raceItems[race]) {
            showRacePanel(raceItems[race], race);
        } else {
            log("Race item '%s' missing from tournament scene", itemName.c_str());
        }
    }
}

void TournamentScene::showRacePanel(Node* item, int race)
{
    const TournamentManager* manager = TournamentManager::getInstance();
    // A finished tournament hides its race items and leaves the space to the final results.
    item->setVisible(!finished);
    setShown(item, "selected", false);
    int position = 0;
    // The call fills position and tells whether there is one; the conditional runs it before
    // position is turned into text.
    setText(item, "position",
            manager->getRacePosition(position, playerId(), status, race) ? std::to_string(position) : kNothing);
    setText(item, "attempts", Utils::makeShortString("%dx", manager->getRemainingAttempts(definition->id, race)));
    if (const WorldDefinition* world = worldOf(definition->getRace(race, status->endtimestamp()))) {
        setPicture(item, "panel", world->icon);
    }
    onClick(item, "panel", [this, race] { raceSelectedEvent(race); });
}

void TournamentScene::highlightRace(int race, bool highlighted)
{
    // Null for a race without an item in the layout; the race can still be selected, just without
    // a highlight.
    Node* item = raceItems[race];
    if (!item) {
        return;
    }
    // Raised above its neighbours, since the enlarged panel may overlap them.
    item->setLocalZOrder(highlighted ? 1 : 0);
    Node* panel = findNode(item, "panel");
    panel->stopAllActions();
    panel->runAction(highlighted ? BounceScaleTo::create(kSelectSeconds, kSelectedScale, kSelectSwell)
                                 : act::scaleTo(kSelectSeconds, 1));
    Node* glow = setShown(item, "selected", highlighted);
    // The rotation repeats without end, so a second highlight would add another on top if the
    // first weren't stopped.
    glow->stopAllActions();
    if (highlighted) {
        // A quarter turn takes 2 seconds, so a full one takes 8.
        glow->runAction(act::forever(act::rotateBy(kQuarterTurnSeconds, 90)));
    }
}

TournamentScene::Standings TournamentScene::readRaceStandings(int race) const
{
    const TournamentManager* manager = TournamentManager::getInstance();
    Standings standings;
    for (const TournamentParticipant& participant : status->participants()) {
        Participant row{participant.playername(), participant.playerid()};
        // Points and time are asked for separately, so a row can have a result without having
        // finished. Values that a call doesn't fill stay at 0, and the two flags tell such a 0
        // from a real one.
        row.hasResult = manager->getRacePoints(row.points, row.playerId, status, race);
        row.finished = manager->getRaceTime(row.time, row.playerId, status, race);
        standings.push_back(std::move(row));
    }
    sortByPoints(standings);
    return standings;
}

void TournamentScene::updateSingleRaceStandings(int race)
{
    auto* list = findNode<ListView>(findNode(root, "leaderboard"), "listView");
    list->removeAllItems();
    int place = 0;
    for (const Participant& entry : raceStandings[race]) {
        // The place is counted for every row but shown just for those with a result. Equal points
        // still get successive numbers, such as 2. and 3.
        const std::string position = std::to_string(++place) + ".";
        Node* row =
            addRow(list, "tournament_screen_race_leaderboard_item.csb", entry, entry.hasResult ? position : kNothing);
        // Three cases: a finisher's time, DNF for a result without a finish, and dashes for no
        // result at all.
        setText(row, "time",
                entry.finished    ? Utils::formatTime(entry.time, true, false)
                : entry.hasResult ? "DNF"
                                  : kNothing);
    }
}

void TournamentScene::updateTotalStandings()
{
    Standings totals;
    for (const TournamentParticipant& participant : status->participants()) {
        totals.push_back({participant.playername(), participant.playerid(), participant.totalpoints()});
    }
    sortByPoints(totals);

    auto* list = findNode<ListView>(root, "totalStandings");
    list->removeAllItems();
    for (const Participant& entry : totals) {
        addRow(list, "tournament_screen_leaderboard_item.csb", entry,
               std::to_string(TournamentManager::getTournamentPosition(entry.playerId, status)));
    }
}

void TournamentScene::updateInfoBar()
{
    // Expects a valid selectedRace, as it indexes raceStandings below; raceSelectedEvent checks
    // the range before it calls this.
    Node* panel = setShown(root, "infoPanel", !finished);
    setText(panel, "race", Utils::makeShortString("RACE %d", selectedRace + 1));
    const WorldDefinition* world = worldOf(selectedLevel);
    setText(panel, "level",
            world
                ? Utils::makeString("%s %d", world->getLocalizedName().c_str(), world->getLevelIndex(selectedLevel->id))
                : "");

    const std::optional<float> gap = gapToLeader(raceStandings[selectedRace]);
    setShown(panel, "timeDiffTitle", gap.has_value());
    // Without a gap the label gets the text for 0 but is hidden together with its title.
    setText(panel, "timeDiff", Utils::formatDeltaTime(gap.value_or(0)))->setVisible(gap.has_value());
}

void TournamentScene::showTournamentFinalStandings()
{
    PlayerInfo* career = PlayerInfo::instance;
    // Worked out on every call, because the points are shown again after each refresh even when
    // they were credited earlier.
    const int gained = TournamentManager::getLadderPoints(playerId(), status);
    // The career lets go of the tournament when it is paid, so that no refresh pays again.
    if (career->getActiveTournament(definition->id)) {
        career->setLadderPoints(career->getLadderPoints() + gained);
        career->removeActiveTournament(definition->id);
        // One save follows both changes, so the credited points and the removed tournament are
        // written together.
        career->save();
    }
    setShown(root, "FinalResultsRoot", true);
    refreshMedal(TournamentManager::getTournamentPosition(playerId(), status));
    // The sign is always printed: 12 reads as +12 and -3 as -3.
    setText(root, "ladderPoints", Utils::makeShortString("%+d", gained));
}

void TournamentScene::refreshMedal(int position)
{
    // Places 1 to 3 pick kMedals[0] to kMedals[2]. Any other number, 0 included, would fall
    // outside the array and is shown as text instead.
    const bool hasMedal = position >= 1 && position <= std::ssize(kMedals);
    setText(root, "positionLabel", std::to_string(position))->setVisible(!hasMedal);
    setShown(root, "Medal", hasMedal);
    if (hasMedal) {
        setPicture(root, "Medal", Utils::makeString("ui/panelkit/elements/%s.png", kMedals[position - 1]));
    }
}
