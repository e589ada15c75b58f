#pragma once

#include "core/loading/LoadTask.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"

#include <deque>
#include <functional>

namespace engine {
class Label;
class LoadingBar;
} // namespace engine

// The loading scene. It works through a queue of tasks in short slices, so that the screen stays alive, then builds
// the shaders and hands over to the first screen.
class AssetLoader : public engine::Layer {
public:
    static constexpr const char* kSceneName = "asset_loader";

    // What is queued, and which screen is first, concerns every part of the game: the application fills this in
    // before it makes the loading scene (StartUp.cpp). A part left empty does nothing.
    struct Plan {
        std::function<void(AssetLoader&)> fillQueue;
        // Once, when everything has loaded.
        std::function<void()> handOver;
        // The remote configuration has arrived.
        std::function<bool()> configurationReceived;
        // The analytics group that the game data names, shown after the version; empty for none.
        std::function<std::string()> analyticsGroup;
    };
    static inline Plan plan;

    static engine::Scene* createScene();
    static AssetLoader* create() { return engine::makeAndInit<AssetLoader>(); }
    // The engine runs some scene, and it is not this one.
    static bool isLoadingOver();

    bool init();
    void initStudio(const std::string& layoutName);
    void addLoadTask(std::unique_ptr<LoadTask> task) { queue.push_back(std::move(task)); }

    // Such a task runs at the end of loading, and again in reload().
    static void addReloadableTask(std::unique_ptr<LoadTask> task) { mReloadableTasks.push_back(std::move(task)); }
    // Keeps it loaded.
    static void addLoadedTexture(engine::Texture* texture) { mLoadedTextures.emplace_back(texture); }
    // After the GL context has been made anew.
    static void reload();
    static void releaseAssets();

    // The tries of the first start's wait for the remote configuration.
    static inline int mConnectionTimeout = 0;
    // One try of that wait, as a blocking task: true when it is over.
    bool waitForConfiguration();

private:
    void fillQueue();
    void handOver();
    void tick();
    void showVersion();
    void updateBar();

    static inline std::vector<engine::Handle<engine::Texture>> mLoadedTextures;
    static inline std::vector<std::unique_ptr<LoadTask>> mReloadableTasks;

    engine::Node* layout = nullptr;
    float percent = 0;
    engine::LoadingBar* loadingBar = nullptr;
    engine::Label* loadingText = nullptr;
    engine::Label* versionText = nullptr;
    int totalTasks = 0;
    int initialTasks = 0;
    int reloadIndex = 0;
    bool handedOver = false;
    std::deque<std::unique_ptr<LoadTask>> queue;
};
