#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// A scene that leads from the running scene to another. It is handed to the scene stack in place of that scene.
//
// Both scenes run while it does, and input is off. It draws whichever of the two are visible, each with its own
// cameras, and then its own children. A subclass starts its animation in onEnter and ends it with finish().
class Transition : public Scene {
public:
    Transition(float seconds, Scene* incomingScene);

    float getDuration() const { return duration; }
    Scene* getIncoming() const { return incoming; }
    // Known from onEnter on. An empty scene when none was running.
    Scene* getOutgoing() const { return outgoing; }

    void setIncomingOnTop(bool value) { incomingOnTop = value; }
    void hideOutgoingShowIncoming();
    // The incoming scene becomes the running one in the next frame. Harmless when repeated or late.
    void finish();

    void onEnter() override;
    void onExit() override;
    void render(Renderer& renderer) override;

private:
    friend class SceneStack;

    float duration;
    Handle<Scene> incoming;
    Handle<Scene> outgoing;
    bool incomingOnTop = true;
    bool finished = false;
};

} // namespace engine
