#pragma once

#include <functional>
#include <map>
#include <string>

class GameSession;

// Each is called on the main menu, makes up what sample data its screen needs, and shows it.
using Screens = std::map<std::string, std::function<void(GameSession& game)>>;

void addSystemScreens(Screens& screens);
void addRaceScreens(Screens& screens);
void addMenuScreens(Screens& screens);
void addPopupScreens(Screens& screens);
void addCompetitionScreens(Screens& screens);

const Screens& allScreens();
// Goes to a fresh main menu first, and gives the screen a second to settle. Throws std::runtime_error.
void openScreen(GameSession& game, const std::string& name);
