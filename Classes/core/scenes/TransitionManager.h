#pragma once

#include "core/KREvent.h"
#include "core/KRTimer.h"
#include "engine/scene/Scene.h"

#include <deque>
#include <unordered_map>

enum class TransitionType {
    None,
    Scene,        // a grey fade
    Flag,         // stripes that slide across, into a race
    Interstitial, // a commercial break
};

// The one way to change screens. It mirrors the engine's scene stack with each scene's name and factory, wraps changes
// in transitions, reports them to analytics, keeps prebuilt scenes, and runs UI actions one after another.
class TransitionManager {
public:
    // One that gives null leaves everything as it was.
    using SceneFactory = std::function<engine::Scene*()>;

    struct SceneInfo {
        std::string name;
        SceneFactory factory;
        engine::Handle<engine::Scene> scene;
    };

    // The break before an ad, which the menus and the ads of the platform fill in at launch (offerCommercialBreaks).
    // Left empty, no break is ever due and an Interstitial change has no transition.
    struct CommercialBreak {
        std::function<bool()> isDue;
        std::function<engine::Scene*(engine::Scene*)> createTransition;
    };
    static inline CommercialBreak commercialBreak;

    static TransitionManager* getInstance();
    static engine::Scene* createTransition(TransitionType type, engine::Scene* scene);

    void pushScene(SceneFactory factory, TransitionType type);
    void replaceScene(SceneFactory factory, TransitionType type);
    void popScene(TransitionType type);
    // Level 1 is the root. From a race to the main menu it shows a commercial break when one is due.
    void popToStackLevel(int level, TransitionType type);
    // Recreating also drops the cached scenes.
    void popToRootScene(bool recreate, TransitionType type);

    // "loading_screen" while the stack is empty.
    std::string getRunningSceneName() const;
    engine::Scene* getScene(const std::string& name) const;
    int getStackSize() const { return static_cast<int>(stack.size()); }

    void addSceneToCache(SceneFactory factory);
    engine::Scene* getCachedScene(const std::string& name);
    void invalidateCachedScene(const std::string& name);

    // Runs it when those before it have called actionCompleted(); with `front`, right after the one that runs.
    void startAction(std::function<void()> action, bool front = false);
    void actionCompleted();
    bool isActionQueueEmpty() const { return actions.empty(); }

    // Raised by every change: the previous scene's name, the next one's, the kind of change, and the whole seconds
    // spent on the previous one.
    KREvent<const std::string&, const std::string&, const char*, int> sceneChanged;

    void onBackground();
    void onForeground();
    // Lets go of every scene, while the services that their destructors use still exist.
    void releaseScenes();

private:
    void logSceneChange(const std::string& previous, const std::string& next, const char* type);
    void popTo(int level, TransitionType type, const char* logType);
    void runFirstAction();

    std::vector<SceneInfo> stack;
    std::deque<std::function<void()>> actions;
    std::unordered_map<std::string, SceneInfo> cache;
    std::string previousScene;
    KRTimer sceneTimer;
};
