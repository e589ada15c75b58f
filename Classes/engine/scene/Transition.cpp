/*
 * Keeps two scenes going during a change and hands over to the incoming one. The outgoing scene
 * has to be set before onEnter(), which uses it unchecked.
 */
#include "engine/scene/Transition.h"

#include "engine/input/Input.h"

namespace engine {

Transition::Transition(float seconds, Scene* incomingScene) : duration(seconds), incoming(incomingScene) {}

void Transition::hideOutgoingShowIncoming()
{
    if (finished)
        return;
    outgoing->setVisible(false);
    incoming->setVisible(true);
}

void Transition::finish()
{
    // Comes before the flag, because it does nothing once finished is set.
    hideOutgoingShowIncoming();
    finished = true;
}

void Transition::onEnter()
{
    Scene::onEnter();
    input().setEnabled(false);
    if (outgoing->isRunning())
        outgoing->onExitTransitionStart();
    incoming->onEnter();
}

void Transition::onExit()
{
    // Set first, so that a late finish() can't hide the outgoing scene again after it is made
    // visible below.
    finished = true;
    Scene::onExit();
    input().setEnabled(true);
    outgoing->setVisible(true);
    incoming->setVisible(true);
    if (outgoing->isRunning())
        outgoing->onExit();
}

void Transition::render(Renderer& renderer)
{
    for (Scene* scene : {incomingOnTop ? outgoing : incoming, incomingOnTop ? incoming : outgoing}) {
        if (scene && scene->isVisible())
            scene->render(renderer);
    }
    Scene::render(renderer);
}

} // namespace engine
