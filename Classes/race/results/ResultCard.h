#pragma once

#include "engine/ui/Widget.h"
#include "progress/ServerCallbacks.h"

class GameContentLayer;
class RaceInfo;

enum class ResultCardType {
    Share = 0,
    Coins = 1,
    Xp = 2,
    MissionToken = 3,
    Division = 4,
    Stars = 5,
    Rank = 6,
    RaceBonus = 8,
    DailyReward = 9, // a popup, not a card
    Distance = 10,
    TimeTrial = 11,
    LeagueUnlocked = 12, // a popup, not a card
    CupUnlocked = 13,
    CupResult = 14,
    Challenge = 16,
};

// One card of the results screen. The cup result and the race bonus pay their coins as they are made.
class ResultCard : public engine::Widget {
public:
    // Null for a type that is no card.
    static ResultCard* create(GameContentLayer* layer, std::shared_ptr<Replay> replay, ResultCardType type)
    {
        return engine::makeAndInit<ResultCard>(layer, std::move(replay), type);
    }
    bool init(GameContentLayer* raceLayer, std::shared_ptr<Replay> run, ResultCardType type);
    void onExit() override;

    void show(bool /*animated*/);
    void challengeSent(std::string id, int requestId, RequestStatus status);
    void updateDivisionCard();

private:
    static constexpr int kNoRequest = -1;

    RaceInfo& race() const;
    void loadContent(const std::string& file);
    void makeCoinsCard();
    void makeXpCard();
    void makeStarsCard();
    void makeMissionTokenCard();
    void makeRaceBonusCard();
    void makeCupUnlockedCard();
    void makeCupResultCard();
    void makeDistanceCard();
    void makeTimeTrialCard();
    void makeChallengeCard();
    void makeDivisionCard();
    void makeRankCard();
    void showLevelNumber();
    void showRecords(bool byDistance, std::string (*format)(float));
    void advanceRank(float dt);
    void setLeagueProgressUniform(float rank);
    void setRingProgress(const char* program, float progress);

    void makeShareCard();
    void refreshShareCard();
    void sharePressed();
    void shareLink() const;

    GameContentLayer* layer = nullptr;
    std::shared_ptr<Replay> replay;
    engine::Node* frame = nullptr;
    engine::Node* content = nullptr;
    int challengeRequest = kNoRequest;
    std::string challengeId;
    float displayedRank = 0;
};
