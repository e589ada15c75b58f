#pragma once

#include "engine/scene/Transition.h"

// A transition that switches the scenes while a picture covers them.
class CoverTransition : public engine::Transition {
public:
    using Transition::Transition;
    void onExit() override;

protected:
    // Adds the layer, which comes and then goes by these actions.
    void runCover(engine::Node* layer, engine::ActionPtr come, engine::ActionPtr go, const char* sound);
};

class SceneTransition : public CoverTransition {
public:
    static SceneTransition* create(Scene* scene) { return engine::make<SceneTransition>(0.15f, scene); }
    using CoverTransition::CoverTransition;
    void onEnter() override;
};

class FlagTransition : public CoverTransition {
public:
    static FlagTransition* create(Scene* scene) { return engine::make<FlagTransition>(0.45f, scene); }
    using CoverTransition::CoverTransition;
    void onEnter() override;
};
