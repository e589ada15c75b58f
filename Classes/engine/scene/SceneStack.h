#pragma once

#include "engine/scene/Scene.h"

#include <functional>
#include <vector>

namespace engine {

class Transition;

// Which scene runs. Changes alter the stack at once, so that several compose, and take effect in the next frame; a
// transition that is still under way then is cut short. Scenes under the top have exited but keep their timers and
// actions; scenes that leave the stack are cleaned up.
class SceneStack {
public:
    // Wraps the scene that a pop reveals, or returns it as it is.
    using TransitionFactory = std::function<Scene*(Scene* revealed)>;

    // The scene may be a Transition.
    void push(Scene* scene);
    // On an empty stack it pushes.
    void replace(Scene* scene);
    // None of these removes the root. Level 1 is the root.
    void pop(const TransitionFactory& factory = {});
    void popToLevel(std::size_t level, const TransitionFactory& factory = {});
    void popToRoot() { popToLevel(1); }

    // The transition while one is under way; null before the first scene has started.
    Scene* getRunningScene() const { return running; }
    // The one that will be running when all changes are through.
    Scene* getSettledScene() const { return stack.empty() ? nullptr : stack.back().get(); }
    std::size_t size() const { return stack.size(); }
    // A change is pending or a transition is under way.
    bool isChanging() const;

    // The frame loop's side.
    void applyChanges();
    void clear();

private:
    void setTop(Scene* scene);
    void dropTop();
    void endTransition();
    void showTop();
    void cleanUpDropped();

    std::vector<Handle<Scene>> stack;
    std::vector<Handle<Scene>> dropped;
    Handle<Scene> running;
    Handle<Transition> nextTransition;
    bool changed = false;
};

SceneStack& scenes();

} // namespace engine
