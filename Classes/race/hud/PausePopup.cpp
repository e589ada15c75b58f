/*
 * Pauses the race for as long as the menu is open, and offers to resume, retry or leave. init
 * pauses the layer and wires the buttons for the game mode; onExit resumes the layer, tells the
 * HUD that the menu is gone and flushes stored data, however the menu was closed. Buttons that end
 * the race act on the layer first and close the menu last. Leaving through the confirmation
 * settles the rank before the event is aborted.
 */
#include "race/hud/PausePopup.h"

#include "core/DataManager.h"
#include "core/Utils.h"
#include "core/scenes/TransitionManager.h"
#include "core/screens/Screen.h"
#include "core/screens/SoundSwitches.h"
#include "engine/layout/LayoutRule.h"
#include "progress/PlayerInfo.h"
#include "race/GameContentLayer.h"
#include "race/GameUiLayer.h"
#include "race/RaceInfo.h"

using namespace engine;

namespace {

// A tournament race returns to this depth of the scene stack; backToMainMenu uses 1 for the other
// modes.
constexpr int kTournamentScreenLevel = 3;

// The button below a hidden one moves up into its row, and the dialog loses a row, so no gap is left where a button
// would be.
void closeRowOf(Node* layout, const Node* hidden, Node* below)
{
    const auto* hiddenRule = hidden->getComponent<LayoutRule>();
    auto* belowRule = below->getComponent<LayoutRule>();
    auto* dialogRule = findNode(layout, "dialog")->getComponent<LayoutRule>();
    // Without the rules to work with, the layout stays as it is, gap included.
    if (!hiddenRule || !belowRule || !dialogRule || !dialogRule->size)
        return;
    // Must come before the next line, which overwrites the lower position. With rows at 200 and
    // 120, the dialog gets 80 points shorter. Nothing moves until layOut applies the rules.
    dialogRule->size->points.y -= hiddenRule->position.points.y - belowRule->position.points.y;
    belowRule->position = hiddenRule->position;
    layOut(*layout);
}

} // namespace

bool PausePopup::init(GameContentLayer* raceLayer)
{
    if (!initPopup("PausePopup.csb", Dismissal::None))
        return false;
    layer = raceLayer;
    layer->setPaused(true);
    setUpRaceButtons();
    wireSoundSwitches(layout);
    setUpConfirmation();
    addKeyListener({.pressed = [this](KeyEvent& event) {
        // Closing waits for the scheduler, so the popup is not taken down from inside its own key
        // handler.
        if (event.key == Key::P)
            scheduleOnce("kill", 0, [this] { close(); });
    }});
    return true;
}

void PausePopup::onExit()
{
    layer->setPaused(false);
    // The layer may have no HUD by now. If it has one, it must drop its pointer to this popup.
    if (GameUiLayer* hud = layer->getGameUiLayer())
        hud->forgetPauseMenu();
    DataManager::getInstance()->flush();
    Popup::onExit();
}

void PausePopup::setUpRaceButtons()
{
    onClick(layout, "resumeButton", [this] { close(); });
    Widget* retry = onClick(layout, "retryButton", [this] {
        // The run is finalised as DriverEjected before restartRace, which drops the replay.
        layer->finalizeCaptureAndSave(PlayerInfo::instance->getWcRank(), FinishingStatus::DriverEjected);
        layer->restartRace(false, false, false);
        close();
    });
    Widget* exit = onClick(layout, "exitRace", [this] {
        layer->eject();
        close();
    });

    // A ranked race cannot be retried, so exit moves up into the free row.
    retry->setVisible(layer->getGameMode() != GameMode::Default);
    if (!retry->isVisible())
        closeRowOf(layout, retry, exit);
    // The tutorial has no exit, so retry takes over its place.
    if (layer->getGameMode() == GameMode::TutorialRace) {
        exit->setVisible(false);
        retry->setPosition(exit->getPosition());
    }
}

void PausePopup::setUpConfirmation()
{
    confirmation = setShown(layout, "areYouSure", false);
    if (layer->getGameMode() == GameMode::Default) {
        const RaceInfo& race = *layer->getRaceInfo();
        // The rank for finishing last less the rank at the start, so a loss comes out negative. It
        // is turned into points and cut to a whole number.
        const float change = race.getWcRankWithFinishPosition(RaceInfo::kCupRacers, true) - race.wcRankAtStart;
        setText(confirmation, "rankPenalty",
                Utils::makeString(localized("RANK PENALTY FROM ABORT:\n%d").c_str(),
                                  static_cast<int>(change * kPointsPerRank)));
    }
    // Hidden in the other modes, where the text was never filled in.
    setShown(confirmation, "rankPenalty", layer->getGameMode() == GameMode::Default);

    onClickWithSound(confirmation, "yes", "", [this] {
        // The rank is written first, while the race still has its ghosts to count; abortRaceEvent
        // then leaves the race. Outside ranked races the first call does nothing.
        layer->abortRankedRace();
        layer->abortRaceEvent();
        close();
    });
    for (const char* name : {"no", "yesNoOk"})
        onClickWithSound(confirmation, name, "", [this] { confirmation->setVisible(false); });
    onClickWithSound(layout, "popupOk", "dialog-hide", [this] {
        // An open question is dismissed first; only a second press closes the menu.
        if (confirmation->isVisible())
            confirmation->setVisible(false);
        else
            close();
    });
}

void PausePopup::backToMainMenu()
{
    layout->removeFromParent();
    // Saves in every mode, including a challenge, which abortRace leaves out. abortRace then stops
    // the race without changing scenes, so the pop follows here.
    layer->saveData();
    layer->abortRace();
    const int level = layer->getGameMode() == GameMode::Tournament ? kTournamentScreenLevel : 1;
    TransitionManager::getInstance()->popToStackLevel(level, TransitionType::Scene);
}
