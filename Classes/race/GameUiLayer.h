/*
 * Declares the HUD, which stands between the player's input, the race layer and the widgets of a
 * loaded layout. Input ends up in the held flag of each control, which the race can query, while
 * the race pushes its texts and meter values in through the update methods. The HUD is set up in
 * steps: create, then initStudio for the widgets, then setGameContentLayer for the race. Several
 * members remember what was last shown, so that repeated calls don't redo work or replay sounds.
 */
#pragma once

#include "vehicles/ButtonType.h"
#include "world/RaceHud.h"

#include <array>

class Collectible;
class Floater;
class GameContentLayer;
class Mission;
class PausePopup;
class RaceInfo;
class RaceIntroLayer;
class RaceResultsScreen;
class Replay;
struct RaceEventDefinition;

namespace engine {
class Label;
class LoadingBar;
class ShapeNode;
class Widget;
} // namespace engine

// The HUD: turns touches and keys into the car's controls, shows the race's texts and meters, and hosts the intro, the
// pause menu and the results.
class GameUiLayer : public RaceHud {
public:
    // The result has no widgets yet; initStudio and then setGameContentLayer have to follow before
    // it can serve a race.
    static GameUiLayer* create() { return engine::makeAndInit<GameUiLayer>(); }
    ~GameUiLayer() override;
    bool init();
    // Loads the layout, finds the widgets in it and connects the buttons. Call it once, before the
    // methods that write texts or move meters.
    void initStudio(const std::string& layout);
    void setGameContentLayer(GameContentLayer* raceLayer);
    void update(float dt) override;

    // Controls. The position is in points from the upper left.
    ButtonType viewPosToControl(engine::Vec2 viewPos) const;
    void controlButtonDown(ButtonType button);
    void controlButtonUp(ButtonType button);
    void onKeyPressed(engine::KeyEvent& event);
    void onKeyReleased(engine::KeyEvent& event);
    // Tells the present state, not a new press: it stays true for as long as the control is held.
    bool isHeld(ButtonType button) const { return control(button).held; }
    bool isGasDown() const { return isHeld(ButtonType::Gas); }
    bool isBrakeDown() const { return isHeld(ButtonType::Brake); }
    bool isBoostDown() const override { return isHeld(ButtonType::Boost); }
    // While another screen owns the keys.
    void setInputBlocked(bool blocked) { inputBlocked = blocked; }
    // Touches and keys alike, for good.
    void removeInputListeners();

    // Texts and meters
    void updateCoins();
    void updateInfoText(const std::string& text);
    // Shows the label and makes it pop, so call it when the position changes rather than on each
    // frame.
    void updatePositionText(const std::string& text);
    void updateTime(float seconds);
    // The second argument is ignored; callers may pass -1 when there is no best distance.
    void updateDistance(int metres, int /*best*/);
    void updateFuelBar(float percent) override;
    // Zero or less hides the label.
    void updateFuelDistance(int metres);
    void setStatusText(const std::string& text);
    // Records a wish: the meters really show only while the gas pedal is visible too.
    void setMetersVisible(bool value) override;
    // Where pick-ups fly to.
    engine::Node* getCoinIcon() const override { return coinIcon; }
    engine::Node* getFuelIcon() const override { return fuelIcon; }

    // The start
    void showRaceIntro(const std::shared_ptr<RaceInfo>& race);
    void hideRaceIntro();
    // Null before the intro is shown and again after hideRaceIntro.
    RaceIntroLayer* getRaceIntro() const { return raceIntro; }
    // Below 1 hides it.
    void updateCountdown(int seconds);
    void showStartIndicator();
    void hideStartIndicator();
    void showStartIndicatorMessage(const std::string& text) override;
    void showDistanceStart();
    void hideDistanceStart();
    void showConnecting();

    // Announcements. `restart` plays the entrance again.
    void updateAirtimeText(const std::string& text, bool restart);
    void updateWheelieText(const std::string& text, bool restart);
    void updateFlipText(const std::string& text);
    void levelUpText(const std::string& text, bool restart);
    void hideAirtimeText();
    void hideWheelieText();
    void hideFlipText();
    void hideLevelUpText();
    void showNewRecord();
    void showLevelFinished();
    // At this fraction of the screen.
    engine::Label* createText(engine::Vec2 relative);

    // Null removes the floater.
    void updateFuelDistanceFloater(Collectible* canister) override;
    void updateDistanceTargetFloater(Collectible* target);

    // Opens the pause menu, or closes it.
    void showPauseMenu();
    bool isPauseMenuOpen() const { return pausePopup.get() != nullptr; }
    // Only drops the reference; it doesn't close the popup. Afterwards showPauseMenu opens a new
    // one.
    void forgetPauseMenu() { pausePopup = {}; }
    // Does nothing during the intro or when a restart is already under way.
    void restart();
    void hideRestartButton();
    // Needs the results screen that setGameContentLayer makes.
    void showRaceOutro(const std::shared_ptr<Replay>& replay);
    // The results come through showRaceOutro.
    void showResultScreen(const std::shared_ptr<Replay>& /*replay*/) {}
    void captureCompleted();
    // Null until setGameContentLayer has run.
    RaceResultsScreen* getResultsScreen() const { return resultsScreen; }

    // For developers
    void drawDebugVector(engine::Vec2 vector, engine::Vec2 offset) override;
    void debugSetUpgrades(int percent);
    void debugChangeLevel(int delta);

private:
    // One of the pedals or the boost button: the picture on the screen and the state that the race
    // reads, which touches and keys share.
    struct Control {
        engine::Widget* picture = nullptr;
        bool held = false;
        float lastPressTime = 0; // on the race clock
    };
    struct PickupStyle;
    // A floater that marks a pick-up, with the distance that it shows at present. The floater is
    // held weakly, so the tag doesn't keep it alive.
    struct PickupTag {
        engine::Weak<Floater> floater;
        int shownMetres = 0;
    };

    // The button's value is the index, so Gas, Brake and Boost have to be 0 to 2. at() throws for
    // any other value instead of reading past the array.
    Control& control(ButtonType button) { return controls.at(static_cast<std::size_t>(button)); }
    const Control& control(ButtonType button) const { return controls.at(static_cast<std::size_t>(button)); }
    void listenToInput();
    void touchMoved(const engine::Touch& touch);
    void setHeld(ButtonType button, bool held);
    void showControls();
    void showControlsInfo();
    void hideControlsInfo();

    void findWidgets();
    void countUpCoins(int added);
    void updateHands();
    void updateLowFuelWarning();
    // Takes the member pointer by reference, so that a label made on first use can be stored in
    // it.
    engine::Label* textAt(engine::Label*& label, engine::Vec2 relative);
    void popInStatus(const std::string& text);

    void updatePickupTag(PickupTag& tag, Collectible* pickup, const PickupStyle& style);
    const RaceEventDefinition* findNextCup() const;
    void createNextCupFloater();
    void updateNextCup();

    // Not owned. Null between init and setGameContentLayer, which is why update tests it.
    GameContentLayer* layer = nullptr;
    engine::Node* root = nullptr;
    // These screens belong to the node tree and may leave it by themselves. Weak references turn
    // empty then, so a test of the member tells whether the screen is still there.
    engine::Weak<RaceIntroLayer> raceIntro;
    engine::Weak<PausePopup> pausePopup;
    engine::Weak<RaceResultsScreen> resultsScreen;

    std::array<Control, 3> controls;
    // While false, hideRaceIntro schedules the explanation of the controls.
    bool firstGasPressed = false;
    bool inputBlocked = false;
    bool listening = true;
    // Set by the first accepted restart, so that a second press doesn't start another.
    bool restarting = false;

    // From here to fuelIcon the pointers are borrowed from the layout under root. findWidgets
    // fills them, and they are null before that.
    engine::Widget* pauseButton = nullptr;
    engine::Widget* restartButton = nullptr;
    engine::Widget* skipButton = nullptr;
    engine::Label* countdownText = nullptr;
    engine::Label* timeText = nullptr;
    engine::Label* distanceText = nullptr;
    engine::Label* coinsText = nullptr;
    engine::Label* infoText = nullptr;
    engine::Label* positionText = nullptr;
    engine::Label* statusText = nullptr;
    engine::Label* fuelDistanceText = nullptr;
    engine::LoadingBar* fuelBar = nullptr;
    engine::Widget* rpmMeter = nullptr;
    engine::Node* rpmHand = nullptr;
    engine::Node* boostHand = nullptr;
    engine::Node* fuelHand = nullptr;
    engine::Node* fuelLowIndicator = nullptr;
    engine::Node* coinIcon = nullptr;
    engine::Node* fuelIcon = nullptr;
    // The label's scale in the layout, restored before each coin count.
    float coinsTextScale = 1;
    // What was last asked for, which may differ from what is on the screen while the pedals are
    // hidden.
    bool metersVisible = true;
    // The number from the previous updateCountdown; below 1 no countdown is running, so the go
    // sound stays off.
    int lastCountdown = -1;
    // Empty until the first updateDistance, so that even a distance of 0 is written once.
    std::optional<int> lastShownDistance;

    // Made on first use.
    engine::Label* airtimeText = nullptr;
    engine::Label* wheelieText = nullptr;
    engine::Label* flipText = nullptr;
    engine::Label* levelText = nullptr;
    engine::ShapeNode* debugVectorNode = nullptr;

    PickupTag fuelTag;
    PickupTag targetTag;
    const RaceEventDefinition* nextCup = nullptr;
    Floater* nextCupFloater = nullptr;
    std::shared_ptr<Mission> backgroundMission;
    int debugUpgradeIndex = -1; // all
};
