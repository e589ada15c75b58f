/*
 * Registers the popups by name from one table of factories. The loop at the end wraps each factory
 * in a function that calls it when the screen is opened and adds the node to whatever scene is
 * running then. Popups that need sample data, a position or a call to show have a create function
 * of their own, which does this before the node joins the scene.
 */
#include "content/levels/UnlockablesManager.h"
#include "core/LocalizationManager.h"
#include "engine/Display.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/SceneStack.h"
#include "progress/PlayerInfo.h"
#include "tools/drive/GameSession.h"
#include "tools/drive/screens/Screens.h"
#include "ui/menus/account/CloudStatusConflictPopup.h"
#include "ui/menus/account/ConnectAccountWidget.h"
#include "ui/menus/account/ConnectToTeskAccountPopup.h"
#include "ui/menus/account/ConnectingPopup.h"
#include "ui/menus/feedback/BetaOverlay.h"
#include "ui/menus/feedback/FeedbackPopup.h"
#include "ui/menus/feedback/RatePopup.h"
#include "ui/menus/popups/CommercialBreakLayer.h"
#include "ui/menus/popups/DailyMissionsPopup.h"
#include "ui/menus/popups/GenericPopup.h"
#include "ui/menus/popups/ItemLockedPopup.h"
#include "ui/menus/popups/NoVideosPopup.h"
#include "ui/menus/popups/QuitGamePopup.h"
#include "ui/menus/profile/FlagSelection.h"
#include "ui/menus/profile/PlayerProfileScreen.h"
#include "ui/menus/rewards/DailyRewardPopup.h"
#include "ui/menus/settings/CreditsPopup.h"
#include "ui/menus/settings/LanguageSelection.h"
#include "ui/menus/settings/SettingsPopup.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

// The order under which the loop adds every popup of the table to the scene.
constexpr int kAboveTheMenu = 101;

// Sets the player's own status against a copy that differs in name, rank and coins alone.
Node* createConflict()
{
    const auto& local = PlayerInfo::instance->getGameStatus();
    // A real copy, not a second pointer: the setters below would otherwise change the player's own
    // status.
    const auto cloud = std::make_shared<GameStatus>(*local);
    cloud->set_playername("Wilhelmina Dustdevil");
    cloud->set_wcrank(23.4f);
    // Relative to the local coins, so the two sides differ by the same amount whatever the player
    // holds: 500 here gives 1,235,067 in the cloud.
    cloud->set_coins(local->coins() + 1'234'567);
    return CloudStatusConflictPopup::create(local, cloud, {});
}

Node* createItemLocked()
{
    UnlockRequirements requirements;
    // Each pass makes a JSON object such as {"missionId": "amber_distance_mission",
    // "requiredLevel": 1} and builds one criterion from it.
    for (const char* mission : {"amber_distance_mission", "no_such_mission", "frost_distance_mission"})
        requirements.criterias.emplace_back(nlohmann::json{{"missionId", mission}, {"requiredLevel", 1}});
    // The pointer is to a local, so it is valid only during this call.
    return ItemLockedPopup::create(&requirements);
}

Node* createAccountWidget()
{
    Node* widget = ConnectAccountWidget::create();
    // The loop adds nodes as they come and places none of them, so the widget is centred here.
    widget->setPosition(visibleSize().center());
    return widget;
}

Node* createCommercialBreak()
{
    CommercialBreakLayer* card = CommercialBreakLayer::create();
    // Runs before the card is added to the scene. The callback has nothing to do.
    card->show([] {});
    return card;
}

} // namespace

void addPopupScreens(Screens& screens)
{
    using Chest = DailyRewardPopup::RewardType;
    using Account = ConnectToTeskAccountPopup::AccountType;
    // Factories that need no argument are named directly, the others sit in a lambda that fixes
    // their arguments. The common std::function type lets them return different popup classes, as
    // long as these convert to Node*.
    const std::pair<const char*, std::function<Node*()>> popups[] = {
        {"chest-cup", [] { return DailyRewardPopup::create(Chest::CupReward); }},
        {"chest-tutorial", [] { return DailyRewardPopup::create(Chest::Tutorial); }},
        {"chest-toolbox", [] { return DailyRewardPopup::create(Chest::DailyToolbox); }},
        {"chest-free", [] { return DailyRewardPopup::create(Chest::FreeReward); }},
        {"profile", [] { return PlayerProfileScreen::create(true); }},
        {"first-naming", [] { return PlayerProfileScreen::create(false); }},
        {"flags", FlagSelection::create},
        {"settings", SettingsPopup::create},
        {"credits", CreditsPopup::create},
        {"languages", LanguageSelection::create},
        {"cloud-conflict", createConflict},
        {"connecting", ConnectingPopup::create},
        {"connect-email", [] { return ConnectToTeskAccountPopup::create(Account::Email); }},
        {"connect-google", [] { return ConnectToTeskAccountPopup::create(Account::Google); }},
        {"account-buttons", createAccountWidget},
        {"message",
         [] {
             return GenericPopup::createOk("SAVE DAMAGED",
                                           "Your career could not be read, so the last good copy has been loaded.");
         }},
        {"question", [] { return GenericPopup::createYesNo("DISMISS?", "The challenge will be gone for good.", {}); }},
        {"no-videos", [] { return NoVideosPopup::create(localized("FREE UPGRADE")); }},
        {"quit", QuitGamePopup::create},
        {"commercial-break", createCommercialBreak},
        {"daily-missions", DailyMissionsPopup::create},
        {"item-locked", createItemLocked},
        {"rate", RatePopup::create},
        {"feedback", [] { return FeedbackPopup::create(nullptr); }},
        {"beta-overlay", [] { return BetaOverlay::create(nullptr); }},
    };
    // The table is gone when this function returns, so each lambda takes its own copy of the
    // factory instead of a reference to `popup`. A name that is already in the map gets the new
    // function in place of the old.
    for (const auto& popup : popups)
        screens[popup.first] = [create = popup.second](GameSession&) {
            scenes().getRunningScene()->addChild(create(), kAboveTheMenu);
        };
}
