/*
 * Shows the board of a level, or of world cup points when the level is null, as a popup with three
 * tabs. Choosing a tab sets the filter, resets the scroll state and asks the LeaderboardManager
 * for data. Answers come back through onCacheUpdated: the first usable one moves the view to the
 * player's entry, and each one refills the active rows. The board key and filter together tell
 * whether an answer belongs to what is shown.
 */
#include "ui/competition/leaderboards/TrackLeaderboard.h"

#include "content/levels/LevelDefinition.h"
#include "content/levels/LevelManager.h"
#include "core/Utils.h"
#include "engine/Display.h"
#include "engine/protobuf/MessageTypes.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "online/GameServer.h"
#include "online/KRAccountManager.h"
#include "progress/LeaderboardManager.h"
#include "progress/PlayerInfo.h"
#include "race/ReplayManager.h"
#include "ui/competition/CompetitionParts.h"
#include "ui/competition/leaderboards/LeaderboardRow.h"
#include "ui/menus/MenuParts.h"

using namespace engine;

namespace {

constexpr Color3 kOtherTabTint{155, 155, 155};

// Tabs count from 0 in the code but from 1 in the layout: tab 0 is the node "tab1".
std::string tabName(int tab)
{
    return Utils::makeShortString("tab%d", tab + 1);
}

} // namespace

void TrackLeaderboard::open(const Node* from, LevelDefinition* level, int zOrder)
{
    addToSceneOf(from, create(level), zOrder);
}

bool TrackLeaderboard::init(LevelDefinition* boardLevel)
{
    level = boardLevel;
    root = addFullScreenLayout(this, "leaderboard_popup.csb");
    if (!root) {
        return false;
    }
    setContentSize(visibleSize());
    setPosition(visibleSize().center());
    // The board takes touches itself and doesn't pass them on, so what lies beneath doesn't react.
    setTouchEnabled(true);
    setPropagateTouches(false);

    createRowPool();
    showTitle();
    wireButtons();
    setPicture(findNode(root, tabName(kCountryTab)), "flag", flagFrame(PlayerInfo::instance->getPlayerFlag()));
    listenWhileOnStage(this, LeaderboardManager::getInstance()->onCacheUpdated,
                       [this](LeaderboardCache& cache) { leaderboardReceived(cache); });
    // A page whose request was lost is asked again once the server is back; the board would wait for ever otherwise.
    listenWhileOnStage(this, GameServer::instance->onHandshake, [this](int response, const std::string&) {
        if (shown && response == kHandshakeAccepted &&
            LeaderboardManager::getInstance()->isIncomplete(boardKey, filter)) {
            populateLeaderboard(filter);
        }
    });
    // A change of friends alters the friends filter's board alone, so the other tabs aren't
    // disturbed.
    listenWhileOnStage(this, KRAccountManager::getInstance()->onFriendsChanged, [this] {
        if (currentTab == kFriendsTab) {
            selectTab(kFriendsTab);
        }
    });
    scheduleUpdate();
    return true;
}

void TrackLeaderboard::wireButtons()
{
    for (const char* button : {"hideLeaderboard", "popupOk"}) {
        onDismissClick(root, button, [this] { closeLeaderboard(); });
    }
    for (int tab = 0; tab < kTabCount; ++tab) {
        onClick(root, tabName(tab), [this, tab] { selectTab(tab); });
    }
    findNode<Widget>(root, "smartView")->setOnTouch([this](TouchPhase phase, const Touch& touch) {
        onDrag(phase, touch);
    });
    onBackKey(this, [this] { onKeyReleased(); });
}

void TrackLeaderboard::showTitle()
{
    setText(root, "trackName", level ? level->getLocalizedTitle() : localized("WORLD CUP POINTS"));
}

// Each entry to the stage starts on the global tab and requests its data again.
void TrackLeaderboard::onEnter()
{
    Widget::onEnter();
    currentTab = kGlobalTab;
    toggleLeaderboard(true);
}

void TrackLeaderboard::onKeyReleased()
{
    playSound("dialog-hide");
    closeLeaderboard();
}

void TrackLeaderboard::closeLeaderboard()
{
    // The buttons and the back key can both lead here; the flag lets the first call alone remove
    // the board.
    if (!std::exchange(closed, true)) {
        removeFromParent();
    }
}

void TrackLeaderboard::toggleLeaderboard(bool show)
{
    shown = show;
    if (shown) {
        selectTab(currentTab);
        root->setLocalZOrder(1);
    }
}

void TrackLeaderboard::nextLevel(int step)
{
    const auto& levels = LevelManager::getInstance()->getLevelDefinitions();
    const int last = static_cast<int>(levels.size()) - 1;
    levelIndex += step;
    // Stepping past either end wraps to the other: with 10 levels, 9 + 1 gives 0 and 0 - 1 gives
    // 9. A larger step doesn't carry its remainder over, so 8 + 3 also gives 0.
    levelIndex = levelIndex > last ? 0 : levelIndex < 0 ? last : levelIndex;
    level = levels[levelIndex];
    showTitle();
    selectTab(currentTab);
}

void TrackLeaderboard::selectTab(int tab)
{
    currentTab = tab;
    for (int i = 0; i < kTabCount; ++i) {
        findNode(findNode(root, tabName(i)), "buttonBg")->setColor(i == tab ? kWhite : kOtherTabTint);
    }
    // Stands until leaderboardReceived replaces it.
    setText(root, "emptyInfo", localized("SPINNER SPINNING..."));
    // The order must match the tab numbers. The country tab filters by the player's own flag.
    const std::string filters[kTabCount] = {kGlobalFilter, PlayerInfo::instance->getPlayerFlag(), kFriendsFilter};
    if (tab >= 0 && tab < kTabCount) {
        populateLeaderboard(filters[tab]);
    }
}

// Starts the board afresh for a filter. Everything is reset before the request, because offline
// the answer can arrive within the call and would otherwise meet, or be undone by, the old scroll
// state.
void TrackLeaderboard::populateLeaderboard(const std::string& boardFilter)
{
    // The handshake handler passes `filter` itself; assigning it to itself leaves it unchanged.
    filter = boardFilter;
    boardKey = level ? level->id : LeaderboardManager::kRankKey;
    personalBest = level ? ReplayManager::getInstance()->getPersonalBest(level->id) : nullptr;
    // The bounds start inverted, so no limit of the previous board carries over.
    minRowY = kNoBound;
    maxRowY = -kNoBound;
    needsRefresh = true;
    ownIndex = 0;
    positioned = false;
    if (level) {
        LeaderboardManager::getInstance()->refreshLeaderboard(boardKey, filter);
    } else {
        LeaderboardManager::getInstance()->refreshRankLeaderboard(filter);
    }
}

void TrackLeaderboard::leaderboardReceived(LeaderboardCache& cache)
{
    // Set even when the call returns early below, so that the next frame still learns of the new
    // data.
    needsRefresh = true;
    // Filling a row may ask for a page, and offline the answer comes at once. The next frame takes that up.
    if (refreshingRow) {
        return;
    }
    // It may be a late answer for another tab, or another screen's board.
    if (!positioned && &cache == LeaderboardManager::getInstance()->getCache(boardKey, filter)) {
        moveToPlayer(cache);
    }
    update(0);
    // Rows already on stage may show entries whose page has only now arrived, so all active ones
    // are filled again.
    for (LeaderboardRow* row : activeRows) {
        refreshRow(row);
    }
    setText(root, "emptyInfo", GameServer::instance->connected ? "" : localized("OFFLINE"));
}

void TrackLeaderboard::moveToPlayer(const LeaderboardCache& cache)
{
    const auto first = cache.pages.find(0);
    // Without a loaded page 0 `positioned` stays false, and the next answer tries again.
    if (first == cache.pages.end() || first->second.status != PageStatus::Loaded || !first->second.page) {
        return;
    }
    const Leaderboard& page = *first->second.page;
    const auto isPlayer = [](const LeaderboardItemData& item) {
        return item.playerid() == PlayerInfo::instance->getPlayerId();
    };
    const auto own = std::find_if(page.leaderboard().begin(), page.leaderboard().end(), isPlayer);
    // A player missing from the page gets index 0, which puts the view at the page's first entry.
    ownIndex = own == page.leaderboard().end() ? 0 : static_cast<int>(own - page.leaderboard().begin());
    // Page 0 needn't begin at the top of the board, so its starting rank is kept apart from the
    // row index.
    firstRank = page.pagestartposition();
    positioned = true;
    // Rows lie downwards from y = 0, so the view is raised by the same amount: entry 7 lies at
    // -350, and a shift of 350 brings it to the middle.
    viewRoot->setPositionY(LeaderboardRow::kHeight * ownIndex + kViewMiddleY);
}

// Tells whether the player's own result is at least as good as the entry; a tie counts as better.
// Without a replay there is only the points board to compare, and on other boards the answer is
// false.
bool TrackLeaderboard::isBetter(const std::shared_ptr<Replay>& best, const LeaderboardItemData& item) const
{
    if (!best) {
        return boardKey == LeaderboardManager::kRankKey &&
               PlayerInfo::instance->getWcRank() * kPointsPerRank >= item.points();
    }
    const LevelDefinition* driven = LevelManager::getInstance()->getLevelDefinitionById(best->levelid());
    // The level of the replay decides the measure: the longer distance wins on distance levels,
    // the shorter time elsewhere. An unknown level gives false.
    return driven && (driven->levelType == LevelType::Distance ? best->distance() >= item.distance()
                                                               : best->time() <= item.time());
}
