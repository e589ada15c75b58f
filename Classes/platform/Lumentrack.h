#pragma once

#include "platform/Host.h"
#include "platform/VideoGroup.h"

#include <functional>
#include <memory>
#include <set>

class GameStatus;

// Analytics: events by name, filtered by priority and sent to the host with the player's state added.
//
//   Lumentrack::getInstance()->logEvent("cup_unlock")->set("cup_name", id).set("unlocked", count);
class Lumentrack {
public:
    // Is sent once: by flush(), or when its last holder lets it go.
    class LogEvent {
    public:
        LogEvent(Lumentrack& tracker, std::string eventName) : name(std::move(eventName)), owner(tracker) {}
        LogEvent(const LogEvent&) = delete;
        ~LogEvent() { flush(); }

        LogEvent& set(const std::string& key, const std::string& value) { return store(key, '"' + value + '"'); }
        LogEvent& set(const std::string& key, const char* value) { return set(key, std::string(value)); }
        LogEvent& set(const std::string& key, int value) { return store(key, std::to_string(value)); }
        LogEvent& set(const std::string& key, unsigned value) { return store(key, std::to_string(value)); }
        LogEvent& set(const std::string& key, float value);
        void flush();

    private:
        LogEvent& store(const std::string& key, std::string text);

        std::string name;
        HostParameters parameters;
        Lumentrack& owner;
        bool written = false;
    };

    static Lumentrack* getInstance();

    // The player and the session that events describe, which the application fills in while it exists. Without a
    // career, events carry no global parameters.
    struct Figures {
        float wcRank = 0;
        int sessionTime = 0;
        int coins = 0;
        int sessionCoins = 0;
        int totalCoins = 0;
        int gems = 0;
        int sessionGems = 0;
        int totalGems = 0;
    };
    struct Session {
        // Null while there is no career.
        std::function<GameStatus*()> career;
        std::function<std::string()> playerId;
        std::function<Figures()> figures;
    };
    static inline Session session;

    std::shared_ptr<LogEvent> logEvent(const std::string& name) { return std::make_shared<LogEvent>(*this, name); }
    void write(const std::string& name, const HostParameters& parameters);
    void logRevenue(double amount, const std::string& currency);
    void logVideoAdOffered(VideoGroup group);

    // At launch, and at every return to the foreground.
    void start();
    void didEnterForeground();
    // Events go out as they are written, so there is nothing to send.
    void sendChangesToServer() {}
    void scheduleKeepAlive(float /*unused*/);

    int getEventPriority(const std::string& name) const;
    // Also adds the time since the last call to the career's total. Empty without a career.
    HostParameters getGlobalParameters();

    // A file of events for a collection service, whose address is the setting "analytics_csv_url".
    static std::string getDataFileName();
    void initializeFile();
    void writeHeaders();
    void sendFileContents(const std::string& path);

private:
    Lumentrack() { didEnterForeground(); }
    void readJson();

    int priorityLevel = 0;
    std::map<std::string, int> eventPriorities;
    long playClockStart = 0;
    bool jsonRead = false;
    long lastEventTime = 0;

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, std::fclose};
    std::vector<std::string> columns;
    std::set<std::string> sendingFiles;
};

// Reports every change of scene as the event "scene_changed". The application calls it at launch; a second call adds
// nothing.
void countSceneChanges();
