/*
 * Shows a popup over the running scene and reports how it ended. run() adds it to the scene and
 * ties the answer to its exit; the button or the timer leads to complete(), which sets the flag
 * that the answer passes on.
 */
#include "platform/desktop/HostPopup.h"

#include "engine/actions/Actions.h"
#include "engine/scene/SceneStack.h"
#include "engine/ui/LoadingBar.h"

using namespace engine;

void HostPopup::run(const Content& content, std::function<void(bool)> answer)
{
    constexpr int kAboveEverything = 10000;
    auto* popup = makeAndInit<HostPopup>(content);
    // Over everything, as a phone shows it: also over a transition such as the commercial break, which waits for the
    // answer. A transition that ends first takes the popup along.
    if (Scene* running = scenes().getRunningScene(); popup && running)
        running->addChild(popup, kAboveEverything);
    // Without a scene, or when init failed, no exit would ever come, so the answer is given here.
    if (!popup || !popup->isRunning()) {
        answer(false);
        return;
    }
    popup->setOnExit([popup, answer = std::move(answer)] {
        answer(popup->wentThrough);
        popup->removeFromParent();
    });
}

bool HostPopup::init(const Content& content)
{
    if (!initPopup("desktop/host_popup.csb"))
        return false;
    setName("hostPopup");
    setText(layout, "title", localized(content.title));
    setText(layout, "message", localized(content.message));

    const bool waits = !content.button.empty();
    setShown(layout, "progress", !waits);
    Widget* confirm = onClick(layout, "confirm", [this] { complete(); });
    confirm->setVisible(waits);
    setText(confirm, "title", localized(content.button));
    if (!waits) {
        auto* bar = findNode<LoadingBar>(layout, "progressBar");
        bar->setPercent(0);
        // The tween's share of the time, from 0 to 1, becomes the percentage; only a full bar
        // completes the popup.
        runAction(act::sequence(act::tween(content.seconds, [bar](float t) { bar->setPercent(100 * t); }),
                                act::call([this] { complete(); })));
    }
    return true;
}

void HostPopup::complete()
{
    // Set before closing, because the exit callback reads it.
    wentThrough = true;
    close();
}
