// The screen before a friend's challenge.

#include "race/intro/RaceIntroLayer.h"

#include "content/Economy.h"
#include "content/vehicles/VehicleDefinition.h"
#include "core/Utils.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "progress/PriceTextComponent.h"
#include "race/GameContentLayer.h"
#include "race/RaceInfo.h"
#include "race/RaceMenus.h"
#include "race/RaceWidgets.h"
#include "race/intro/Welcome.h"

using namespace engine;

namespace {

constexpr int kCcPerPerformancePoint = 10;

// The performance value loses its fraction, is scaled and added to the vehicle's base: 42.7 with a
// base of 800 shows "1220 cc". Zero, negative values and NaN count as 0. The upper bound comes
// before the cast because converting a float that does not fit an int is undefined, and it keeps
// the product at ten million at most.
void showVehicle(Node* screen, const VehicleDefinition& vehicle, float performance)
{
    // Bounded, since it comes from another player.
    const int points = performance > 0 ? static_cast<int>(std::min(performance, 1e6f)) : 0;
    setText(screen, "challengeVehicle", vehicle.getLocalizedName());
    setText(screen, "challengeVehicleCC",
            Utils::makeString("%d cc", points * kCcPerPerformancePoint + vehicle.baseCCvalue));
    setPicture(screen, "challengeVehicleIcon", vehicle.vehicleIcon);
}

} // namespace

// The larger of the two fees applies, not their sum: with 20 for an expired challenge and 10 for a
// retry, an expired one already tried costs 20, a retry in time 10, and a first try in time
// nothing. A time stamp of 0 or less means no expiry, and the exact second of expiry still counts
// as in time. The leading 0 keeps the price from going negative.
int challengePrice(const Challenge& challenge, long now, int expiredCost, int retryCost)
{
    const bool expires = challenge.expirationtimestamp() > 0;
    if (expires)
        log("Challenge expires in %ld seconds", challenge.expirationtimestamp() - now);
    else
        log("Challenge does not expire");
    const bool expired = expires && challenge.expirationtimestamp() < now;
    return std::max({0, expired ? expiredCost : 0, challenge.has_yourbest() ? retryCost : 0});
}

// Needs a race info that holds a challenge and a vehicle definition, since both are dereferenced.
void RaceIntroLayer::initChallenge()
{
    const Challenge& challenge = *race().getChallenge();
    challengeLayout = addFullScreenLayout(layout, "race_intro_challenge.csb");
    // Has to come after challengeLayout is set, because it returns without doing anything while
    // that is null.
    refreshChallengeInfo();
    showVehicle(challengeLayout, *race().getVehicleDefinition(), challenge.challengerreplay().pvalue());

    const Economy& economy = *Economy::getInstance();
    // Worked out once and captured by the buttons, so the player is charged what the label says
    // even if the challenge expires while the screen is open.
    const int price =
        challengePrice(challenge, Utils::getTimeStampNow(), economy.expiredChallengeCost, economy.retryChallengeCost);
    for (const bool paid : {false, true}) {
        Widget* button = onClick(challengeLayout, paid ? "challengeRaceButtonGems" : "challengeRaceButton",
                                 [this, price] { startChallenge(price); });
        // Shows exactly one of the two: at price 0 the plain button, at price 10 the one with
        // gems. The hidden one is disabled as well.
        button->setVisible(paid == (price > 0));
        button->setEnabled(button->isVisible());
    }
    PriceTextComponent::showGems(challengeLayout, "priceLabel", price);

    onClick(challengeLayout, "exitButton", [this] { giveUp(); });
    onClick(challengeLayout, "watchReplayButton", [this] {
        // Goes past startChallenge(), so watching takes no gems.
        layer->watchReplay();
        closeChallenge();
    });
}

void RaceIntroLayer::onEnterTransitionFinished()
{
    Layer::onEnterTransitionFinished();
    // challengeLayout is set only in challenge mode, so other races never start the welcome here.
    if (!challengeLayout || !isNewPlayer())
        return;
    // The steps run later, when the popups close, hence the guarded() around them. Closing the
    // profile may have changed the name, flag and picture, and the reward the gems and coins, so
    // the screen is refreshed after each.
    const auto refresh = guarded([this] { refreshChallengeInfo(); });
    welcomePlayer(layer, {.profileShown = {},
                          .profileClosed = guarded([this] {
                              refreshChallengeInfo();
                              layer->playerProfileChanged();
                          }),
                          .done = refresh});
}

void RaceIntroLayer::refreshChallengeInfo()
{
    if (!challengeLayout)
        return;
    const Replay& challenger = race().getChallenge()->challengerreplay();
    setupFlagTexture(findNode<Widget>(challengeLayout, "challengerFlag"), challenger.flag());
    setText(challengeLayout, "challengerName", challenger.playername());
    setDriverPicture(findNode(challengeLayout, "challengerPicture"), challenger.driver());

    PlayerInfo& player = *PlayerInfo::instance;
    setupFlagTexture(findNode<Widget>(challengeLayout, "playerFlag"), player.getPlayerFlag());
    setText(challengeLayout, "playerName", nameOrYou(player.getPlayerName()));
    setDriverPicture(findNode(challengeLayout, "playerPicture"), *player.getDriverCustomization());
    setText(challengeLayout, "gemsText", Utils::formatNumber(player.getDiamonds()));
    setText(challengeLayout, "coinsText", Utils::formatNumber(player.getCoins()));
}

void RaceIntroLayer::startChallenge(int price)
{
    // The screen closes and the countdown begins only if the gems could be taken. Otherwise the
    // challenge screen stays up beneath the popup, which is given giveUp() as its callback.
    if (PlayerInfo::instance->useDiamonds(price)) {
        const auto event = Lumentrack::getInstance()->logEvent("gems_used");
        event->set("amount", price);
        event->set("type", "challenge");
        playSound("gem-use");
        closeChallenge();
        return;
    }
    playSound("purchase-fail");
    addChild(raceMenus().notEnoughGems([this] { giveUp(); }));
}

void RaceIntroLayer::closeChallenge()
{
    challengeLayout->setVisible(false);
    enterCountdownState();
}

void RaceIntroLayer::giveUp()
{
    layer->abortRankedRace();
    layer->abortRaceEvent();
}
