/*
 * Asks for a picture of the screen when the feedback button is clicked, and opens the feedback
 * form.
 */
#include "ui/menus/feedback/BetaOverlay.h"

#include "engine/Engine.h"
#include "engine/io/Log.h"
#include "race/GameContentLayer.h"
#include "ui/menus/feedback/FeedbackPopup.h"

using namespace engine;

bool BetaOverlay::init(GameContentLayer* raceLayer)
{
    race = raceLayer;
    if (!addFullScreenLayout(this, "beta_overlay.csb"))
        return false;
    onClick(this, "feedback", [this] { captureAndAsk(); });
    return true;
}

void BetaOverlay::captureAndAsk()
{
    // Without a race the capture answers through a callback, and only that opens the form, so the
    // form cannot appear in its own picture. Over a race it opens at once.
    if (!race) {
        frameLoop().captureScreen(getFeedbackScreenshotPath(),
                                  guarded([this](bool success, const std::string&) { afterCaptured(success); }));
        return;
    }
    race->saveCleanScreenshot();
    // The form enables it again when it closes.
    findNode<Widget>(this, "feedback")->setEnabled(false);
    showFeedbackPopup();
}

void BetaOverlay::afterCaptured(bool success)
{
    if (success)
        showFeedbackPopup();
    else
        engine::log("Capture screen failed.");
}

void BetaOverlay::showFeedbackPopup()
{
    addChild(FeedbackPopup::create(race));
}
