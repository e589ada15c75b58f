/*
 * Builds the children of a leaderboard line once, in the constructor, and lets fill() replace all
 * of their content. As rows are reused for other entries, fill() has to set everything that can
 * differ between two entries, colours and stripe included.
 */
#include "ui/competition/leaderboards/LeaderboardRow.h"

#include "content/tuning/LeagueDefinition.h"
#include "engine/protobuf/MessageTypes.h"
#include "ui/competition/CompetitionParts.h"
#include "ui/menus/MenuParts.h"

using namespace engine;

namespace {

const std::string kFont = "ui/panelkit/Font/AgencyFB-SuperBold.ttf";
constexpr float kRowScale = 0.8f;
constexpr float kOutlineWidth = 3;
constexpr float kFlagTiltDegrees = -15;
constexpr Color4 kOddColor{182, 194, 197};
constexpr Color4 kEvenColor{148, 157, 169};
constexpr Color4 kPlayerColor{235, 170, 8};

} // namespace

LeaderboardRow::LeaderboardRow()
{
    // The children are placed by fixed x from the row's left edge, so the width may stay 0. The
    // scale draws the 50 units of height as 40, while setIndex still spaces rows by 50.
    setContentSize({0, kHeight});
    setScale(kRowScale);
    // Anchored at its left edge, the stripe runs from 0 to 870; the other images are centred on
    // their position.
    stripe = addImage("bg_light", "ui/panelkit/elements/leaderboard-popup-bg-light.png", {0, 25}, {870, 58}, 0);
    rank = addText("pos", 35, {30, 25}, 120, TextAlign::Left);
    addImage("flagBase", "ui/panelkit/elements/flagbase.png", {178, 27}, {49, 40});
    flag = addImage("flag", kDefaultFlag, {178, 28}, {36, 24});
    flag->setRotation(kFlagTiltDegrees);
    player = addText("name", 35, {208, 25}, 210, TextAlign::Left);
    vehicle = addText("vehicle", 30, {684, 21}, 200, TextAlign::Right);
    result = addText("result", 35, {820, 25}, 128, TextAlign::Right);
    league = addImage("leagueIcon", "ui/panelkit/elements/bronze1.png", {448, 27}, {54, 48});
}

Widget* LeaderboardRow::addImage(const char* childName, const std::string& image, Vec2 at, Size size, float anchorX)
{
    Widget* picture = createImage(image, size);
    picture->setName(childName);
    picture->setAnchorPoint({anchorX, 0.5f});
    picture->setPosition(at);
    addChild(picture);
    return picture;
}

Label* LeaderboardRow::addText(const char* childName, float points, Vec2 at, float width, TextAlign align)
{
    Label* label = make<Label>();
    label->setName(childName);
    label->setFont(kFont, points);
    label->setOutline(withAlpha(kBlack), kOutlineWidth);
    label->setAlignment(align);
    label->setBox({width, kHeight});
    label->setShrinkToFit(true);
    // The position is the edge that the text is aligned to: the result's box ends at 820 and
    // begins at 692, just right of the vehicle's, which ends at 684.
    label->setAnchorPoint({align == TextAlign::Left ? 0 : 1, 0.5f});
    label->setPosition(at);
    addChild(label);
    return label;
}

void LeaderboardRow::fill(const Content& content)
{
    // Taken from the rank and not from the row, so an entry keeps its stripe while the list
    // scrolls. Comparing with 0 also holds for negative numbers, where the remainder is -1.
    const bool odd = content.rank % 2 != 0;
    stripe->setVisible(odd);
    rank->setText(std::to_string(content.rank) + ".");
    player->setText(content.name);
    vehicle->setText(content.vehicle);
    result->setText(content.result);
    for (Label* label : {rank, player, vehicle, result}) {
        label->setTextColor(content.isPlayer ? kPlayerColor : odd ? kOddColor : kEvenColor);
    }
    flag->setImage(flagFrame(content.flag));
    league->setImage(leagueIcon(content.leagueRank));
}
