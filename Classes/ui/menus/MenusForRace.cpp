/*
 * Gives the race a table of functions that open the menus' screens. Each screen is built when its
 * entry is called and not when the table is filled, so filling it costs little, but it must happen
 * before the race uses an entry.
 */
#include "ui/menus/MenusForRace.h"

#include "core/scenes/TransitionManager.h"
#include "progress/PlayerInfo.h"
#include "race/RaceMenus.h"
#include "ui/competition/leaderboards/LeaderboardStandingsSummary.h"
#include "ui/competition/leagues/LeagueUnlockedPopup.h"
#include "ui/menus/MainMenuSelectLevel.h"
#include "ui/menus/account/ConnectingPopup.h"
#include "ui/menus/garage/GarageScene.h"
#include "ui/menus/profile/PlayerProfileScreen.h"
#include "ui/menus/rewards/DailyRewardPopup.h"
#include "ui/menus/shop/NotEnoughGemsPopup.h"

using namespace engine;

void fillRaceMenus()
{
    RaceMenus& menus = raceMenus();
    menus.mainMenu = [] { return MainMenuSelectLevel::create(); };
    menus.connecting = [] { return ConnectingPopup::create(); };
    menus.notEnoughGems = [](std::function<void()> toShop) {
        return NotEnoughGemsPopup::create([toShop = std::move(toShop)](bool getGems) {
            if (!getGems)
                return;
            // Set before toShop runs, so that a main menu entered through it reads this page in
            // onEnter and opens on the shop.
            PlayerInfo::instance->selectedGameMode = MainMenuSelectLevel::kShopPage;
            toShop();
        });
    };
    menus.welcomeProfile = [] { return PlayerProfileScreen::create(false); };
    menus.tutorialReward = [] { return DailyRewardPopup::create(DailyRewardPopup::RewardType::Tutorial); };
    menus.cupReward = [] { return DailyRewardPopup::create(DailyRewardPopup::RewardType::CupReward); };
    menus.leagueUnlocked = [] { return LeagueUnlockedPopup::create(); };
    menus.standingsSummary = [](Node* host, LevelDefinition* level) -> std::function<void()> {
        // The returned function may outlive the summary, so it holds it weakly and does nothing
        // once it is gone.
        Weak<LeaderboardStandingsSummary> summary(LeaderboardStandingsSummary::create(host, level));
        return [summary] {
            if (summary)
                summary->refreshStats();
        };
    };
    menus.vehiclesReloaded = [] {
        // The cast yields null when there is no such scene or it has another type, and then there
        // is nothing to forget.
        if (auto* garage = dynamic_cast<GarageScene*>(TransitionManager::getInstance()->getCachedScene("garage")))
            garage->forgetVehicles();
    };
}
