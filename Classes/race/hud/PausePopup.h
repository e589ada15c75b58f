#pragma once

#include "core/screens/Popup.h"

class GameContentLayer;

// The pause menu. The race stands still for as long as it is on stage.
class PausePopup : public Popup {
public:
    static PausePopup* create(GameContentLayer* layer) { return engine::makeAndInit<PausePopup>(layer); }
    bool init(GameContentLayer* raceLayer);

    void backToMainMenu();
    void onExit() override;

private:
    void setUpRaceButtons();
    void setUpConfirmation();

    GameContentLayer* layer = nullptr;
    engine::Node* confirmation = nullptr;
};
