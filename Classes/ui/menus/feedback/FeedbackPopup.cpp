/*
 * Shows the feedback form, gathers a report from it and posts that. init pauses the race, if there
 * is one, and onExit resumes it, so the two must stay paired however the form is closed. send
 * hands the body to the HTTP layer and closes the form without waiting; the answer arrives later
 * in a handler that shows a message of its own.
 */
#include "ui/menus/feedback/FeedbackPopup.h"

#include "content/levels/LevelDefinition.h"
#include "core/Utils.h"
#include "core/Version.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/TextField.h"
#include "platform/PlatformTools.h"
#include "progress/PlayerInfo.h"
#include "race/GameContentLayer.h"
#include "race/GameUiLayer.h"
#include "ui/menus/feedback/FeedbackReport.h"
#include "ui/menus/popups/GenericPopup.h"
#include "ui/menus/settings/WebAddresses.h"

using namespace engine;

namespace {

constexpr int kMessageZOrder = 200;

std::string orElse(const std::string& text, const char* fallback)
{
    return text.empty() ? fallback : text;
}

} // namespace

std::string getFeedbackScreenshotPath()
{
    return files().getWritablePath() + "screenshot.png";
}

bool FeedbackPopup::init(GameContentLayer* raceLayer)
{
    if (!initPopup("feedback_popup.csb"))
        return false;
    race = raceLayer;
    if (race)
        race->setPaused(true);
    onClick(layout, "popupOk", [this] { close(); });
    Widget* sendButton = onClick(layout, "sendFeedback", [this] { send(); });
    // Sending stays barred until the player has clicked the text field.
    sendButton->setEnabled(false);
    onClick(layout, "feedbackTextField", [sendButton] { sendButton->setEnabled(true); });
    addKeyListener({.pressed = [this](KeyEvent& event) { onKeyPressed(event); }, .released = {}});
    return true;
}

void FeedbackPopup::setFeedbackTypeVisible(bool shown)
{
    Widget* isBug = findNode<Widget>(layout, "isBug");
    isBug->setVisible(shown);
    isBug->setEnabled(shown);
}

void FeedbackPopup::onKeyPressed(const KeyEvent& event)
{
    // While the text field has the keyboard, P is a letter of the message and must not close the
    // form.
    if (event.key == Key::P && !findNode<TextField>(layout, "feedbackTextField")->hasKeyboard())
        scheduleOnce("kill", 0, [this] { close(); });
}

void FeedbackPopup::send()
{
    const auto* isBug = findNode<CheckBox>(layout, "isBug");
    // A hidden defect box counts as not ticked, whatever its state. Outside a race the level is
    // "Menu" and no picture is sent.
    const FeedbackReport report{
        .os = orElse(getAndroidVersion(), "0.0.0"),
        .user = PlayerInfo::instance->getPlayerName(),
        .userId = PlayerInfo::instance->getPlayerId(),
        .device = orElse(getAndroidDevice(), "Unkown"),
        .level = race ? race->getLevelDefinition()->getId() : "Menu",
        .isBug = isBug->isVisible() && isBug->isSelected(),
        .feedback = findNode<TextField>(layout, "feedbackTextField")->getText(),
        .app = kVersionText,
        .screenshot = race ? files().read(getFeedbackScreenshotPath()) : "",
    };
    http::post({WebAddresses::defectReports(),
                {"Content-Type: application/octet-stream"},
                report.toRequestBody(),
                "POST test1"},
               onHttpRequestCompleted);
    close();
}

// Static, because send closes the form right after posting and the answer must not depend on it.
void FeedbackPopup::onHttpRequestCompleted(const http::Response& response)
{
    const char* outcome = response.succeeded() ? "Thank you for your feedback!" : "Sending feedback failed.";
    if (GenericPopup* message = GenericPopup::createOk("", localized(outcome)))
        message->show(kMessageZOrder);
}

void FeedbackPopup::onExit()
{
    if (race) {
        race->setPaused(false);
        if (GameUiLayer* hud = race->getGameUiLayer())
            hud->forgetPauseMenu();
        // BetaOverlay disables this button before it opens the form over a race. The form is the
        // overlay's child, so the search starts at the parent.
        if (auto* button = Utils::findChildByName<Widget>(getParent(), "feedback"))
            button->setEnabled(true);
    }
    Popup::onExit();
}
