/*
 * Asks for a store rating and leads a player who declines to a second dialog that offers the
 * feedback form. Both dialogs lie in one layout, and the first is hidden when the second appears.
 * Each answer goes through onAnswer, which logs it and then acts.
 */
#include "ui/menus/feedback/RatePopup.h"

#include "engine/actions/Actions.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/Scene.h"
#include "platform/Lumentrack.h"
#include "platform/PlatformTools.h"
#include "progress/PlayerInfo.h"
#include "ui/menus/feedback/FeedbackPopup.h"

using namespace engine;

namespace {

constexpr float kEntranceSeconds = 0.5f;
constexpr float kEntranceScale = 0.7f;
constexpr float kCloserFadeSeconds = 0.3f;
constexpr int kNeverAskAgain = -1;

void onAnswer(Node* dialog, const char* button, const char* event, const std::function<void()>& action)
{
    Widget* widget = onClick(dialog, button, [event, action] {
        // The log has to come before the action, since rate() overwrites the logged count with -1.
        Lumentrack::getInstance()->logEvent(event)->set("num_times_asked",
                                                        PlayerInfo::instance->getGameStatus()->ratingsasked());
        action();
    });
    setClickSound(widget, "dialog-hide");
}

} // namespace

bool RatePopup::init()
{
    if (!initPopup("rate_popup.csb", Dismissal::None))
        return false;
    fadeInCloser(kCloserFadeSeconds);
    Node* dialog = findNode(layout, "dialog");
    dialog->stopAllActions();
    dialog->setScale(kEntranceScale);
    dialog->runAction(act::scaleTo(kEntranceSeconds, 1.0f, ease::elasticOut()));
    Node* feedbackDialog = setShown(layout, "feedbackDialog", false);

    onAnswer(dialog, "rateButton", "rate_dialog_rate_button", [this] { rate(); });
    onAnswer(dialog, "noButton", "rate_dialog_no_button", [=] {
        dialog->setVisible(false);
        feedbackDialog->setVisible(true);
    });
    // Both dialogs have a noButton, so the search starts at the dialog and not at the layout.
    onAnswer(feedbackDialog, "noButton", "rate_dialog_no_feedback_button", [this] { close(); });
    onAnswer(feedbackDialog, "yesButton", "rate_dialog_feedback_button", [this] { openFeedback(); });
    return true;
}

void RatePopup::rate()
{
    openStoreRating();
    PlayerInfo::instance->getGameStatus()->set_ratingsasked(kNeverAskAgain);
    close();
}

void RatePopup::openFeedback()
{
    if (FeedbackPopup* form = FeedbackPopup::create(nullptr)) {
        form->setFeedbackTypeVisible(false);
        // The form hangs on the scene, as this popup closes right afterwards and would take a
        // child with it.
        getScene()->addChild(form, getLocalZOrder());
    }
    close();
}
