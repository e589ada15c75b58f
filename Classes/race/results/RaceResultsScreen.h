#pragma once

#include "engine/scene/Layer.h"
#include "progress/RaceResultItem.h"
#include "race/results/ResultCard.h"

struct RaceEventDefinition;

namespace engine {
class ListView;
}

// Takes over when a run ends: a banner and the standings, then three cards, then whatever the mode has to add.
class RaceResultsScreen : public engine::Layer {
public:
    enum class ResultsState { Hidden, Standings, Waiting, Cards, Tutorial, CupRaceDone, CupUnlocked = 7, Done };

    static RaceResultsScreen* create(GameContentLayer* layer) { return engine::makeAndInit<RaceResultsScreen>(layer); }
    bool init(GameContentLayer* raceLayer);

    // Both when the run ends.
    void initStudio(std::shared_ptr<Replay> run);
    void allowSkip();
    // When the run has been stored.
    void captureCompleted();
    void levelFinished(const std::string& /*levelId*/, float /*value*/) {}

    void skipAnimations();
    void retry();
    void popupClosed();
    void showNeckFlip();
    // Replaces the cards that are still to come. The last is shown first.
    void queueCards(std::vector<ResultCardType> cards);
    void populateSinglePlayerDistanceStandings();
    void populateTotalStandings();
    // The locked cups whose condition is met.
    static std::vector<const RaceEventDefinition*> updateEventUnlocks();
    ResultsState getState() const { return state; }

private:
    struct PointsStandingsHelper {
        RaceResultItem item;
        int racePosition = 0;
        int previousPosition = 0; // this and the rest are 0 outside cups
        int position = 0;
        int totalPoints = 0; // with this race
        int racePoints = 0;
    };

    RaceInfo& race() const;
    bool hasOpponents() const;
    void setupResultStatus();
    void populateCardList();
    void spawnCard();
    void showCard(ResultCardType type);
    void showBoard();
    void refreshNavigationButtonStates(bool unlocksPending);

    void nextPressed();
    void nextInCup();
    void finishOrShowUnlocks();
    void exitCupPressed();
    void garagePressed();
    bool expectState(std::initializer_list<ResultsState> accepted) const;
    // True only the first time.
    bool beginLeaving() { return !std::exchange(leaving, true); }

    void populateStandings();
    PointsStandingsHelper createStanding(const RaceResultItem& item, int racePosition) const;
    std::vector<PointsStandingsHelper> standingsByCupPosition() const;
    engine::Widget* createRow(const PointsStandingsHelper& standing) const;
    engine::Widget* createTotalRow(const PointsStandingsHelper& standing) const;
    engine::Widget* createCupResultRow(const PointsStandingsHelper& standing) const;
    engine::ListView* showStandingsList();
    void showNewBest(engine::Node* row, bool isPlayer) const;

    void showCupUnlocked();
    void showCupResult();
    void showTutorialResult();
    void finishTutorial();

    GameContentLayer* layer = nullptr;
    engine::Node* layout = nullptr;
    std::shared_ptr<Replay> replay;
    ResultsState state = ResultsState::Hidden;
    bool leaving = false;
    std::vector<PointsStandingsHelper> standings;
    std::vector<ResultCardType> cardQueue;
    int cardCount = 0;
    std::vector<const RaceEventDefinition*> cupsToUnlock;
    engine::Node* cupUnlockedNode = nullptr;
    std::function<void()> standingsSummary; // asks for fresh standings, when the screen has the box
};
