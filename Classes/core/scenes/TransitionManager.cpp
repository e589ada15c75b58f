/*
 * Keeps a stack of named scenes, each with the factory that can rebuild it, in step with the
 * engine's own stack, which gets the scene wrapped in a transition. Where a scene has to be built,
 * that comes first, so a factory that gives null leaves both stacks as they were. The running
 * scene's name is read from the top entry, so it is noted before the stack changes. Apart from the
 * stack there are a cache of scenes by name and a queue of actions that run one at a time.
 */
#include "core/scenes/TransitionManager.h"

#include "core/scenes/Transitions.h"
#include "engine/io/Log.h"
#include "engine/scene/SceneStack.h"

#include <algorithm>

using namespace engine;

namespace {

Scene* build(const TransitionManager::SceneFactory& factory)
{
    Scene* scene = factory();
    if (!scene)
        log("ERROR: A scene could not be built");
    return scene;
}

} // namespace

TransitionManager* TransitionManager::getInstance()
{
    static TransitionManager instance;
    return &instance;
}

Scene* TransitionManager::createTransition(TransitionType type, Scene* scene)
{
    switch (type) {
    case TransitionType::Scene:
        return SceneTransition::create(scene);
    case TransitionType::Flag:
        return FlagTransition::create(scene);
    case TransitionType::Interstitial:
        // Without a hook the scene goes in unwrapped, as for None.
        return commercialBreak.createTransition ? commercialBreak.createTransition(scene) : scene;
    case TransitionType::None:
        break;
    }
    return scene;
}

void TransitionManager::pushScene(SceneFactory factory, TransitionType type)
{
    Scene* scene = build(factory);
    if (!scene)
        return;
    previousScene = getRunningSceneName();
    logSceneChange(previousScene, scene->getName(), "push");
    stack.push_back({scene->getName(), std::move(factory), scene});
    scenes().push(createTransition(type, scene));
}

void TransitionManager::replaceScene(SceneFactory factory, TransitionType type)
{
    Scene* scene = build(factory);
    if (!scene)
        return;
    previousScene = getRunningSceneName();
    logSceneChange(previousScene, scene->getName(), "replace");
    // An empty stack counts as the loading screen, which has no entry here, so the first replace
    // only adds one.
    if (!stack.empty())
        stack.pop_back();
    stack.push_back({scene->getName(), std::move(factory), scene});
    scenes().replace(createTransition(type, scene));
}

void TransitionManager::popScene(TransitionType type)
{
    // With one scene left this asks for level 0, which popTo() ignores, so the last scene stays.
    popTo(getStackSize() - 1, type, "pop");
}

void TransitionManager::popToStackLevel(int level, TransitionType type)
{
    // The range checks come first because they guard both stack accesses. With main_menu, another
    // scene and game_scene on the stack, level 1 qualifies and level 2 does not.
    const bool raceToMenu = level >= 1 && level < getStackSize() && stack.back().name == "game_scene" &&
                            stack[level - 1].name == "main_menu";
    // isDue is asked only for a qualifying pop, and a due break overrides the caller's transition.
    const bool showsBreak = raceToMenu && commercialBreak.isDue && commercialBreak.isDue();
    popTo(level, showsBreak ? TransitionType::Interstitial : type, "pop_to_level");
}

void TransitionManager::popTo(int level, TransitionType type, const char* logType)
{
    // The level is the number of scenes that remain: of three scenes, 1 and 2 pop, while 0 and 3
    // do nothing.
    if (level < 1 || level >= getStackSize())
        return;
    previousScene = getRunningSceneName();
    stack.resize(level);
    // The stack is already cut, so the running name is now that of the revealed scene.
    logSceneChange(previousScene, getRunningSceneName(), logType);
    scenes().popToLevel(level, [type](Scene* revealed) { return createTransition(type, revealed); });
}

void TransitionManager::popToRootScene(bool recreate, TransitionType type)
{
    if (stack.empty() || (stack.size() == 1 && !recreate))
        return;
    Scene* root = recreate ? build(stack.front().factory) : stack.front().scene.get();
    if (!root)
        return;
    if (recreate) {
        // Drops the scenes but keeps their factories, so getCachedScene() builds each again when
        // it is next asked for.
        for (auto& [name, cached] : cache)
            cached.scene.reset();
    }
    // Rebuilding a root that is already on top is no change of scene: it is not logged, and
    // previousScene stays.
    const bool leavesScenes = stack.size() > 1;
    if (leavesScenes)
        previousScene = getRunningSceneName();
    stack.resize(1);
    stack.front().scene = root;
    scenes().popToRoot();
    scenes().replace(createTransition(type, root));
    if (leavesScenes)
        logSceneChange(previousScene, stack.front().name, "pop_to_root");
}

std::string TransitionManager::getRunningSceneName() const
{
    return stack.empty() ? "loading_screen" : stack.back().name;
}

Scene* TransitionManager::getScene(const std::string& name) const
{
    // Searches from the bottom, so of two scenes with the same name the lower one is found.
    const auto entry = std::ranges::find(stack, name, &SceneInfo::name);
    return entry == stack.end() ? nullptr : entry->scene.get();
}

void TransitionManager::addSceneToCache(SceneFactory factory)
{
    if (Scene* scene = build(factory))
        cache[scene->getName()] = {scene->getName(), std::move(factory), scene};
}

Scene* TransitionManager::getCachedScene(const std::string& name)
{
    const auto entry = cache.find(name);
    if (entry == cache.end()) {
        log("Eror: cached scene '%s' not found", name.c_str());
        return nullptr;
    }
    SceneInfo& cached = entry->second;
    // Empty after an invalidation or a rebuilt root. If the build fails, the result is null and
    // the next call tries again.
    if (!cached.scene)
        cached.scene = build(cached.factory);
    return cached.scene;
}

void TransitionManager::invalidateCachedScene(const std::string& name)
{
    if (const auto entry = cache.find(name); entry != cache.end())
        entry->second.scene.reset();
}

void TransitionManager::startAction(std::function<void()> action, bool front)
{
    // The first entry is the action now running, so "front" means directly after it: with A
    // running and B waiting, C goes in as A, C, B.
    actions.insert(front && !actions.empty() ? actions.begin() + 1 : actions.end(), std::move(action));
    // A size of 1 means that nothing was running; otherwise the action waits for
    // actionCompleted().
    if (actions.size() == 1)
        runFirstAction();
}

void TransitionManager::actionCompleted()
{
    if (actions.empty())
        return;
    // Drops the running action, so each action must report its completion once: a second report
    // would drop the next one while it runs.
    actions.pop_front();
    if (!actions.empty())
        runFirstAction();
}

void TransitionManager::runFirstAction()
{
    // A copy, since it may complete, and so be destroyed, before it returns.
    const std::function<void()> action = actions.front();
    action();
}

void TransitionManager::onBackground()
{
    logSceneChange(getRunningSceneName(), "background", "suspend");
}

void TransitionManager::onForeground()
{
    logSceneChange("background", getRunningSceneName(), "suspend");
}

void TransitionManager::releaseScenes()
{
    // Waiting actions are dropped without being run.
    actions.clear();
    stack.clear();
    cache.clear();
}

void TransitionManager::logSceneChange(const std::string& previous, const std::string& next, const char* type)
{
    // Restarts at each logged change, going to the background included, so a stay interrupted that
    // way is reported in parts.
    const int seconds = sceneTimer.restart();
    sceneChanged(previous, next, type, seconds);
    log("Switching scene from %s to %s; stayed for %d seconds", previous.c_str(), next.c_str(), seconds);
}
