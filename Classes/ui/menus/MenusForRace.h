#pragma once

// Fills in the race's menus (race/RaceMenus.h) with the screens of ui/. The application calls it at launch.
void fillRaceMenus();
