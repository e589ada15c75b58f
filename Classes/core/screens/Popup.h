#pragma once

#include "core/screens/Screen.h"
#include "engine/scene/Layer.h"

// A dialog over the running scene, built on the kit's "popup" piece: its "closer" fades in and its "dialog" springs
// in, and "closer", "popupX" and BACK dismiss it. A layout may lack any of the three nodes.
class Popup : public engine::Layer {
public:
    enum class Dismissal {
        Any,
        NoBackKey, // BACK goes to whatever lies behind
        None,      // the subclass wires its own ways out
    };

    // Adds it to the running scene.
    void show(int zOrder);
    // What the player's ways out do.
    virtual void close() { removeFromParent(); }
    // close(), with the sound of a dialog that goes away.
    void dismiss();

protected:
    bool initPopup(const std::string& layoutFile, Dismissal dismissal = Dismissal::Any);
    // In place of the usual quick fade.
    void fadeInCloser(float seconds);
    // BACK and the named widgets dismiss it.
    void dismissOnBackOr(std::initializer_list<const char*> names);

    engine::Node* layout = nullptr;
};
