#include "engine/scene/SceneStack.h"

#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transition.h"

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

SceneStack& scenes()
{
    static auto& instance = *new SceneStack;
    return instance;
}

void SceneStack::push(Scene* scene)
{
    if (!scene)
        return;
    stack.emplace_back();
    setTop(scene);
}

void SceneStack::replace(Scene* scene)
{
    if (scene && !stack.empty())
        dropTop();
    push(scene);
}

void SceneStack::pop(const TransitionFactory& factory)
{
    if (!stack.empty())
        popToLevel(stack.size() - 1, factory);
}

void SceneStack::popToLevel(std::size_t level, const TransitionFactory& factory)
{
    if (level == 0 || level >= stack.size())
        return;
    while (stack.size() > level)
        dropTop();
    Scene* wrapped = factory ? factory(stack.back()) : nullptr;
    setTop(wrapped ? wrapped : stack.back().get());
}

bool SceneStack::isChanging() const
{
    return changed || dynamic_cast<Transition*>(running.get());
}

void SceneStack::setTop(Scene* scene)
{
    nextTransition = dynamic_cast<Transition*>(scene);
    stack.back() = nextTransition ? nextTransition->getIncoming() : scene;
    changed = true;
    textures().keepMadeSince(stack.back()->getTexturesMadeBefore());
}

void SceneStack::dropTop()
{
    dropped.push_back(std::move(stack.back()));
    stack.pop_back();
}

void SceneStack::applyChanges()
{
    if (const auto* transition = dynamic_cast<Transition*>(running.get());
        transition && (transition->finished || changed))
        endTransition();
    if (std::exchange(changed, false))
        showTop();
    cleanUpDropped();
}

void SceneStack::endTransition()
{
    const Handle<Transition> transition = static_cast<Transition*>(running.get());
    running = transition->getIncoming();
    transition->onExit();
    transition->cleanup();
    running->onEnterTransitionFinished();
}

void SceneStack::showTop()
{
    const Handle<Transition> transition = std::move(nextTransition);
    const Handle<Scene> previous = running;
    if (previous == stack.back())
        return;
    if (transition) {
        transition->outgoing = previous ? previous.get() : Scene::create();
        running = transition.get();
    } else {
        const Handle<Scene> next = stack.back();
        if (previous) {
            previous->onExitTransitionStart();
            previous->onExit();
        }
        running = next;
    }
    running->onEnter();
    running->onEnterTransitionFinished();
}

// A dropped scene waits here while it still runs, behind a transition or because the change came in mid-frame.
void SceneStack::cleanUpDropped()
{
    bool anyGone = false;
    for (const Handle<Scene>& scene : std::exchange(dropped, {})) {
        if (std::ranges::count(stack, scene.get(), &Handle<Scene>::get) > 0)
            continue;
        if (scene->isRunning()) {
            dropped.push_back(scene);
        } else {
            scene->cleanup();
            anyGone = true;
        }
        // Nodes that it removed on its way out go first.
        drainReleasePool();
    }
    if (!anyGone)
        return;
    // The pictures that only those scenes showed go with them, the glyphs start over for what is shown from now on,
    // and the memory that they held goes back to the system, which the allocator would otherwise keep.
    textures().removeUnused();
    glyphAtlas().shrink();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void SceneStack::clear()
{
    if (dynamic_cast<Transition*>(running.get()))
        endTransition();
    if (running) {
        running->onExitTransitionStart();
        running->onExit();
    }
    while (!stack.empty())
        dropTop();
    running.reset();
    nextTransition.reset();
    changed = false;
    cleanUpDropped();
}

} // namespace engine
