/*
 * A popup loads its layout, starts the entrance animations on the parts it finds there, and
 * connects the ways out. All of those end in close(), which subclasses may override, and dismiss()
 * puts a sound before it.
 */
#include "core/screens/Popup.h"

#include "core/Utils.h"
#include "engine/actions/Actions.h"
#include "engine/scene/SceneStack.h"
#include "engine/scene/Transition.h"

using namespace engine;

namespace {

constexpr float kEntranceSeconds = 0.25f;
constexpr float kDialogStartScale = 0.7f;

} // namespace

void Popup::show(int zOrder)
{
    Scene* running = scenes().getRunningScene();
    // A transition would take the popup along when it ends.
    if (Scene* scene = dynamic_cast<Transition*>(running) ? scenes().getSettledScene() : running)
        scene->addChild(this, zOrder);
}

// On false the popup has no layout, so the other protected methods must not be called.
bool Popup::initPopup(const std::string& layoutFile, Dismissal dismissal)
{
    layout = addFullScreenLayout(this, layoutFile);
    if (!layout)
        return false;
    if (Node* closer = layout->findDescendant("closer")) {
        // The layout's own opacity is read before it is cleared, as it is what the fade ends at.
        const std::uint8_t restOpacity = closer->getOpacity();
        closer->setOpacity(0);
        closer->runAction(act::fadeTo(kEntranceSeconds, restOpacity));
    }
    if (Node* dialog = layout->findDescendant("dialog")) {
        const float restScale = dialog->getScale();
        // A dialog laid out at scale 0.8 starts at 0.56 and springs back to 0.8.
        dialog->setScale(restScale * kDialogStartScale);
        dialog->runAction(act::scaleTo(kEntranceSeconds, restScale, ease::backOut));
    }
    if (dismissal != Dismissal::None) {
        for (const char* name : {"closer", "popupX"})
            Utils::findAndSetButtonListener(layout, name, [this] { close(); });
    }
    if (dismissal == Dismissal::Any)
        onBackKey(this, [this] { close(); });
    return true;
}

void Popup::dismiss()
{
    playSound("dialog-hide");
    close();
}

void Popup::fadeInCloser(float seconds)
{
    Node* closer = findNode(layout, "closer");
    // The entrance fade from initPopup may still be running and would drive the same opacity.
    closer->stopAllActions();
    closer->setOpacity(0);
    closer->runAction(act::fadeIn(seconds, ease::sineInOut));
}

void Popup::dismissOnBackOr(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        setClickSound(onClick(layout, name, [this] { dismiss(); }), "");
    onBackKey(this, [this] { dismiss(); });
}
