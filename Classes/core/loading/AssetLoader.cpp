#include "core/loading/AssetLoader.h"

#include "core/Version.h"
#include "core/screens/Screen.h"
#include "engine/io/Clock.h"
#include "engine/io/Log.h"
#include "engine/scene/SceneStack.h"
#include "engine/ui/LoadingBar.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

constexpr float kTickSeconds = 0.05f;
constexpr std::chrono::duration<double> kSlice(1.0f / 30);
constexpr int kMostConfigurationTries = 69;

bool configurationReceived()
{
    return AssetLoader::plan.configurationReceived && AssetLoader::plan.configurationReceived();
}

} // namespace

Scene* AssetLoader::createScene()
{
    Scene* scene = Scene::create();
    scene->setName(kSceneName);
    AssetLoader* loader = create();
    loader->initStudio("assetloader.csb");
    scene->addChild(loader);
    return scene;
}

bool AssetLoader::isLoadingOver()
{
    const Scene* running = scenes().getRunningScene();
    return running && running->getName() != kSceneName;
}

bool AssetLoader::init()
{
    schedule("tick", {.interval = kTickSeconds}, [this](float) { tick(); });
    fillQueue();
    initialTasks = static_cast<int>(queue.size());
    totalTasks = initialTasks + static_cast<int>(mReloadableTasks.size());
    return true;
}

void AssetLoader::initStudio(const std::string& layoutName)
{
    layout = addFullScreenLayout(this, layoutName);
    versionText = findNode<Label>(this, "versionText");
    loadingText = findNode<Label>(this, "Loadingtext");
    loadingBar = findNode<LoadingBar>(this, "loadingBar");
    loadingBar->setPercent(0);
}

void AssetLoader::reload()
{
    for (const auto& task : mReloadableTasks)
        task->load();
}

void AssetLoader::releaseAssets()
{
    mLoadedTextures.clear();
    mReloadableTasks.clear();
}

void AssetLoader::tick()
{
    const auto hasTime = [start = clock::monotonic()] { return clock::monotonic() - start < kSlice; };
    if (queue.empty()) {
        while (hasTime() && reloadIndex < std::ssize(mReloadableTasks))
            mReloadableTasks[reloadIndex++]->load();
        if (reloadIndex == std::ssize(mReloadableTasks) && !std::exchange(handedOver, true))
            handOver();
    }
    while (hasTime() && !queue.empty()) {
        if (queue.front()->load())
            queue.pop_front();
        showVersion();
    }
    updateBar();
}

void AssetLoader::fillQueue()
{
    if (plan.fillQueue)
        plan.fillQueue(*this);
}

void AssetLoader::handOver()
{
    if (plan.handOver)
        plan.handOver();
}

bool AssetLoader::waitForConfiguration()
{
    if (++mConnectionTimeout > kMostConfigurationTries) {
        log("Config not received yet but giving up");
        return true;
    }
    if (configurationReceived())
        return true;
    loadingText->setText(localized("CONNECTING TO SERVER..."));
    clock::sleep(100ms);
    return false;
}

void AssetLoader::showVersion()
{
    if (!configurationReceived() || versionText->isVisible())
        return;
    const std::string group = plan.analyticsGroup ? plan.analyticsGroup() : "";
    versionText->setText(kVersionText + (group.empty() ? "" : " - " + group));
    versionText->setVisible(true);
}

void AssetLoader::updateBar()
{
    if (!loadingBar || percent >= 100)
        return;
    percent = static_cast<float>(initialTasks + reloadIndex - std::ssize(queue)) * 100 / totalTasks;
    loadingBar->setPercent(percent);
}
