#pragma once

#include "engine/scene/Scene.h"

#include <functional>

class LevelDefinition;

// The menus' screens that a race opens. The race knows them only by these; the menus fill them in when the application
// launches (fillRaceMenus of ui/menus/MenusForRace.h).
struct RaceMenus {
    // For a race that has no menu below it to go back to.
    std::function<engine::Scene*()> mainMenu;
    // Shown while the connection to the game server is restored.
    std::function<engine::Node*()> connecting;
    // Offers gems for a challenge that the player cannot pay; toShop runs when the player goes to buy them, once the
    // shop is chosen as the menus' next page.
    std::function<engine::Node*(std::function<void()> toShop)> notEnoughGems;
    // What greets a new player at the first race: their profile, in its short form, then the tutorial's reward.
    std::function<engine::Node*()> welcomeProfile;
    std::function<engine::Node*()> tutorialReward;
    // The cards after a cup.
    std::function<engine::Node*()> cupReward;
    std::function<engine::Node*()> leagueUnlocked;
    // The player's places on the level, which open its leaderboard, in a "standings-summary" piece; a null level is the
    // world cup's points. It gives what asks for fresh standings.
    std::function<std::function<void()>(engine::Node* host, LevelDefinition* level)> standingsSummary;
    // The race has read the vehicles' definitions again: the garage lets go of those it showed.
    std::function<void()> vehiclesReloaded;
};

RaceMenus& raceMenus();
