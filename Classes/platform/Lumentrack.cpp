/*
 * Collects an event's parameters as text in a LogEvent, then hands them to write, which drops low
 * priorities, adds the career's figures and calls the host's trackEvent. start has to run before
 * events whose priority matters, since it loads the table that write consults. playClockStart is
 * shared state: getGlobalParameters moves it forward, so building an event's parameters also books
 * play time. A second, separate part keeps a local CSV file: it rewrites the header line and posts
 * the file to the configured address.
 */
#include "platform/Lumentrack.h"

#include "core/DataManager.h"
#include "core/Utils.h"
#include "core/Version.h"
#include "core/json/JsonParser.h"
#include "core/scenes/TransitionManager.h"
#include "core/utils/Saturate.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/Scheduler.h"
#include "platform/PlatformTools.h"

using namespace engine;

namespace {

constexpr float kKeepAliveSeconds = 300;
constexpr const char* kSettingsFile = "json/analytics.json";
constexpr std::string_view kFixedColumns =
    "player_id,time,player_name,wc_rank,total_time,total_play_time,session_time,coins,"
    "session_coins,total_coins,gems,session_gems,total_gems,event_name";

// Six significant digits at most: 0.5 gives "0.5", but 1234567 gives "1.23457e+06".
std::string toText(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Undoes the quoting of LogEvent::set for strings. Numbers pass unchanged, and the size test
// leaves a lone quote character as it is.
std::string withoutQuotes(const std::string& value)
{
    return value.size() >= 2 && value.front() == '"' && value.back() == '"' ? value.substr(1, value.size() - 2) : value;
}

} // namespace

// Stored without quotes, unlike a string value.
Lumentrack::LogEvent& Lumentrack::LogEvent::set(const std::string& key, float value)
{
    return store(key, toText(value));
}

// Setting a key again replaces its earlier value. Returning the event lets calls be chained.
Lumentrack::LogEvent& Lumentrack::LogEvent::store(const std::string& key, std::string text)
{
    parameters[key] = std::move(text);
    return *this;
}

void Lumentrack::LogEvent::flush()
{
    // The flag is raised before the write, so the destructor sends nothing after an explicit
    // flush. Values set after that flush are not sent.
    if (!std::exchange(written, true))
        owner.write(name, parameters);
}

Lumentrack* Lumentrack::getInstance()
{
    static Lumentrack instance;
    return &instance;
}

void Lumentrack::write(const std::string& name, const HostParameters& parameters)
{
    // Comes before the global parameters are built, so a dropped event neither moves the play
    // clock nor puts off the keep-alive.
    if (getEventPriority(name) < priorityLevel)
        return;
    HostParameters all = getGlobalParameters();
    // This event is not passed to trackEvent, but by now its call has already added play time to
    // the career.
    if (name == "game_started")
        return;
    // emplace keeps an existing entry, so a global figure wins over an event's own parameter of
    // the same name, such as "coins".
    for (const auto& [key, value] : parameters)
        all.emplace(key, withoutQuotes(value));
    trackEvent(name, all);
    lastEventTime = Utils::getLocalTimeStampNow();
    // "keep_alive" itself comes through here, so while nothing else happens it renews itself every
    // 300 seconds. If its priority is too low, the chain stops until another event is written.
    scheduleKeepAlive(kKeepAliveSeconds);
}

// Goes straight to the host: no priority test, no global parameters and no new keep-alive.
void Lumentrack::logRevenue(double amount, const std::string& currency)
{
    trackRevenue(amount, currency, {});
}

void Lumentrack::logVideoAdOffered(VideoGroup group)
{
    // The shared pointer is a temporary, so the event is sent at the end of this statement.
    logEvent("video_ad_offered")->set("placement", enumToString(group));
}

void Lumentrack::start()
{
    // The settings are read at the first start only. Later starts reuse them.
    if (!jsonRead)
        readJson();
    startAnalytics(session.playerId ? session.playerId() : "");
    logEvent("game_started")->set("type", kVersionText);
}

void Lumentrack::readJson()
{
    const nlohmann::json document = parseJsonFile(kSettingsFile);
    const JsonParser parser(kSettingsFile, document);
    // With neither entry present, the level and the priorities stay 0 and each event passes, as 0
    // is not below 0. With a level of 2, an event listed as 1 or not listed is dropped.
    parser.getMap("eventPriorities", eventPriorities, kOptional);
    parser.get("priorityLevel", priorityLevel, kOptional);
    jsonRead = true;
}

void Lumentrack::didEnterForeground()
{
    // Restarts the clock, so time spent in the background is not added to the career.
    playClockStart = Utils::getLocalTimeStampNow();
}

// The argument is ignored; the delay is kKeepAliveSeconds whatever is passed.
void Lumentrack::scheduleKeepAlive(float)
{
    scheduler().schedule(this, "analyticsKeepAlive", {.interval = kKeepAliveSeconds, .repeats = 1},
                         [this](float) { logEvent("keep_alive"); });
}

int Lumentrack::getEventPriority(const std::string& name) const
{
    const auto entry = eventPriorities.find(name);
    return entry == eventPriorities.end() ? 0 : entry->second;
}

HostParameters Lumentrack::getGlobalParameters()
{
    // Without a career the clock is left alone, so the time is booked by the first later call that
    // finds one, unless the clock restarts before.
    GameStatus* career = session.career ? session.career() : nullptr;
    if (!career)
        return {};
    const long now = Utils::getLocalTimeStampNow();
    // Reads and restarts the clock in one step, so no time counts twice: with a start of 1000 and
    // a now of 1060 it adds 60, and a second call at 1060 adds 0.
    career->set_totaltime(addSaturated(career->totaltime(), now - std::exchange(playClockStart, now)));
    // Called without a test, so whoever sets session.career must set session.figures too. An empty
    // function would throw.
    const Figures figures = session.figures();
    return {
        {"wc_rank", toText(figures.wcRank)},
        {"total_time", std::to_string(career->totaltime())},
        {"total_play_time", std::to_string(saturateToInt(career->totalplaytime()))},
        {"session_time", std::to_string(figures.sessionTime)},
        {"coins", std::to_string(figures.coins)},
        {"session_coins", std::to_string(figures.sessionCoins)},
        {"total_coins", std::to_string(figures.totalCoins)},
        {"gems", std::to_string(figures.gems)},
        {"session_gems", std::to_string(figures.sessionGems)},
        {"total_gems", std::to_string(figures.totalGems)},
    };
}

std::string Lumentrack::getDataFileName()
{
    return files().getWritablePath() + "dnwwc_analytics.csv";
}

void Lumentrack::initializeFile()
{
    constexpr std::size_t kMaxHeaderLength = 255;
    const std::optional<std::string> content = readFile(getDataFileName());
    if (!content) {
        writeHeaders();
        return;
    }
    std::vector<std::string> names;
    // With no line break, find gives npos and the limit of 255 characters applies.
    Utils::parseStringTokens(content->substr(0, std::min(content->find('\n'), kMaxHeaderLength)), ",", names);
    for (const std::string& name : names) {
        if (std::ranges::count(columns, name) == 0)
            columns.push_back(name);
    }
    file.reset(std::fopen(getDataFileName().c_str(), "ab+"));
}

void Lumentrack::writeHeaders()
{
    // Closing first writes out buffered rows, so the read below sees them, and the handle is not
    // left on a file that is about to be replaced.
    file.reset();
    const std::string old = readFile(getDataFileName()).value_or("");
    std::string content(kFixedColumns);
    for (const std::string& column : columns)
        content += Utils::makeString(",%s", column.c_str());
    const std::size_t firstLineEnd = old.find('\n');
    // Keeps the old text from its first line break on, so only the header changes and the rows
    // stay. An empty or absent file gets just the header line.
    content += firstLineEnd == std::string::npos ? "\n" : old.substr(firstLineEnd);
    writeFileAtomically(getDataFileName(), content);
    file.reset(std::fopen(getDataFileName().c_str(), "ab+"));
}

void Lumentrack::sendFileContents(const std::string& path)
{
    const std::string url = DataManager::getInstance()->get("analytics_csv_url", "");
    // The address is tested first, so a path is not marked as being sent when there is nowhere to
    // send it. insert fails for a path already in the set, which stops a second upload of the same
    // file.
    if (url.empty() || !sendingFiles.insert(path).second)
        return;
    http::post({url, {"Content-Type: text/csv; charset=utf-8"}, readFile(path).value_or(""), "analytics"},
               [this, path](const http::Response& response) {
                   log("Response: %ld", static_cast<long>(response.status));
                   if (response.status != 200)
                       return;
                   log("Analytics sent OK, removing local .csv");
                   Files::remove(path);
                   sendingFiles.erase(path);
               });
}

void countSceneChanges()
{
    // Guards against a second handler, which would report each change twice.
    static bool counted = false;
    if (std::exchange(counted, true))
        return;
    TransitionManager::getInstance()->sceneChanged.addHandler(
        [](const std::string& previous, const std::string& next, const char* type, int seconds) {
            Lumentrack::getInstance()
                ->logEvent("scene_changed")
                ->set("scene", next)
                .set("type", type)
                .set("previous_scene", previous)
                .set("previous_duration", std::to_string(seconds));
        });
}
