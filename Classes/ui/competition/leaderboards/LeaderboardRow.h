#pragma once

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

// One line of a TrackLeaderboard. Rows are pooled, and filled again as the list moves.
class LeaderboardRow : public engine::Widget {
public:
    static constexpr int kHeight = 50;

    struct Content {
        int rank = 0;
        bool isPlayer = false;
        std::string name;
        std::string flag;
        std::string vehicle;
        std::string result;
        float leagueRank = 0;
    };

    static LeaderboardRow* create() { return engine::make<LeaderboardRow>(); }
    LeaderboardRow();

    void fill(const Content& content);

    // Counts from the first entry of the board's page 0, which lies at y = 0; earlier entries are negative.
    int getIndex() const { return static_cast<int>(-getPositionY()) / kHeight; }
    void setIndex(int index) { setPositionY(static_cast<float>(-index * kHeight)); }

private:
    Widget* addImage(const char* childName, const std::string& image, engine::Vec2 at, engine::Size size,
                     float anchorX = 0.5f);
    engine::Label* addText(const char* childName, float points, engine::Vec2 at, float width, engine::TextAlign align);

    Widget* stripe;
    Widget* flag;
    Widget* league;
    engine::Label* rank;
    engine::Label* player;
    engine::Label* vehicle;
    engine::Label* result;
};
