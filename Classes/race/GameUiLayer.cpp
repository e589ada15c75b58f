// The HUD's wiring, its meters and the screens that it hosts. Controls, announcements and floaters are in hud/.

#include "race/GameUiLayer.h"

#include "content/levels/LevelDefinition.h"
#include "core/Utils.h"
#include "core/screens/Screen.h"
#include "core/widgets/AnimateNumericTextTo.h"
#include "engine/actions/Actions.h"
#include "engine/ui/LoadingBar.h"
#include "progress/PlayerInfo.h"
#include "progress/missions/MissionManager.h"
#include "race/GameContentLayer.h"
#include "race/RaceMenus.h"
#include "race/hud/PausePopup.h"
#include "race/intro/RaceIntroLayer.h"
#include "race/results/RaceResultsScreen.h"
#include "vehicles/PlayerCar.h"

#include <numbers>

using namespace engine;

namespace {

// All our labels are of one kind, so the menus' counter serves.
using AnimateNumericTextBMFontTo = AnimateNumericTextTo;

constexpr int kPauseButtonZ = 1000;
constexpr int kConnectingZ = 20;
constexpr float kCoinCountTime = 0.2f;    // seconds
constexpr float kResultsFadeTime = 0.3f;  // seconds
constexpr float kLowFuel = 20;            // percent
constexpr float kLowFuelBeepLevel = 0.8f; // of the warning's opacity

// Turns a fraction into a half circle of rotation: 0 gives -180 degrees, 0.25 gives -135 and 1
// gives 0. Values outside the range stop at its ends. NaN and infinity count as 0, as clamp would
// let NaN through to the node.
void pointHand(Node* hand, float fraction)
{
    hand->setRotation(180 * (std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0) - 180);
}

} // namespace

GameUiLayer::~GameUiLayer() = default;

// No widget exists yet at this point. initStudio has to run before the first update, which turns
// the hands of the meters.
bool GameUiLayer::init()
{
    listenToInput();
    scheduleUpdate();
    return true;
}

void GameUiLayer::initStudio(const std::string& layout)
{
    root = addFullScreenLayout(this, layout);
    findWidgets();

    pauseButton->setOnClick([this] { showPauseMenu(); });
    pauseButton->setLocalZOrder(kPauseButtonZ);
    restartButton->setOnClick([this] { restart(); });
    skipButton->setOnClick([this] { skipButton->setVisible(false); });
    // These stay hidden until something has to be shown in them; updateInfoText and
    // updatePositionText, for instance, reveal their own labels.
    for (const char* name : {"gasPedal", "brakePedal", "boostButton", "skipButton", "debugButton", "infoText",
                             "posText", "startCountdown", "statusText", "playerStats", "metersRoot", "distanceText"})
        setShown(root, name, false);

    updateCoins();
    // countUpCoins returns to this scale before each count, so an interrupted action can't leave
    // the label at another size.
    coinsTextScale = coinsText->getScale();
    listenWhileOnStage(this, PlayerInfo::instance->onCoinsAdded,
                       [this](PlayerInfo*, int amount, bool, Vec2) { countUpCoins(amount); });
}

void GameUiLayer::findWidgets()
{
    control(ButtonType::Gas).picture = findNode<Widget>(root, "gasPedal");
    control(ButtonType::Brake).picture = findNode<Widget>(root, "brakePedal");
    control(ButtonType::Boost).picture = findNode<Widget>(root, "boostButton");
    pauseButton = findNode<Widget>(root, "pauseButton");
    restartButton = findNode<Widget>(root, "restartButton");
    skipButton = findNode<Widget>(root, "skipButton");
    countdownText = findNode<Label>(root, "startCountdown");
    timeText = findNode<Label>(root, "timeText");
    distanceText = findNode<Label>(root, "distanceText");
    coinsText = findNode<Label>(root, "coinsText");
    infoText = findNode<Label>(root, "infoText");
    positionText = findNode<Label>(root, "posText");
    statusText = findNode<Label>(root, "statusText");
    fuelDistanceText = findNode<Label>(root, "fuelDistance");
    fuelBar = findNode<LoadingBar>(root, "fuelBar");
    rpmMeter = findNode<Widget>(root, "rpm");
    rpmHand = findNode(root, "rpmHand");
    boostHand = findNode(root, "boostHand");
    fuelHand = findNode(root, "fuelHand");
    fuelLowIndicator = findNode(root, "fuelLowIndicator");
    coinIcon = findNode(root, "coin");
    fuelIcon = findNode(root, "fuel");
}

// Needs the widgets, so initStudio must have run. Until this call update only holds the hands at
// zero.
void GameUiLayer::setGameContentLayer(GameContentLayer* raceLayer)
{
    layer = raceLayer;
    coinIcon->setVisible(layer->isDistanceLevel());
    hideRestartButton();

    const auto stateChanged = [this](GameState state) {
        if (state == GameState::Starting)
            showControls();
    };
    layer->gameStateChanged.addHandler(guarded(stateChanged));
    // The event reports only later changes, so the present state is passed in once by hand.
    // Without this, a race that is already at Starting would not get its controls.
    stateChanged(layer->getGameState());

    // Nothing has been shown before, so this writes "0m" whatever the label held in the layout.
    updateDistance(0, layer->isDistanceLevel() ? static_cast<int>(layer->getDistanceHighscore()) : -1);
    if (layer->isDistanceLevel()) {
        backgroundMission =
            MissionManager::getInstance()->getBackgroundMission(layer->getLevelDefinition()->buttonId + "_mission");
        if (layer->getGameMode() != GameMode::Challenge)
            createNextCupFloater();
    }

    // Made in advance and kept hidden; showRaceOutro fills it with the replay. It is a child of
    // the race layer, not of the HUD, so hiding the HUD doesn't hide the results.
    resultsScreen = RaceResultsScreen::create(layer);
    resultsScreen->setVisible(false);
    layer->addChild(resultsScreen);
}

void GameUiLayer::update(float /*dt*/)
{
    updateHands();
    if (!layer)
        return;
    updateNextCup();
    if (layer->getGameState() == GameState::Running)
        updateLowFuelWarning();
}

// Without a race layer or a car all three hands rest at zero. Fuel is divided by a full tank to
// give pointHand its fraction.
void GameUiLayer::updateHands()
{
    const PlayerCar* car = layer ? layer->getPlayerCar() : nullptr;
    pointHand(rpmHand, car ? car->getEngineRpm() : 0);
    pointHand(boostHand, car ? car->getTurboPressure() : 0);
    pointHand(fuelHand, car ? car->getFuel() / PlayerCar::kFullTank : 0);
}

// It blinks once a second, and beeps as it lights up.
void GameUiLayer::updateLowFuelWarning()
{
    // Reached only while the race is Running, and relies on there being a car then.
    const PlayerCar& car = *layer->getPlayerCar();
    const bool low = car.getFuel() < kLowFuel && !car.isRefuelPending();
    fuelLowIndicator->setVisible(low);
    if (!low)
        return;
    // The sine is moved from -1..1 to 0..1. At 0.25 s of race time the level is 1 and the opacity
    // 255, at 0.75 s both are 0. As it follows the race clock, the blinking stands still whenever
    // that clock does.
    const float level = std::sin(2 * std::numbers::pi_v<float> * layer->getRaceTime()) / 2 + 0.5f;
    const auto opacity = static_cast<std::uint8_t>(level * 255);
    constexpr float kBeepOpacity = kLowFuelBeepLevel * 255;
    // The node still holds the opacity of the previous frame, so this is true only on the frame
    // that crosses the threshold of 204: a step from 190 to 210 beeps, the next one from 210 to
    // 225 doesn't. The new opacity must therefore be set after the test.
    if (fuelLowIndicator->getOpacity() < kBeepOpacity && opacity >= kBeepOpacity)
        playSound("low-fuel-alert");
    fuelLowIndicator->setOpacity(opacity);
}

void GameUiLayer::updateCoins()
{
    coinsText->setText(Utils::formatNumber(PlayerInfo::instance->getCoins()));
}

// The career tells of coins before it adds them.
void GameUiLayer::countUpCoins(int added)
{
    // The balance is still the old one here: with 1000 coins and 50 added, the label runs from
    // 1000 to 1050. A count still in progress is stopped first, or two actions would write to the
    // same label.
    const int balance = PlayerInfo::instance->getCoins();
    coinsText->stopAllActions();
    coinsText->setScale(coinsTextScale);
    coinsText->runAction(AnimateNumericTextBMFontTo::create(kCoinCountTime, balance, balance + added, ""));
}

void GameUiLayer::updateInfoText(const std::string& text)
{
    infoText->setVisible(true);
    infoText->setText(text);
}

void GameUiLayer::updatePositionText(const std::string& text)
{
    positionText->setVisible(true);
    positionText->setText(text);
    positionText->runAction(act::sequence(act::scaleTo(0.05f, 0.7f), act::scaleTo(0.2f, 0.6f)));
}

void GameUiLayer::updateTime(float seconds)
{
    timeText->setText(Utils::makeString("%.02fs", seconds));
}

void GameUiLayer::updateDistance(int metres, int /*best*/)
{
    // The label is rewritten only when the whole metre changes. The first call always writes,
    // since an empty optional differs from every number. Negative distances, as behind the start,
    // read "0m".
    if (std::exchange(lastShownDistance, metres) != metres)
        distanceText->setText(Utils::makeString("%dm", std::max(metres, 0)));
}

void GameUiLayer::updateFuelBar(float percent)
{
    fuelBar->setPercent(percent);
}

void GameUiLayer::updateFuelDistance(int metres)
{
    fuelDistanceText->setVisible(metres > 0);
    fuelDistanceText->setText(Utils::makeString("%dm", metres));
}

void GameUiLayer::setMetersVisible(bool value)
{
    metersVisible = value;
    // The meters appear only together with the gas pedal. The wish itself is kept in
    // metersVisible, even while the pedal is hidden.
    setShown(root, "metersRoot", value && control(ButtonType::Gas).picture->isVisible());
}

void GameUiLayer::showRaceIntro(const std::shared_ptr<RaceInfo>& /*race*/)
{
    timeText->setVisible(false);
    // A repeated call keeps the intro that is already up.
    if (raceIntro)
        return;
    raceIntro = RaceIntroLayer::create(layer);
    root->addChild(raceIntro);
    updateCountdown(-1);
}

void GameUiLayer::hideRaceIntro()
{
    constexpr float kControlsInfoDelay = 4; // seconds

    timeText->setVisible(true);
    // The member is emptied before the node is removed, so nothing that runs during the removal
    // finds the old intro through it.
    if (Node* intro = std::exchange(raceIntro, nullptr))
        intro->removeFromParent();
    // The controls are explained only to a player who hasn't yet pressed the gas.
    if (!firstGasPressed)
        scheduleOnce("delayedControlsInfo", kControlsInfoDelay, [this] { showControlsInfo(); });
}

// May be called repeatedly with the same number. For 3, 3, 2, 1, 0 it plays the sounds for 3, 2
// and 1 once each and then the go sound; another 0 is silent. Go needs a positive number before
// it, so hiding a countdown that never ran makes no sound.
void GameUiLayer::updateCountdown(int seconds)
{
    const int last = std::exchange(lastCountdown, seconds);
    countdownText->setVisible(seconds > 0);
    if (seconds < 1 && last > 0)
        playSound("countdown-go");
    if (seconds < 1 || seconds == last)
        return;
    countdownText->setText(std::to_string(seconds));
    Utils::findAndSetVisible(root, "waitingRoot", false);
    playSound("countdown-" + std::to_string(seconds));
}

void GameUiLayer::showStartIndicator()
{
    rpmMeter->setImage("game/meter-rpm-start.png");
}

void GameUiLayer::hideStartIndicator()
{
    rpmMeter->setImage("game/meter-rpm.png");
}

void GameUiLayer::showConnecting()
{
    addChild(raceMenus().connecting(), kConnectingZ);
}

void GameUiLayer::showPauseMenu()
{
    // Closing is tried first, so an open menu can still be closed after the HUD was hidden or the
    // run has ended.
    if (pausePopup) {
        pausePopup->close();
    } else if (isVisible() && !layer->isRunOver()) {
        // Otherwise it would be unseen, and hold the race for good.
        pausePopup = PausePopup::create(layer);
        addChild(pausePopup);
    }
}

void GameUiLayer::restart()
{
    // The state is tested first, so a press during the intro doesn't set the flag and a later one
    // still works. Once set, the flag swallows further presses while the restart is under way.
    if (layer->getGameState() == GameState::Intro || std::exchange(restarting, true))
        return;
    // Outside the Default mode the unfinished run is closed and saved as an ejected driver before
    // the race is restarted.
    if (layer->getGameMode() != GameMode::Default)
        layer->finalizeCaptureAndSave(PlayerInfo::instance->getWcRank(), FinishingStatus::DriverEjected);
    layer->restartRace(false, false, false);
    resultsScreen->unscheduleAll();
}

void GameUiLayer::hideRestartButton()
{
    restartButton->setVisible(false);
    restartButton->setEnabled(false);
}

void GameUiLayer::showRaceOutro(const std::shared_ptr<Replay>& replay)
{
    resultsScreen->initStudio(replay);
    resultsScreen->setVisible(true);
    // Starts transparent, as the fade raises the opacity from there.
    resultsScreen->setOpacity(0);
    resultsScreen->runAction(act::fadeIn(kResultsFadeTime));
    skipButton->setVisible(true);
    resultsScreen->allowSkip();
}

void GameUiLayer::captureCompleted()
{
    resultsScreen->captureCompleted();
}
