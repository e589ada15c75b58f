// The application's side of the server connection: keeping it up, and acting on what the server pushes.

#include "GameApplication.h"
#include "content/Economy.h"
#include "content/GameData.h"
#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "core/json/JsonCache.h"
#include "core/json/JsonParser.h"
#include "core/loading/AssetLoader.h"
#include "core/scenes/TransitionManager.h"
#include "core/utils/Saturate.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/SceneStack.h"
#include "engine/scene/Scheduler.h"
#include "online/GameServer.h"
#include "online/SyncManager.h"
#include "platform/Lumentrack.h"
#include "platform/NotificationManager.h"
#include "platform/PlatformTools.h"
#include "progress/PlayerInfo.h"
#include "ui/menus/popups/GenericPopup.h"

using namespace engine;

namespace {

// The wait grows by this much with each failure in a row.
constexpr float kReconnectStepSeconds = 2;
constexpr float kLongestReconnectSeconds = 15;
constexpr int kLoggedServerKind = 2;

// A broken text would replace the good copy, and be reported again at every start.
bool isWorthCaching(const std::string& text)
{
    // Passes an empty text or a JSON object. {"a":1} is stored, while [1] parses but is refused
    // because it is not an object.
    nlohmann::json document;
    std::string error;
    return text.empty() || (tryParseJson(text, document, error) && document.is_object());
}

} // namespace

void GameApplication::connectToGameServer()
{
    // Every way of connecting comes through here, including timers, lost connections and the retry
    // button, so this one flag stops them all once the server has called the game out of date.
    if (!connectionAllowed)
        return;
    if (gameServer->connected) {
        log("Already connected");
        storeCareerInCloud();
        return;
    }
    log("Connecting to game server: %d", kLoggedServerKind);
    // Runs once the connection is up. Resetting the delay makes the next failure start again from
    // the shortest wait.
    gameServer->connect([this] {
        log("Connected to game server: %d", kLoggedServerKind);
        gameServer->getGameParameters([this](const auto& parameters) { gameParametersReceived(parameters); });
        storeCareerInCloud();
        reconnectDelay = 0;
    });
}

void GameApplication::onConnectFailed()
{
    // Failures in a row wait 2, 4, 6 and so on up to 14 seconds, then 15 each time, as 14 + 2 is
    // cut to the limit.
    reconnectDelay = std::min(reconnectDelay + kReconnectStepSeconds, kLongestReconnectSeconds);
    scheduler().scheduleOnce(this, "reconnect", reconnectDelay, [this] { connectToGameServer(); });
}

void GameApplication::onHandshake(int response)
{
    if (response != kHandshakeOutOfDate)
        return;
    // Set even while loading is still going on, when no dialog is put up from here.
    connectionAllowed = false;
    if (AssetLoader::isLoadingOver())
        showStoreDialog("update_available");
}

void GameApplication::onRetryConnectionClicked()
{
    log("onRetryConnectionClicked");
    connectToGameServer();
    AssetLoader::mConnectionTimeout = 0;
}

void GameApplication::gameParametersReceived(const std::shared_ptr<GameParameters>& parameters)
{
    if (parameters->has_servertime()) {
        // What must be added to the local clock to get the server's: a server at 1100 and a local
        // clock at 1000 give 100. The difference is clamped because the setting holds an int. It
        // is stored so that the next launch can use it before connecting.
        const int offset = saturateToInt(parameters->servertime() - Utils::getLocalTimeStampNow());
        settings().setInt(kServerTimeOffsetKey, offset);
        Utils::setServerTimeOffset(offset);
    }
    for (const JsonObject& document : parameters->jsonobjects())
        updateJson(document.name(), document.data());
}

// The new text takes effect at once, and is cached for the next start if it is fit for that. Other
// names return before the cache is reached, so the file name is built from one of the two known
// names.
void GameApplication::updateJson(const std::string& name, const std::string& text)
{
    log("Updated json received: %s", name.c_str());
    if (name == "gamedata")
        GameData::getInstance()->init(text, true);
    else if (name == "economy")
        Economy::getInstance()->init(text, true);
    else
        return;
    if (isWorthCaching(text))
        JsonCache::saveJson("json/" + name + ".json", text);
}

void GameApplication::storeCareerInCloud()
{
    gameServer->storeGameStatus(playerInfo->getGameStatus(),
                                std::bind_front(&GameApplication::storeGameStatusCompleted, this));
}

void GameApplication::storeGameStatusCompleted(const std::shared_ptr<GameStatus>& serverStatus, int /*requestId*/,
                                               RequestStatus status)
{
    // A server career that cannot be used is treated like a failed request: the local career and
    // its version stay as they are.
    if (status != RequestStatus::Ok || (serverStatus && !SyncManager::isUsable(*serverStatus))) {
        log("Cloud save failed, current version %d", playerInfo->getCloudSaveVersion());
        return;
    }
    // Success without a career means that the server accepted ours. Version 7 becomes 8 and is
    // saved, so that the next upload carries the number the server will expect.
    if (!serverStatus) {
        playerInfo->setCloudSaveVersion(addSaturated(playerInfo->getCloudSaveVersion(), 1));
        playerInfo->save();
        log("Cloud save completed, version updated to %d", playerInfo->getCloudSaveVersion());
        return;
    }
    // A career in the reply means that ours was rejected. If the server holds version 9, its
    // career replaces the local one and the version becomes 10, so the next upload follows on from
    // the server's copy.
    const int expectedVersion = addSaturated(serverStatus->cloudsaveversion(), 1);
    log("Cloud save rejected, current version %d, server expected %d. Reset to main menu.",
        playerInfo->getCloudSaveVersion(), expectedVersion);
    Lumentrack::getInstance()->logEvent("cloud_save_conflict");
    playerInfo->replaceGameStatus(*serverStatus);
    playerInfo->setCloudSaveVersion(expectedVersion);
    // The open screens may still show the replaced career, so the player is taken back to the root
    // scene. In the background or during loading the scenes are left alone.
    if (inForeground && AssetLoader::isLoadingOver())
        TransitionManager::getInstance()->popToRootScene(true, TransitionType::Scene);
}

void GameApplication::showStoreDialog(const std::string& reason)
{
    // Lets the first call through and stops later ones, so the dialog appears at most once while
    // this object lives.
    if (std::exchange(storeDialogShown, true))
        return;
    Lumentrack::getInstance()->logEvent("show_store_dialog")->set("reason", reason);
    const auto openStore = [] { PlatformTools::openURL(getMarketUrl().c_str()); };
    scenes().getSettledScene()->addChild(
        GenericPopup::createWithCustomButton("GOOD NEWS!", "New update available!", "GO TO STORE", true, openStore));
}

// A full disk must not lose progress in silence. The career stays in memory, and the next change saves it again.
void GameApplication::reportSaveFailure()
{
    constexpr float kRetrySeconds = 1;
    constexpr float kToastSeconds = 5;
    // A save can fail before there is a scene to show the message on, as the handler is added
    // before onLaunch pushes the first one. The report then tries again every second until loading
    // is over.
    if (!scenes().getRunningScene() || !AssetLoader::isLoadingOver()) {
        scheduler().scheduleOnce(this, "report_save_failure", kRetrySeconds, [this] { reportSaveFailure(); });
        return;
    }
    NotificationManager::getInstance()->showNotification(
        localized("PROGRESS NOT SAVED!"), localized("Your device is full. Free some space!"), "", kToastSeconds);
}
