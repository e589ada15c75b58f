#pragma once

#include "engine/ui/ListView.h"
#include "ui/menus/MainMenu.h"

class Replay;

// The older, full-screen frame for a leaderboard. Its list is no longer filled; TrackLeaderboard has taken over.
class LeaderboardScene : public MainMenu {
public:
    static LeaderboardScene* create(const std::string& levelId)
    {
        return engine::makeAndInit<LeaderboardScene>(levelId);
    }
    bool init(const std::string& levelId);
};

// Deprecated: it only says so in the log.
void updateListViewFromLeaderboard(engine::ListView* list, const std::string& key, Replay* replay);
// A row of two columns for a list of that size.
engine::Widget* createLeaderboardItem(engine::Size size, const std::string& left, const std::string& right);
