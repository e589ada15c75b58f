/*
 * Builds a row of columns, one for each major league, that rise from left to right. initStudio()
 * shows the player's points and then calls populateLeagueItems(), which lists the majors, has
 * createColumn() make each column and addVehicles() stack vehicle icons on it. A running vehicle
 * position passes from column to column, so the columns must be built in order of rank. The
 * player's own column gets another colour and its division highlighted.
 */
#include "ui/competition/leagues/LeagueOverviewPopup.h"

#include "content/GameData.h"
#include "content/vehicles/VehicleManager.h"
#include "core/Utils.h"
#include "core/utils/Saturate.h"
#include "engine/io/Log.h"
#include "engine/protobuf/MessageTypes.h"
#include "progress/PlayerInfo.h"
#include "ui/competition/CompetitionParts.h"
#include "ui/menus/MenuParts.h"

using namespace engine;

namespace {

constexpr float kCloserFadeSeconds = 0.5f;
constexpr float kRankShiftPerWidth = 0.13f;
constexpr float kColumnStep = 115;
constexpr float kColumnScale = 0.9f;
constexpr float kColumnWidth = 71.96f;
constexpr float kFirstColumnHeight = 270;
constexpr float kColumnRise = 70; // over all columns
constexpr Color4 kOwnColumnColor{68, 76, 90};
constexpr int kMajorLevelWithoutDivisions = 5;
constexpr int kMostDivisions = 4;
constexpr Size kVehicleSize{90, 57};
constexpr float kFirstVehicleY = 75;
constexpr float kVehicleStep = 45;
constexpr int kFirstVehicleZ = 10;

int playerRank()
{
    return saturateToInt(PlayerInfo::instance->getWcRank());
}

// Leagues from the server may be in any order, in which stepping by rank would never end.
std::vector<const LeagueDefinition*> listMajorLeagues()
{
    const GameData* data = GameData::getInstance();
    std::vector<const LeagueDefinition*> majors;
    const LeagueDefinition* major = data->leagues.empty() ? nullptr : data->leagues.front();
    for (; major && majors.size() < data->leagues.size(); major = data->getNextMajorLeague(major->minRank + 1)) {
        majors.push_back(major);
    }
    return majors;
}

// From 1.
int findPlayerDivision(const LeagueDefinition* major)
{
    const GameData* data = GameData::getInstance();
    const LeagueDefinition* own = data->getLeagueByRank(playerRank());
    int division = 1;
    // Walks up from the major league's first division until it meets the player's league: if that
    // is the second one, a single step gives 2. The limit keeps the result within 1 to 4 even when
    // the league is never met.
    for (const auto* league = major; league && league != own && division < kMostDivisions; ++division) {
        league = data->getNextLeague(league->minRank + 1);
    }
    return division;
}

} // namespace

bool LeagueOverviewPopup::initStudio(const std::string& file)
{
    if (!initPopup(file, Dismissal::NoBackKey)) {
        return false;
    }
    onClick(layout, "X", [this] { close(); });
    fadeInCloser(kCloserFadeSeconds);
    onBackKey(this, [this] { dismiss(); });

    Node* points = setText(layout, "yourRank",
                           Utils::formatNumber(saturateToInt(PlayerInfo::instance->getWcRank() * kPointsPerRank)));
    // Both labels move left by 13% of the width of the number, so 26 points for a text 200 wide.
    // The width is known only once the text has been set.
    for (Node* label : {points, findNode(layout, "yourRankLabel")}) {
        label->setPositionX(label->getPositionX() - kRankShiftPerWidth * points->getContentSize().width);
    }
    populateLeagueItems();
    return true;
}

void LeagueOverviewPopup::populateLeagueItems()
{
    Node* container = findNode(layout, "leagueItems");
    const std::vector<const LeagueDefinition*> majors = listMajorLeagues();
    const auto count = static_cast<float>(majors.size());
    unsigned vehiclePosition = 0;
    for (int i = 0; i < std::ssize(majors); ++i) {
        // Five majors get heights of 270, 284, 298, 312 and 326. Without majors the loop doesn't
        // run, so the count is never a zero divisor.
        Node* column = createColumn(*majors[i], kFirstColumnHeight + i / count * kColumnRise);
        // Centres the columns on the container: five of them stand at -230, -115, 0, 115 and 230.
        column->setPosition((i - (count - 1) / 2) * kColumnStep, 0);
        vehiclePosition = addVehicles(column, *majors[i], vehiclePosition);
        container->addChild(column);
    }
}

Node* LeagueOverviewPopup::createColumn(const LeagueDefinition& major, float height)
{
    // Leagues are compared by address, so the argument must be the object that GameData holds and
    // not a copy.
    const bool isOwn = GameData::getInstance()->getMajorLeagueByRank(playerRank()) == &major;
    Node* column = createLayoutWidget("LeagueOverviewItem.csb");
    column->setScale(kColumnScale);
    setText(column, "leagueTitle", major.getLocalizedMajorTitle());
    setText(column, "rankLimit",
            Utils::makeString("%s+", Utils::formatNumber(long{major.minRank} * kPointsPerRank).c_str()));
    setPicture(column, "leagueIcon", major.majorIcon)->setPositionY(height);
    setShown(column, "leagueIconGlow", isOwn)->setPositionY(height);
    setShown(column, "leagueNumbersRoot", isOwn && major.majorLeagueLevel != kMajorLevelWithoutDivisions);

    Widget* pillar = findNode<Widget>(column, "bg");
    pillar->setContentSize({kColumnWidth, height});
    if (isOwn) {
        pillar->setBackgroundColor(kOwnColumnColor);
        // The division is only meaningful here, in the player's own major league, because the
        // search starts from the league given.
        setShown(column, Utils::makeShortString("div%d", findPlayerDivision(&major)), true)->setColor(kWhite);
    }
    return column;
}

unsigned LeagueOverviewPopup::addVehicles(Node* column, const LeagueDefinition& major, unsigned position)
{
    for (int n = 0;; ++n, ++position) {
        const VehicleDefinition* vehicle = VehicleManager::getInstance()->getDefinition(position);
        // Ends at the last vehicle or at the first one of another major league. This relies on
        // vehicles being ordered by unlock rank: the position stays on that vehicle until a column
        // claims it.
        if (!vehicle ||
            GameData::getInstance()->getMajorLeagueByRank(saturateToInt(vehicle->vehicleUnlockRank)) != &major) {
            return position;
        }
        log("MAJOR %d vehicle %s", major.majorLeagueLevel, vehicle->id.c_str());
        Node* icon = createImage(vehicle->vehicleIcon, kVehicleSize);
        icon->setPositionY(kFirstVehicleY + kVehicleStep * n);
        // Icons are 57 high but only 45 apart, so they can overlap; the falling z-order puts each
        // one behind the one below it.
        column->addChild(icon, kFirstVehicleZ - n);
    }
}
