#pragma once

#include "engine/ui/Widget.h"

#include <chrono>

class LeaderboardItemData;
class LeaderboardRow;
class LevelDefinition;
class Replay;
struct LeaderboardCache;

// The leaderboard of a level, or of the world cup's points, for everyone, the player's country or friends. However long
// the board is, a few pooled rows show the part in view.
class TrackLeaderboard : public engine::Widget {
public:
    enum Tab { kGlobalTab, kCountryTab, kFriendsTab, kTabCount };

    // A null level is the points board. The popup is as large as the screen and starts in its middle.
    static TrackLeaderboard* create(LevelDefinition* level) { return engine::makeAndInit<TrackLeaderboard>(level); }
    // Creates one in the scene that holds the node.
    static void open(const Node* from, LevelDefinition* level, int zOrder = 0);
    bool init(LevelDefinition* boardLevel);

    void selectTab(int tab);
    void populateLeaderboard(const std::string& boardFilter);
    void toggleLeaderboard(bool show);
    // Steps through all levels, round and round.
    void nextLevel(int step);
    void closeLeaderboard();
    // Whether the run, or without one the player's rank, is at least as good as the entry.
    bool isBetter(const std::shared_ptr<Replay>& best, const LeaderboardItemData& item) const;

    void onEnter() override;
    void update(float dt) override;

private:
    void wireButtons();
    void showTitle();
    void onKeyReleased();
    void leaderboardReceived(LeaderboardCache& cache);
    void moveToPlayer(const LeaderboardCache& cache);

    // The list, in TrackLeaderboardList.cpp
    static LeaderboardRow* createEmptyRow();
    void createRowPool();
    void refreshRow(LeaderboardRow* row);
    void updateLeaderboardRow(LeaderboardRow* row, int rank, const std::string& playerId, const std::string& playerName,
                              const std::string& flag, const std::string& vehicle, float leagueRank, float value) const;
    void onDrag(TouchPhase phase, const engine::Touch& touch);
    bool springBack(float dt);
    void showEntry(LeaderboardRow* row, int rank, const LeaderboardItemData& item);
    void recycleRows();

    static constexpr float kNoBound = 9999999;
    static constexpr float kViewMiddleY = 200;

    LevelDefinition* level = nullptr;
    Node* root = nullptr;
    Node* viewRoot = nullptr;
    int currentTab = kGlobalTab;
    int levelIndex = 0;
    bool closed = false;
    bool shown = false;

    std::string boardKey;
    std::string filter;
    std::shared_ptr<Replay> personalBest;
    int ownIndex = 0;
    bool positioned = false; // on the player's entry, once the board's first page has come
    int firstRank = 1;       // of that page's first entry

    float velocity = 0; // points a second
    float pendingScroll = 0;
    std::chrono::steady_clock::time_point touchTime;
    float lastDelta = 0; // of the last drag step
    engine::Vec2 lastTouch;
    bool touching = false;
    bool moved = false;
    bool needsRefresh = false;
    bool refreshingRow = false;
    float minRowY = kNoBound; // of the rows that have been filled
    float maxRowY = -kNoBound;
    std::vector<LeaderboardRow*> freeRows;
    std::vector<LeaderboardRow*> activeRows;
};
