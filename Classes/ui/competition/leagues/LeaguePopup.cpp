/*
 * Fills the player's card in two steps: showPlayer() sets the name, totals and flag button, and
 * showLeague() sets the current league and, if there is a higher major league, the bar towards it
 * through showProgress(). The flag picture is set in onEnter() instead, so it is read anew
 * whenever the popup enters the scene. backToMainMenu() clears layout, which later code has to
 * allow for.
 */
#include "ui/competition/leagues/LeaguePopup.h"

#include "content/GameData.h"
#include "core/Utils.h"
#include "core/utils/Saturate.h"
#include "engine/protobuf/MessageTypes.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextField.h"
#include "progress/PlayerInfo.h"
#include "ui/competition/CompetitionParts.h"
#include "ui/menus/profile/FlagSelection.h"

#include <algorithm>

using namespace engine;

namespace {

std::string formatBonus(const LeagueDefinition& league)
{
    return Utils::makeShortString("+%d", league.getVictoryBonus());
}

} // namespace

bool LeaguePopup::initStudio(const std::string& file)
{
    // showLeague() uses the leagues it looks up without null checks, so the popup isn't built when
    // there are none.
    if (GameData::getInstance()->leagues.empty() || !initPopup(file, Dismissal::NoBackKey)) {
        return false;
    }
    showPlayer();
    showLeague(saturateToInt(PlayerInfo::instance->getWcRank()));
    return true;
}

void LeaguePopup::showPlayer()
{
    const GameStatus& career = *PlayerInfo::instance->getGameStatus();
    setText(layout, "winsLabel", std::to_string(career.totalracevictories()));
    setText(layout, "distanceLabel", Utils::makeShortString("%dm", saturateToInt(career.totaldistance())));
    setText(layout, "stat3Label", std::to_string(career.totalracestarts()));
    setText(layout, "rankPoints", Utils::makeShortString("%.0f", PlayerInfo::instance->getWcRank() * kPointsPerRank));

    auto* field = findNode<TextField>(layout, "playerName");
    field->setText(PlayerInfo::instance->getPlayerName());
    // Any event of the field stores its current text as the player's name, so there is no separate
    // confirmation.
    field->setOnEvent([field](TextField::Event) { PlayerInfo::instance->setPlayerName(field->getText()); });
    onClick(layout, "flagSelect", [this] {
        if (Node* flags = FlagSelection::create()) {
            addChild(flags);
        }
    });
}

void LeaguePopup::showLeague(int rank)
{
    const GameData* data = GameData::getInstance();
    const LeagueDefinition* league = data->getLeagueByRank(rank);
    setText(layout, "leagueTitle", league->getLocalizedTitle());
    setText(layout, "winsBonus", formatBonus(*league));
    setPicture(layout, "leagueIcon", league->icon);
    setPicture(layout, "currentLeagueIcon", data->getMajorLeagueByRank(rank)->icon);

    const LeagueDefinition* nextMajor = data->getNextMajorLeague(rank);
    setShown(layout, "leagueTop", nextMajor != nullptr);
    setShown(layout, "fillBg", nextMajor != nullptr);
    setText(layout, "winsNextBonus", nextMajor ? formatBonus(*nextMajor) : "+??");
    if (nextMajor) {
        setPicture(layout, "leagueTop", nextMajor->icon);
        showProgress(data->getMajorLeagueParts(league->majorLeagueLevel), rank, nextMajor->minRank);
    }
}

void LeaguePopup::showProgress(const std::vector<LeagueDefinition*>& divisions, int rank, int topRank)
{
    const auto bottom = static_cast<float>(divisions.front()->minRank);
    // Share of the way from the first division's minimum rank to the next major league. From 10 to
    // 30, rank 15 gives 5 / 20 = 0.25, so the bar shows 25 percent. The divisor is at least 1, so
    // equal ranks can't divide by zero. The divisions must not be empty.
    const auto shareAt = [&](int atRank) { return (atRank - bottom) / std::max(topRank - bottom, 1.0f); };
    const float width = findNode(layout, "fillBg")->getContentSize().width;
    findNode<LoadingBar>(layout, "leagueProgress")->setPercent(100 * shareAt(rank));
    // The first division starts at the bar's left end and needs no mark. Marks that the layout
    // lacks are skipped.
    for (int i = 1; i < std::ssize(divisions); ++i) {
        if (Node* mark = Utils::findAndSetVisible(layout, Utils::makeShortString("div%dLimit", i + 1), true)) {
            mark->setPositionX(width * shareAt(divisions[i]->minRank));
        }
    }

    // Read after the loop above has moved the marks. With a width of 300 and marks at 100 and 200,
    // the three labels are centred at 50, 150 and 250.
    const float edges[] = {0, findNode(layout, "div2Limit")->getPositionX(),
                           findNode(layout, "div3Limit")->getPositionX(), width};
    for (int i = 1; i < std::ssize(edges); ++i) {
        findNode(layout, Utils::makeShortString("minorLeague%d", i))->setPositionX((edges[i - 1] + edges[i]) / 2);
    }
}

void LeaguePopup::onEnter()
{
    Popup::onEnter();
    // The card may already have been taken away by backToMainMenu().
    if (layout) {
        setPicture(layout, "flagSelect", flagFrame(PlayerInfo::instance->getPlayerFlag()));
    }
}

void LeaguePopup::backToMainMenu()
{
    // Clearing the member together with the read makes a second call do nothing and leaves no
    // dangling pointer behind.
    if (Node* card = std::exchange(layout, nullptr)) {
        card->removeFromParent();
    }
}
