#pragma once

#include "core/AssetQuality.h"
#include "core/KREvent.h"
#include "engine/Engine.h"
#include "engine/Events.h"
#include "engine/protobuf/MessageTypes.h"
#include "platform/HostEntries.h"

#include <atomic>
#include <memory>
#include <mutex>

class GameParameters;
class GameServer;
class GameStatus;
class PlayerInfo;

// Which pictures a screen of some height gets.
struct AssetSet {
    int quality; // 0 low, 1 standard, 2 high
    float contentScale;
    const char* folder;
    const char* panelkitFolder;
    const char* logLine;
};
AssetSet chooseAssetSet(int frameHeightPixels);

// Tells the loading scene what it loads and where it leads (StartUp.cpp).
void planLoading();

// The application object, which the engine drives. It owns the server client and the career, starts the game, carries
// it to the background and back, and keeps the connection to the server up (GameApplicationServer.cpp).
class GameApplication : public engine::Application, public host_entry::AppEntries {
public:
    static constexpr const char* kTitle = "Dunewild 2";
    static constexpr engine::Size kWindowPixels{1024, 768};

    // Null before it is made and after it is gone.
    static GameApplication* getInstance() { return instance; }

    GameApplication();
    // Must run while the GL context exists.
    ~GameApplication() override;

    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
    engine::ContextAttributes getContextAttributes() const override { return {8, 8, 8, 8, 24, 8}; }
    void onQuit() override;

    // Saves everything and closes the connection: before the background, and before a quit.
    void onSuspend();
    // The frame loop and the audio.
    void pause();
    void resume();
    // Seconds since the session's first such call.
    int getSessionTime();

    // The host's entry points. Only handleAppLink may be called off the game thread.
    void onConfigurationCompleted() override;
    void onRetryConnectionClicked() override;
    void handleAppLink(const std::string& path, const std::string& query) override;
    void updateJson(const std::string& name, const std::string& text) override;

    // From any thread: in the background runs the task at once, apart from the game thread, and returns true.
    bool runIfInBackground(const std::function<void()>& task) override;

    // When already connected it only stores the career in the cloud.
    void connectToGameServer();
    void showStoreDialog(const std::string& reason);
    void reportSaveFailure();

    // Effects are left out at 0 and 1.
    int& assetQuality = currentAssetQuality;
    int sessionStartCoins = 0;
    int sessionStartGems = 0;
    std::atomic<bool> inForeground = true;
    // Held by whatever touches the career off the game thread in the background, and by the game thread while it
    // suspends and while it sets inForeground again.
    std::recursive_mutex backgroundDeliveryLock;

private:
    void configureDisplay();
    void listenRendererRecreated();
    void noteSessionStart();
    void scheduleCupReminder();
    void cancelCupReminder(long secondsAway);
    void reportFriendCount();

    void onConnectFailed();
    void onHandshake(int response);
    void gameParametersReceived(const std::shared_ptr<GameParameters>& parameters);
    void storeCareerInCloud();
    void storeGameStatusCompleted(const std::shared_ptr<GameStatus>& serverStatus, int requestId, RequestStatus status);

    static constexpr const char* kServerTimeOffsetKey = "server_time_offset";
    static inline GameApplication* instance = nullptr;

    int sessionStartTime = -1;
    engine::Events::ListenerId rendererRecreatedListener = 0;
    float reconnectDelay = 0;
    std::unique_ptr<GameServer> gameServer;
    std::unique_ptr<PlayerInfo> playerInfo;
    bool storeDialogShown = false;
    bool connectionAllowed = true;
};
