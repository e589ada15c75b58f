#pragma once

#include "core/KREvent.h"
#include "engine/scene/Node.h"

class LeaderboardStandings;
class LevelDefinition;

// Fills a ranking box with the player's places on a level, and opens the level's leaderboard from it.
class LeaderboardStandingsSummary : public engine::Node {
public:
    // Adds itself to the host, a "standings-summary" piece. A null level is the world cup's points.
    static LeaderboardStandingsSummary* create(Node* host, LevelDefinition* level)
    {
        return engine::makeAndInit<LeaderboardStandingsSummary>(host, level);
    }
    bool init(Node* box, LevelDefinition* boardLevel);
    ~LeaderboardStandingsSummary() override;

    void refreshStats();
    void leaderboardStandingsReceived(const std::shared_ptr<LeaderboardStandings>& standings);

    void onEnter() override;
    void onExit() override;

private:
    void setupListener();
    void removeListener();

    LevelDefinition* level = nullptr;
    Node* host = nullptr;
    KRDisposable* standingsHandler = nullptr; // while subscribed
};
