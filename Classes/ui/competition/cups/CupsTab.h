#pragma once

#include "core/KREvent.h"
#include "engine/ui/Widget.h"
#include "ui/competition/cups/RankAnimation.h"

class DailyToolbox;
class GridPageDelegate;
class LevelDefinition;
class MainMenuSelectLevel;
class RaceEventDelegate;
class RaceEventStatus;
struct RaceEventDefinition;

namespace engine {
class Material;
class Program;
} // namespace engine

// The main menu's cups page: the player's league, the super cups and the normal cups. When the player returns from a
// cup it plays the change of rank, and then the unlocking of the cups that were earned.
class CupsTab : public engine::Widget {
public:
    static CupsTab* create(MainMenuSelectLevel* host) { return engine::makeAndInit<CupsTab>(host); }
    bool init(MainMenuSelectLevel* mainMenu);

    // For the host: show this level's world; show this page.
    KREvent<LevelDefinition*> levelRequested;
    KREvent<int> pageRequested;

    void populateEventList();
    void updateEventUnlocks();
    // Plays the change of rank of a finished cup; without one, shows the rank at rest.
    void refreshLeagueSummary(const std::shared_ptr<RaceEventStatus>& status);
    void animateWCProgress(const std::shared_ptr<RaceEventStatus>& status);
    void refreshProgressBar(float);
    // The page looks the same whether or not it is the selected one.
    void setSelected(bool) {}

    void onEnterTransitionFinished() override;
    void onExit() override;

private:
    bool initStudio(const std::string& file);
    void addCupRow(RaceEventDefinition* cup, bool special);

    // The league summary, in CupsTabLeague.cpp
    void createLeagueSummary();
    void showLeagueAtRest();
    void startRankUp();
    void startRankDown();
    void advanceRank(float dt);
    void playLeagueUp();
    void playLeagueDown();
    bool finishLeagueChange();
    void rippleRows(float firstDelay);
    void endRankAnimation();
    void blockTouches(bool blocked);
    void stopProgressSound();

    engine::Program* progressShader = nullptr;
    int progressUniform = -1;                 // of "u_progress"; -1 in a program without it
    engine::Material* ringMaterial = nullptr; // holds this ring's own value of it
    RankAnimation rank;
    int startingLeagueIndex = 0;
    Node* root = nullptr;
    MainMenuSelectLevel* host = nullptr;
    GridPageDelegate* grid = nullptr;
    Widget* summaryItem = nullptr;
    DailyToolbox* dailyToolbox = nullptr;
    std::vector<RaceEventDelegate*> rows; // super cups first
    std::optional<unsigned> progressSoundId;
};
