#pragma once

// What the screens of a race have in common.

#include "core/screens/Screen.h"

class DriverCustomization;
class RaceInfo;
enum class GameMode;

constexpr engine::Color3 kPlayerColor{235, 170, 8};

// Places the node's middle on the point.
void centreOn(engine::Node* node, engine::Vec2 point);
// One turn in that many seconds, for ever.
void spin(engine::Node* node, float secondsPerTurn);

// The default flag stands in for an unknown one.
void setupFlagTexture(engine::Widget* imageView, const std::string& flagId);
// Dresses a portrait's head, hat and body.
void setDriverPicture(engine::Node* portrait, const DriverCustomization& driver);
std::string nameOrYou(const std::string& name);
// With milliseconds. Dashes for a time that is not above 0.
std::string formatRaceTime(float seconds);

// A list item of that height that holds the layout, which slides in.
engine::Widget* createListRow(const std::string& layoutFile, float height);

// Who a row is about.
struct RowDriver {
    std::string name;
    std::string flag;
    float wcRank = 0;
    bool isPlayer = false;
};
// Fills the row's "leagueIcon", "flag" and "name", and its "pos" for a position above 0. The player's texts are gold.
void showDriver(engine::Node* row, const RowDriver& driver, int position);
// A row of "race_participant.csb"; the points may be empty.
engine::Widget* createParticipantRow(const RowDriver& driver, int position, const std::string& points, float height);

// The mode's icon and titles, and for a cup race the cup's name and the number of this race.
void showRaceHeading(engine::Node* layout, const RaceInfo& race, GameMode shownMode, int raceNumber);
