/*
 * Leads a new player through a profile popup and a reward popup, as one action in the transition
 * queue. The exit of each popup triggers the next step, and the whole run travels along as a copy
 * in the exit callback. Each way out has to call actionCompleted() once, or the queue would stall:
 * finish() does so on the normal path, abandoned() when the race is no longer running.
 */
#include "race/intro/Welcome.h"

#include "core/DataManager.h"
#include "core/scenes/TransitionManager.h"
#include "race/GameContentLayer.h"
#include "race/GameUiLayer.h"
#include "race/RaceMenus.h"

using namespace engine;

namespace {

constexpr const char* kWelcomeDoneKey = "welcomeNewPlayerDone";
constexpr int kAboveHud = 11;

// One run through the steps. It is copied from popup to popup.
struct Welcome {
    Weak<GameContentLayer> layer;
    WelcomeSteps steps;

    static void run(const std::function<void()>& step)
    {
        if (step)
            step();
    }

    // When the race has gone meanwhile, the queue must still move on.
    bool abandoned() const
    {
        if (layer && layer->getScene() && layer->getScene()->isRunning())
            return false;
        TransitionManager::getInstance()->actionCompleted();
        return true;
    }

    void show(Node* popup, void (Welcome::*next)() const) const
    {
        popup->setOnExit([welcome = *this, next] {
            if (!welcome.abandoned())
                (welcome.*next)();
        });
        layer->getScene()->addChild(popup, kAboveHud);
    }

    void showProfile() const
    {
        if (abandoned())
            return;
        layer->getGameUiLayer()->setInputBlocked(true);
        show(raceMenus().welcomeProfile(), &Welcome::showReward);
        run(steps.profileShown);
    }

    void showReward() const
    {
        run(steps.profileClosed);
        if (!isNewPlayer())
            return finish();
        // Stored and flushed before the reward is shown, so that closing the game while the popup
        // is up does not bring the reward a second time.
        DataManager::getInstance()->set(kWelcomeDoneKey, true);
        DataManager::getInstance()->flush();
        show(raceMenus().tutorialReward(), &Welcome::finish);
    }

    void finish() const
    {
        layer->getGameUiLayer()->setInputBlocked(false);
        run(steps.done);
        TransitionManager::getInstance()->actionCompleted();
    }
};

} // namespace

bool isNewPlayer()
{
    return !DataManager::getInstance()->get(kWelcomeDoneKey, false);
}

void welcomePlayer(GameContentLayer* layer, WelcomeSteps steps)
{
    TransitionManager::getInstance()->startAction(
        [welcome = Welcome{layer, std::move(steps)}] { welcome.showProfile(); });
}
