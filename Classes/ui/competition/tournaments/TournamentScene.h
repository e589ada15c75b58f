#pragma once

#include "core/KREvent.h"
#include "engine/scene/Scene.h"

#include <array>

class LevelDefinition;
class TournamentStatus;
struct TournamentDefinition;

// One tournament: its races with their standings, the total standings, and at the end the player's result. It joins
// the tournament if the player has not yet.
class TournamentScene : public engine::Scene {
public:
    static constexpr int kMaxRaces = 4;

    struct TournamentParticipantInfo {
        std::string name;
        std::string playerId;
        int points = 0;
        bool hasResult = false;
        float time = 0; // seconds
        bool finished = false;
    };
    // Most points first.
    using Standings = std::vector<TournamentParticipantInfo>;

    static TournamentScene* create(std::shared_ptr<TournamentStatus> status)
    {
        return engine::makeAndInit<TournamentScene>(std::move(status));
    }
    bool init(std::shared_ptr<TournamentStatus> initialStatus);

    void joinTournament();
    void doRefresh(const std::string& sessionId);
    // Ignores the statuses of other tournaments.
    void updateStatus(const std::shared_ptr<TournamentStatus>& received);
    void raceSelectedEvent(int race);
    void toggleLeaderboard();
    void tick(float);

    void onEnter() override;
    void onExit() override;

private:
    void wireButtons();
    void addRacePopup();
    void setRefreshing(bool value);
    void startSelectedRace();
    int getRaceCount() const;

    // What it shows, in TournamentSceneStandings.cpp
    void updateRaces();
    void showRacePanel(Node* item, int race);
    void highlightRace(int race, bool highlighted);
    Standings readRaceStandings(int race) const;
    void updateSingleRaceStandings(int race);
    void updateTotalStandings();
    void updateInfoBar();
    void showTournamentFinalStandings();
    void refreshMedal(int position);

    LevelDefinition* selectedLevel = nullptr;
    int selectedRace = -1;
    Node* root = nullptr;
    Node* racePopup = nullptr; // nothing shows it yet
    Node* spinner = nullptr;
    std::shared_ptr<TournamentStatus> status;
    const TournamentDefinition* definition = nullptr;
    KRDisposable* statusHandler = nullptr; // while on stage
    bool finished = false;
    bool refreshing = false;
    bool leaderboardRaised = false;
    std::array<Node*, kMaxRaces> raceItems{}; // null where the layout has none
    std::array<Standings, kMaxRaces> raceStandings;
};
