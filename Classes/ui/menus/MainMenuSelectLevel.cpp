/*
 * Keeps a carousel of pages, a row of tab buttons, the stored page and the tab statistics in step.
 * A tab press, a page's request or entering the scene scrolls the carousel through selectEvent.
 * When the carousel reports its selection, selectMode repaints the buttons and stores the page,
 * and logTabChanged records the time spent on the one before. init builds the carousel first, then
 * the tabs and the pages, because an item's position in the carousel is its page number.
 */
#include "ui/menus/MainMenuSelectLevel.h"

#include "content/levels/WorldManager.h"
#include "core/Utils.h"
#include "core/scenes/TransitionManager.h"
#include "core/widgets/CustomButton.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "online/ShareManager.h"
#include "online/SyncManager.h"
#include "platform/AdManager.h"
#include "platform/Lumentrack.h"
#include "platform/NotificationManager.h"
#include "platform/PlatformTools.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "progress/RewardManager.h"
#include "race/RaceInfo.h"
#include "ui/competition/cups/CupsTab.h"
#include "ui/competition/cups/RaceEventDelegate.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/popups/GenericPopup.h"
#include "ui/menus/profile/PlayerProfileScreen.h"
#include "ui/menus/profile/ProfanityFilter.h"
#include "ui/menus/shop/ShopTab.h"
#include "ui/menus/worlds/DistanceTab.h"

using namespace engine;

namespace {

struct Tab {
    const char* button;
    NotificationCategory badges;
};
// A tab's position here is the page that its button opens, so the order must be that of
// ContentFilter.
constexpr Tab kTabs[] = {
    {"modeDistance", NotificationCategory::DistanceTab},
    {"modeEvents", NotificationCategory::EventsTab},
    {"shop", NotificationCategory::ShopTab},
};
// Indexed by page number, then by kBackgroundTab (3) and kNoTab (4), so the first three names keep
// the order of the pages.
constexpr const char* kTabNames[] = {"distance", "events", "shop", "background", "none"};

constexpr int kDistancePage = 0;
constexpr int kEventsPage = 1;
constexpr int kWelcomeZOrder = 15;
constexpr float kWelcomeToastSeconds = 3;

} // namespace

bool MainMenuSelectLevel::init()
{
    setName("main_menu");
    root = addFullScreenLayout(this, "level_selection_no_social.csb");
    if (!root || !MainMenu::init())
        return false;
    setUpCarousel();
    setUpTabs();
    // The calls run from left to right, which makes the worlds item 0, the cups item 1 and the
    // shop item 2. The first page that cannot be made stops the rest and fails the scene.
    if (!populateWorldList() || !populateEventList() || !populateShopView())
        return false;
    scheduleUpdate();
    onBackKey(this, [this] { onBackPressed(); });
    return true;
}

void MainMenuSelectLevel::setUpCarousel()
{
    carousel = createPager(root, "map");
    carousel->selectionChanged.addHandler([this](int page) {
        // Leaving the distance page drops the highlight that a cup's levelRequested has put on a
        // level there.
        if (page != kDistancePage)
            distanceTab->highlightItem(nullptr);
        selectMode(static_cast<ContentFilter>(page));
    });
    carousel->selectionChanged.addHandler([this](int page) { logTabChanged(page); });
}

void MainMenuSelectLevel::setUpTabs()
{
    for (const Tab& tab : kTabs) {
        // The size before the push is the index of the button about to be added: 0 for the first,
        // 1 for the second. The handler keeps its own copy.
        const int page = static_cast<int>(tabButtons.size());
        tabButtons.push_back(onClickWithSound(root, tab.button, "", [=, this] { selectEvent(page); }));
        addBadge(tabButtons.back(), tab.badges);
    }
}

bool MainMenuSelectLevel::populateWorldList()
{
    distanceTab = DistanceTab::create(this);
    if (!distanceTab)
        return false;
    distanceTab->pageRequested.addHandler([this](int page) { showPageSoon(page); });
    carousel->addItem(distanceTab);
    return true;
}

bool MainMenuSelectLevel::populateEventList()
{
    eventDelegates.clear();
    CupsTab* cups = CupsTab::create(this);
    if (!cups)
        return false;
    cups->levelRequested.addHandler([this](LevelDefinition* level) {
        // Going to page 0 does not undo the highlight set next, since the handler in setUpCarousel
        // clears it for the other pages only.
        selectEvent(kDistancePage);
        distanceTab->highlightItem(level);
    });
    cups->pageRequested.addHandler([this](int page) { showPageSoon(page); });
    carousel->addItem(cups);
    return true;
}

bool MainMenuSelectLevel::populateShopView()
{
    ShopTab* shop = ShopTab::create();
    if (!shop)
        return false;
    carousel->addItem(shop);
    // The shop is the last page, so the carousel is laid out here, once, with all its items in
    // place.
    carousel->layout();
    return true;
}

// The end of the touch that asked for the page would snap the carousel back.
void MainMenuSelectLevel::showPageSoon(int page)
{
    scheduleOnce("showMe", 0, [=, this] { selectEvent(page); });
}

void MainMenuSelectLevel::selectEvent(int page)
{
    carousel->scrollToItem(page, true);
}

void MainMenuSelectLevel::selectMode(ContentFilter page)
{
    const int index = static_cast<int>(page);
    for (Button* button : tabButtons) {
        // at() throws for an index that has no button, so the page must be one of ContentFilter's
        // values.
        const bool active = button == tabButtons.at(index);
        button->setNormalImage(active ? "ui/panelkit/elements/tab-active.png"
                                      : "ui/panelkit/elements/tab-inactive.png");
        setShown(button, "icon", active);
        setShown(button, "iconBw", !active);
    }
    // The page is kept in three places: selectedMode decides what startEvent opens, the setting
    // stores it, and PlayerInfo hands it to onEnter when the menu is entered again.
    selectedMode = page;
    settings().setInt("selected_game_mode", index);
    settings().flush();
    PlayerInfo::instance->selectedGameMode = index;
}

// The index counts world definitions on the distance page and eventDelegates on the events page,
// and at() throws when it is out of range. A world that is not owned, a locked cup and the shop
// page open nothing.
void MainMenuSelectLevel::startEvent(int index)
{
    if (selectedMode == ContentFilter::Distance) {
        const WorldDefinition* world = WorldManager::getInstance()->getDefinitions().pointers().at(index);
        if (PlayerInfo::instance->isOwnedWorld(world->id))
            openGarageFor(RaceInfo::createSinglePlayerDistanceRace(world, world->getDistanceLevel()));
    } else if (selectedMode == ContentFilter::Events && !eventDelegates.at(index)->isEventLocked()) {
        // Only the id is filled in; the race receives this message together with what
        // enterRaceEvent returns for the same id.
        auto cup = std::make_shared<Cup>();
        cup->set_cupid(eventDelegates[index]->getEventId());
        openGarageFor(RaceInfo::createEventRace(RaceEventManager::getInstance()->enterRaceEvent(cup->cupid()), cup));
    }
}

// Starts one action for each locked row that can be unlocked now; rows that are open or not yet
// due are passed over.
void MainMenuSelectLevel::updateEventUnlocks()
{
    const auto completed = [] { TransitionManager::getInstance()->actionCompleted(); };
    for (RaceEventDelegate* row : eventDelegates) {
        if (!row->isEventLocked() || !row->canBeUnlocked())
            continue;
        // The menu and the row are held weakly because either may be gone when the action runs.
        // Every path has to reach completed: directly if one is gone, otherwise through unlock,
        // which receives it as its callback.
        TransitionManager::getInstance()->startAction([menu = Weak(this), row = Weak(row), completed] {
            if (!menu || !row)
                return completed();
            menu->selectEvent(kEventsPage);
            row->unlock(true, completed);
        });
    }
}

// Drops the newest entry without running it, for a popup that is closing by itself. With nothing
// on the stack it does nothing.
void MainMenuSelectLevel::popCloseable()
{
    if (!closeables.empty())
        closeables.pop_back();
}

void MainMenuSelectLevel::onBackPressed()
{
    if (closeables.empty()) {
        addChild(GenericPopup::createYesNo(localized("QUIT GAME?"), localized("ARE YOU SURE?"), quitGame));
        return;
    }
    // The function is moved out and its entry removed before the call, because closing may change
    // closeables and would otherwise destroy the function while it runs.
    const auto close = std::move(closeables.back());
    closeables.pop_back();
    close();
}

void MainMenuSelectLevel::logTabChanged(int tab)
{
    // The carousel has no selection before its first frame.
    tab = tab < 0 ? kNoTab : tab;
    // The timer restarts with each report, so the seconds belong to previousTab. Entering on the
    // shop and then leaving the scene logs "shop" after "none", then "none" after "shop" with the
    // time spent in the shop.
    const int seconds = tabTimer.restart();
    Lumentrack::getInstance()
        ->logEvent("tab_changed")
        ->set("tab", kTabNames[tab])
        .set("previous_tab", kTabNames[previousTab])
        .set("previous_duration", seconds);
    log("Switching tab from %s to %s; stayed for %d seconds", kTabNames[previousTab], kTabNames[tab], seconds);
    previousTab = tab;
}

// The background counts as a tab of its own, so the time away is not added to the page that was
// showing.
void MainMenuSelectLevel::onBackground()
{
    logTabChanged(kBackgroundTab);
}

void MainMenuSelectLevel::onForeground()
{
    logTabChanged(carousel->getSelectedItem());
}

void MainMenuSelectLevel::onEnter()
{
    MainMenu::onEnter();
    // A stored number outside the pages goes to the nearest one: 7 opens the shop and -1 the
    // distance page.
    const int page = std::clamp(PlayerInfo::instance->selectedGameMode, kDistancePage, kShopPage);
    logTabChanged(page);
    selectEvent(page);
    showAds();
}

void MainMenuSelectLevel::onEnterTransitionFinished()
{
    MainMenu::onEnterTransitionFinished();
    welcomeBack();
    RewardManager::getInstance()->refresh();
    AdManager::getInstance()->loadInterstitial();
    // exchange sets the flag and returns its old value, so these two checks run on the first
    // arrival only, however often the menu is entered later.
    if (!std::exchange(PlayerInfo::instance->startChecksDone, true)) {
        checkPlayerName();
        reportDamagedSave();
    }
    // Scheduled, not called here, because a link may open a race above this scene and this
    // callback should have returned by then.
    scheduleOnce("appLink", 0, [] { ShareManager::getInstance()->handlePendingLink(); });
}

void MainMenuSelectLevel::onExit()
{
    MainMenu::onExit();
    // Ends the timing of the page that was showing; the time until the next onEnter then counts
    // for "none".
    logTabChanged(kNoTab);
    hideAds();
}

void MainMenuSelectLevel::update(float dt)
{
    MainMenu::update(dt);
    // The carousel is an object of this class and not a child node, so it moves only if it is
    // updated from here.
    carousel->update(dt);
}

void MainMenuSelectLevel::welcomeBack()
{
    // Both conditions matter: a cloud save must have been applied, and the greeting must not have
    // been given before. The setting is written before the popup is added, so the greeting is not
    // repeated at a later start.
    if (!SyncManager::getInstance()->cloudApplied || settings().getBool("welcomeNewPlayerDone"))
        return;
    settings().setBool("welcomeNewPlayerDone", true);
    settings().flush();
    addChild(PlayerProfileScreen::create(true), kWelcomeZOrder);
    NotificationManager::getInstance()->showNotification(
        "Welcome back, ", Utils::makeShortString("%s!", PlayerInfo::instance->getPlayerName().c_str()), "",
        kWelcomeToastSeconds);
}

void MainMenuSelectLevel::checkPlayerName()
{
    ProfanityFilter& filter = *ProfanityFilter::getInstance();
    if (filter.isAllowed(PlayerInfo::instance->getPlayerName()))
        return;
    playSound("invalid-name");
    // getCensored takes no name, so it depends on the isAllowed call above and must follow it. The
    // profile opens afterwards and so finds the replaced name.
    PlayerInfo::instance->setPlayerName(filter.getCensored());
    addChild(PlayerProfileScreen::create(true));
}

void MainMenuSelectLevel::reportDamagedSave()
{
    const PlayerInfo::LoadState state = PlayerInfo::instance->loadState;
    if (state == PlayerInfo::LoadState::Normal)
        return;
    std::string text = localized("Your savegame was corrupted!");
    // Any other state than these two gets the first sentence alone, so that no restored backup is
    // promised.
    if (state == PlayerInfo::LoadState::RestoredFromBackup)
        text += localized(" A backup has been restored, but you may have lost recent changes.");
    addChild(GenericPopup::createOk(localized("SAVEGAME CORRUPTED!"), text));
}
