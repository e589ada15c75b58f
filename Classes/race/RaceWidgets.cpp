/*
 * Loads and fills the layouts that race screens share, finding their parts by node name. For a
 * list, createListRow loads a row and starts its entrance, showDriver fills in who it is about,
 * and createParticipantRow does both and adds the points. The heading and the portrait are filled
 * in place, in layouts that the caller has already loaded.
 */
#include "race/RaceWidgets.h"

#include "content/levels/LevelDefinition.h"
#include "content/tuning/LeagueDefinition.h"
#include "core/Utils.h"
#include "core/screens/Screen.h"
#include "engine/actions/Actions.h"
#include "engine/layout/LayoutRule.h"
#include "engine/protobuf/DriverCustomization.pb.h"
#include "progress/RaceEventManager.h"
#include "race/RaceInfo.h"
#include "vehicles/customization/CustomizationManager.h"

using namespace engine;

namespace {

constexpr Vec2 kHatOffset{3, 7};
constexpr float kHatPointsPerMetre = 118;

struct ModeHeading {
    GameMode mode;
    const char* icon;
    const char* name;
};
constexpr ModeHeading kModeHeadings[] = {
    {GameMode::Distance, "distance", "DISTANCE"},
    {GameMode::TimeTrial, "timetrial", "TIME TRIAL"},
    {GameMode::Challenge, "vs", "CHALLENGE"},
};

// A heading without a title gives its one line the middle of the bar, between the places of the two lines.
void centreLoneSubtitle(Node* layout, bool titled)
{
    Node* subtitle = findNode(layout, "subTitle");
    const auto* subtitleRule = subtitle->getComponent<LayoutRule>();
    const auto* titleRule = findNode(layout, "themeTitle")->getComponent<LayoutRule>();
    // Rest positions are read, not the node's current one, which this function itself moves, so a
    // second call does not drift. With rests at 20 and 60, a lone subtitle sits at 40.
    const float own = subtitleRule->getRestPosition().y;
    subtitle->setPositionY(titled ? own : (own + titleRule->getRestPosition().y) / 2);
}

} // namespace

void centreOn(Node* node, Vec2 point)
{
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(point);
}

void spin(Node* node, float secondsPerTurn)
{
    node->runAction(act::forever(act::rotateBy(secondsPerTurn, 360)));
}

void setupFlagTexture(Widget* imageView, const std::string& flagId)
{
    imageView->setImage(flagFrame(flagId));
}

void setDriverPicture(Node* portrait, const DriverCustomization& driver)
{
    CustomizationManager& catalogue = *CustomizationManager::getInstance();
    // An unknown head or body leaves that part of the portrait as it was.
    if (const DriverHead* head = catalogue.findHead(driver.head()))
        head->applyTo(portrait);
    if (const DriverBody* body = catalogue.findBody(driver.body()))
        body->applyTo(portrait);

    Node* headIcon = findNode(portrait, "headIcon");
    // The old hat goes first, even when the new driver has none; otherwise a portrait that is
    // dressed again would keep it or pile up hats. The name "hat" given below is what finds it the
    // next time.
    headIcon->removeChild(headIcon->getChildByName("hat"));
    const DriverHat* hat = catalogue.findHat(driver.hat());
    if (Node* hatNode = hat ? hat->getNode() : nullptr) {
        hatNode->setName("hat");
        hatNode->setPosition(headIcon->getContentSize().center() + kHatOffset);
        hatNode->setScale(kHatPointsPerMetre);
        headIcon->addChild(hatNode);
    }
}

std::string nameOrYou(const std::string& name)
{
    return name.empty() ? localized("You") : name;
}

std::string formatRaceTime(float seconds)
{
    return seconds > 0 ? Utils::formatTime(seconds, true, false) : "--.---";
}

Widget* createListRow(const std::string& layoutFile, float height)
{
    Widget* row = Widget::create();
    Node* layout = addSizedLayout(row, layoutFile);
    // The width is the row's own, but the height is the caller's. It must be set before the layout
    // is centred, as the middle is taken from the new size.
    row->setContentSize({row->getContentSize().width, height});
    centreOn(layout, row->getContentSize().center());
    playTimeline(layout, layoutFile, "insert");
    return row;
}

void showDriver(Node* row, const RowDriver& driver, int position)
{
    setPicture(row, "leagueIcon", leagueIcon(driver.wcRank));
    setupFlagTexture(findNode<Widget>(row, "flag"), driver.flag);
    setText(row, "name", driver.isPlayer ? nameOrYou(driver.name) : driver.name);
    if (position > 0)
        setText(row, "pos", Utils::makeString("%d.", position));
    if (!driver.isPlayer)
        return;
    // Rows differ in which of these labels they have; a missing one is passed over.
    for (const char* name : {"pos", "name", "result", "cupPoints", "totalPoints"}) {
        if (auto* label = Utils::findChildByName<Label>(row, name))
            label->setTextColor(withAlpha(kPlayerColor));
    }
}

Widget* createParticipantRow(const RowDriver& driver, int position, const std::string& points, float height)
{
    Widget* row = createListRow("race_participant.csb", height);
    showDriver(row, driver, position);
    setText(row, "totalPoints", points);
    return row;
}

void showRaceHeading(Node* layout, const RaceInfo& race, GameMode shownMode, int raceNumber)
{
    const std::string levelTitle = race.getLevelDefinition()->getLocalizedTitle();
    // A mode outside the table has no name to show: its icon is "WC" and the level's title moves
    // down to the subtitle. A cup then puts its own name above, so race 2 of 4 shows the cup, the
    // level and 2/4.
    const auto heading = std::ranges::find(kModeHeadings, shownMode, &ModeHeading::mode);
    const bool named = heading != std::end(kModeHeadings);
    setPicture(layout, "gameModeIndicator",
               Utils::makeString("ui/panelkit/elements/racemode_%s.png", named ? heading->icon : "WC"));
    setText(layout, "themeTitle", named ? levelTitle : "");
    setText(layout, "subTitle", named ? localized(heading->name) : levelTitle);

    const RaceEventDefinition* cup = race.getCupDefinition();
    setShown(layout, "cupRoot", cup != nullptr);
    if (cup) {
        setText(layout, "themeTitle", cup->getLocalizedName());
        setText(layout, "raceIndex", Utils::makeString("%d/%d", raceNumber, race.getCupLength()));
    }
    centreLoneSubtitle(layout, named || cup);
}
