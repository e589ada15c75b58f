#pragma once

#include "engine/scene/Layer.h"

class Challenge;
class GameContentLayer;
class RaceInfo;

namespace engine {
class ListView;
}

// Gems. `now` is a time stamp on the server's clock.
int challengePrice(const Challenge& challenge, long now, int expiredCost, int retryCost);

// What is shown before the countdown: the track, the opponents as their ghosts arrive, and a challenge's terms.
class RaceIntroLayer : public engine::Layer {
public:
    static RaceIntroLayer* create(GameContentLayer* layer) { return engine::makeAndInit<RaceIntroLayer>(layer); }
    bool init(GameContentLayer* raceLayer);
    void onEnterTransitionFinished() override;

    // The tap that starts the race. Nothing while the intro does not ask for one.
    void skipIntro();
    // Brings the next opponent in at once.
    void skipAnimations();
    void enterCountdownState();
    void refreshChallengeInfo();

private:
    enum class State { WaitingForGhosts, Animating, Ready };

    RaceInfo& race() const;
    void initStudio();
    void showDistanceTarget();
    void checkRaceInfoReplays();
    void enterAnimatingState();
    void spawnAllGhosts();
    void spawnTutorialParticipants();
    void spawnAllParticipants();
    void spawnParticipant();
    void addNextGhostRow();
    void becomeReady();

    void initChallenge();
    void startChallenge(int price);
    void closeChallenge();
    void giveUp();

    GameContentLayer* layer = nullptr;
    engine::Node* layout = nullptr;
    engine::Node* challengeLayout = nullptr;
    engine::ListView* participants = nullptr;
    engine::Node* tapToContinue = nullptr;
    int ghostRows = 0;
    State state = State::WaitingForGhosts;
};
