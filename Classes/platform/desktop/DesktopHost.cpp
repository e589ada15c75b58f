/*
 * Answers the game's calls to its platform on a desktop computer. The constructor fills a table of
 * handlers by method name, with either the plain or the simulated ads and store, and then
 * registers the host. call() looks the method up under the mutex, lets the handler set the result
 * or queue answers, and runs those answers after unlocking; they report back through host_entry or
 * show a HostPopup. Account calls pass to DesktopAccount, whose answers join the same queue.
 */
#include "platform/desktop/DesktopHost.h"

#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "core/loading/AssetLoader.h"
#include "engine/desktop/Window.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "platform/HostEntries.h"
#include "platform/NotificationManager.h"
#include "platform/desktop/HostPopup.h"

#include <nlohmann/json.hpp>
#include <sys/utsname.h>

#include <cstdio>
#include <system_error>
#include <utility>

using namespace engine;

namespace {

// 4 MiB, or 4,194,304 bytes; a larger analytics file is moved aside before the next event is
// written.
constexpr std::uintmax_t kMaxAnalyticsBytes = 4 << 20;
constexpr std::int64_t kMicrosPerGem = 10'000;
constexpr float kVideoSeconds = 3;
// As on a phone, an interstitial that waited longer fails to show, and the commercial break waits for a tap.
constexpr long kInterstitialLifetimeSeconds = 3600;
constexpr float kClipboardToastSeconds = 2.5f;

// The reference points into the request, so whatever runs later has to capture a copy of the text.
const std::string& text(const HostCall& request, std::size_t index)
{
    return request.argument<std::string>(index);
}

std::string systemLanguage()
{
    // The first variable that starts with two lowercase letters wins: "de_DE.UTF-8" gives "de",
    // while "C" and an empty value are passed over. The second letter is read only when the first
    // is lowercase, so an empty value is not read past its end.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && std::islower(value[0]) && std::islower(value[1]))
            return {value, 2};
    }
    return "en";
}

void simulateVideo()
{
    // The start is reported before the popup opens, so a popup that cannot be shown still ends in
    // a cancel. After a full watch the reward goes out before the completion.
    host_entry::notifyVideoAdStarted();
    HostPopup::run({"SIMULATED VIDEO", "On a phone an ad would play here.", "", kVideoSeconds}, [](bool watched) {
        if (!watched)
            return host_entry::notifyVideoAdCanceled();
        host_entry::notifyVideoAdRewardReceived(1);
        host_entry::notifyVideoAdCompleted();
    });
}

void simulateInterstitial()
{
    // The popup's result is ignored: closed early or not, the ad is dismissed, and whoever waits
    // for it can go on.
    HostPopup::run({"SIMULATED AD", "On a phone an ad would show here.", "", 1},
                   [](bool) { host_entry::notifyInterstitialDismissed(); });
}

// As a store would fail: after the player has read why.
void sayThereIsNoStore()
{
    HostPopup::run(
        {"NO STORE", "There is no store on this computer.\nGems come from chests, leagues and missions.", "OK"},
        [](bool) { host_entry::onIapError(); });
}

// A phone would show its share sheet. Here the text goes quietly to the clipboard, so the game says where it went.
void sayItIsOnTheClipboard()
{
    NotificationManager::getInstance()->showNotification(
        localized("COPIED TO THE CLIPBOARD"), localized("Paste it wherever your friends are."),
        "ui/panelkit/buttons/icon-clipboard.png", kClipboardToastSeconds);
}

} // namespace

// While it is built, the account only stores this lambda. It must not call it yet, because
// pendingAnswers is declared after the account and does not exist at that point.
DesktopHost::DesktopHost(Options chosen) : options(chosen), account([this](Answer answer) { later(std::move(answer)); })
{
    addAppHandlers();
    if (options.simulatesStoreAndAds) {
        addSimulatedAdHandlers();
        addSimulatedStoreHandlers();
    } else {
        addAdHandlers();
        addStoreHandlers();
    }
    addAccountHandlers();
    // Comes last, so that the host is registered with its handlers in place.
    setHost(this);
}

DesktopHost::~DesktopHost()
{
    // Unregisters before the members are destroyed, so that the game does not keep a pointer to a
    // dead host.
    setHost(nullptr);
}

HostValue DesktopHost::call(const HostCall& request)
{
    // The caller's fallback is the result when no handler has that name, or when the handler
    // leaves the result alone.
    HostValue result = request.fallback;
    std::vector<Answer> answers;
    {
        const std::scoped_lock lock(mutex);
        if (options.recordsCalls)
            calls.push_back(request);
        if (const auto handler = handlers.find(request.method); handler != handlers.end())
            handler->second(request, result);
        // The swap takes the queued answers and leaves the queue empty while the lock is held. If
        // an answer calls the host again, that inner call runs what it queued itself before it
        // returns.
        answers.swap(pendingAnswers);
    }
    // Outside the lock: an answer may take the game's own locks, and call the host again.
    for (const Answer& answer : answers)
        answer();
    return result;
}

// Takes no lock of its own: it is called while call() holds the mutex, and locking that a second
// time on the same thread would be an error.
void DesktopHost::later(Answer answer)
{
    pendingAnswers.push_back(std::move(answer));
}

std::string DesktopHost::getStaticStringField(HostService /*service*/, const char* field)
{
    utsname system{};
    uname(&system);
    const std::string_view name = field;
    // A field other than "RELEASE" and "MODEL" gets the system's name, such as "Linux"; the model
    // is the machine type, such as "x86_64".
    return name == "RELEASE" ? system.release : name == "MODEL" ? system.machine : system.sysname;
}

void DesktopHost::openAppLink(const std::string& url)
{
    // Without a question mark this is the length of the link, so the path is the whole text and
    // the query below comes out empty.
    const std::size_t queryStart = std::min(url.find('?'), url.size());
    std::string path = url.substr(0, queryStart);
    if (const std::size_t schemeEnd = path.find("://"); schemeEnd != std::string::npos) {
        const bool hasHost = path.starts_with("http");
        path.erase(0, hasHost ? path.find('/', schemeEnd + 3) : schemeEnd + 2);
    }
    host_entry::handleAppLink(path, url.substr(std::min(queryStart + 1, url.size())));
}

std::vector<std::string> DesktopHost::getContentErrors() const
{
    // The copy is made under the lock, since a handler on another thread may be adding to the
    // list.
    const std::scoped_lock lock(mutex);
    return contentErrors;
}

std::vector<HostCall> DesktopHost::getCalls(std::string_view method) const
{
    const std::scoped_lock lock(mutex);
    std::vector<HostCall> matching;
    std::ranges::copy_if(calls, std::back_inserter(matching),
                         [&](const HostCall& made) { return made.method == method; });
    return matching;
}

void DesktopHost::addAppHandlers()
{
    // A page that ships with the game is a file.
    const auto openUrl = [this](const std::string& url) {
        log("Opening %s", url.c_str());
        // A link with another scheme goes no further than the log. The browser is opened from an
        // answer, so the lock is not held meanwhile.
        if (options.reachesDesktop &&
            (url.starts_with("https://") || url.starts_with("http://") || url.starts_with("file://")))
            later([url] { Window::openUrl(url); });
    };
    const auto share = [this](const std::string& shared) {
        log("Copied to the clipboard: %s", shared.c_str());
        if (options.reachesDesktop)
            later([shared] { Window::setClipboardText(shared); });
        later(sayItIsOnTheClipboard);
    };
    // The keys are string views, so a name must live as long as the table, as these literals do.
    handlers.insert({
        {"showDialog", [this](auto& request, auto&) { showContentError(text(request, 0)); }},
        {"openURL", [=](auto& request, auto&) { openUrl(text(request, 0)); }},
        {"openStoreRating", [=](auto&, auto&) { openUrl(Utils::getMarketLink()); }},
        {"shareText", [=](auto& request, auto&) { share(text(request, 1)); }},
        {"shareApp", [=](auto&, auto&) { share(Utils::getMarketLink()); }},
        {"getMarketUrl", [](auto&, auto& result) { result = Utils::getMarketLink(); }},
        {"lacksMoreApps", [](auto&, auto& result) { result = true; }},
        {"getDeviceLanguage", [](auto&, auto& result) { result = systemLanguage(); }},
        {"trackEvent", [this](const HostCall& request,
                              auto&) { appendAnalytics(text(request, 0), request.argument<HostParameters>(1)); }},
        {"onFinishedLaunching",
         [this](auto&, auto&) {
             // The order matters to the receiver: the configuration is reported first, and then a
             // login that the profile still holds from an earlier run.
             later(host_entry::onConfigurationCompleted);
             if (account.isConnected())
                 later(host_entry::onLoginSuccess);
         }},
    });
}

// No video is ever ready, and no interstitial loads.
void DesktopHost::addAdHandlers()
{
    // A question for an ad setting is answered with its own second argument. A request to play,
    // load or show gets a failure at once, so that the game is not left waiting.
    handlers.insert({
        {"getAdSettingInt", [](auto& request, auto& result) { result = request.arguments[1]; }},
        {"hasVideoAdsAvailable", [](auto&, auto& result) { result = false; }},
        {"playVideoAd", [this](auto&, auto&) { later(host_entry::notifyVideoAdFailed); }},
        {"loadInterstitial", [this](auto&, auto&) { later(host_entry::notifyInterstitialFailed); }},
        {"showInterstitial", [this](auto&, auto&) { later(host_entry::notifyInterstitialFailed); }},
    });
}

void DesktopHost::addSimulatedAdHandlers()
{
    handlers.insert({
        {"getAdSettingInt", [](auto& request, auto& result) { result = request.arguments[1]; }},
        {"hasVideoAdsAvailable", [](auto&, auto& result) { result = true; }},
        {"playVideoAd", [this](auto&, auto&) { later(simulateVideo); }},
        {"enableAdFree", [this](auto&, auto&) { adFree = true; }},
        {"loadInterstitial",
         [this](auto&, auto&) {
             // Being free of ads stops further interstitials from loading; videos stay available.
             if (adFree)
                 return later(host_entry::notifyInterstitialFailed);
             interstitialLoadedAt = Utils::getLocalTimeStampNow();
             later(host_entry::notifyInterstitialLoaded);
         }},
        {"showInterstitial",
         [this](auto&, auto&) {
             // Taking the time out uses the ad up, so one load allows one show and a second show
             // fails until the next load. With a load at second 1000, a show at 4600 still works
             // and one at 4601 fails.
             const std::optional<long> loadedAt = std::exchange(interstitialLoadedAt, std::nullopt);
             if (!loadedAt || Utils::getLocalTimeStampNow() - *loadedAt > kInterstitialLifetimeSeconds) {
                 log("The simulated ad is not there any more");
                 return later(host_entry::notifyInterstitialFailed);
             }
             later(simulateInterstitial);
         }},
    });
}

// No prices come, and every purchase fails once the player has been told why.
void DesktopHost::addStoreHandlers()
{
    handlers["requestIap"] = [this](auto&, auto&) { later(sayThereIsNoStore); };
}

void DesktopHost::addSimulatedStoreHandlers()
{
    handlers["setupIaps"] = [this](const HostCall& request, auto&) {
        // The ids and the amounts are parallel lists: the second needs an entry for each id.
        const auto& ids = request.argument<std::vector<std::string>>(0);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // An amount of 250 makes 2,500,000 micros and the text "2.50". An amount of zero or
            // less counts as 1, so the lowest price is "0.01".
            const std::int64_t micros = std::max(request.argument<std::vector<int>>(1)[i], 1) * kMicrosPerGem;
            // XTS is the currency code that is reserved for testing.
            const std::string price = storePrices[ids[i]] = Utils::makeShortString("%.2f", micros / 1e6);
            later([id = ids[i], micros, price] { host_entry::onIapPriceUpdate(id, micros, price, "XTS"); });
        }
    };
    handlers["requestIap"] = [this](const HostCall& request, auto&) {
        const std::string id = text(request, 0);
        // A product is known only once setupIaps has priced it, so a request before that, or for
        // another id, fails without a popup.
        if (!storePrices.contains(id))
            return later(host_entry::onIapError);
        later([id] {
            // Pressing the button buys; closing the popup, or failing to show it, counts as a
            // cancel and not as an error.
            const auto answered = [id](bool bought) {
                bought ? host_entry::onIapPurchased(id) : host_entry::onIapCancelled();
            };
            HostPopup::run({"SIMULATED STORE", "This is no real purchase: no money moves.", "BUY"}, answered);
        });
    };
}

void DesktopHost::addAccountHandlers()
{
    // The handlers below capture this helper by value, because they outlive the function.
    const auto slot = [](const HostCall& request) { return request.argument<int>(0); };
    // Some calls work only in pairs. connectWithEmail gives no answer itself; that comes with
    // validateDeviceWithCode. The update calls only stage a value in memory, and commitData writes
    // what has been staged.
    handlers.insert({
        {"isConnected", [this](auto&, auto& result) { result = account.isConnected(); }},
        {"isGoogleConnected", [this](auto&, auto& result) { result = account.hasLogin("google"); }},
        {"isFacebookConnected", [this](auto&, auto& result) { result = account.hasLogin("facebook"); }},
        {"isEmailConnected", [this](auto&, auto& result) { result = account.hasLogin("email"); }},
        {"connectWithGoogle", [this](auto&, auto&) { account.logIn("google"); }},
        {"connectWithFacebook", [this](auto&, auto&) { account.logIn("facebook"); }},
        {"connectWithEmail", [this](auto&, auto&) { account.beginEmailLogin(); }},
        {"validateDeviceWithCode", [this](auto& request, auto&) { account.validate(text(request, 0)); }},
        {"disconnectTeskAccount",
         [this](auto&, auto&) {
             // One call with the three kinds, so the profile is written once.
             account.logOut({"google", "facebook", "email"});
         }},
        {"disconnectGoogle", [this](auto&, auto&) { account.logOut({"google"}); }},
        {"disconnectFacebook", [this](auto&, auto&) { account.logOut({"facebook"}); }},
        {"disconnectEmail", [this](auto&, auto&) { account.logOut({"email"}); }},
        {"updatePrivateData",
         [=, this](auto& request, auto&) { account.stage(DesktopAccount::Private, slot(request), text(request, 1)); }},
        {"updatePublicData",
         [=, this](auto& request, auto&) { account.stage(DesktopAccount::Public, slot(request), text(request, 1)); }},
        {"commitData", [this](auto&, auto&) { account.commit(); }},
        {"fetchPrivateData",
         [=, this](auto& request, auto&) { account.fetch(DesktopAccount::Private, slot(request)); }},
        {"fetchPublicData", [=, this](auto& request, auto&) { account.fetch(DesktopAccount::Public, slot(request)); }},
        {"fetchFriendsPublicData", [=, this](auto& request, auto&) { account.fetchFromFriends(slot(request)); }},
    });
}

void DesktopHost::showContentError(const std::string& message)
{
    // A message is shown on screen the first time only. When calls are recorded, its repeats are
    // still listed, so they can be counted.
    const bool repeated = std::ranges::count(contentErrors, message) > 0;
    if (!repeated || options.recordsCalls)
        contentErrors.push_back(message);
    if (repeated || !options.reachesDesktop)
        return;
    // The answer gets the message out of the lock, and the posted task then decides whether to
    // show it. An error that comes up while assets are loading is therefore not shown, but it
    // stays in the list.
    later([message] {
        scheduler().post([message] {
            if (AssetLoader::isLoadingOver())
                NotificationManager::getInstance()->showNotification("Content error", message, "", 5.0f);
        });
    });
}

void DesktopHost::appendAnalytics(const std::string& name, const HostParameters& parameters)
{
    const std::string path = files().getWritablePath() + "analytics.jsonl";
    // On failure, as with a file that does not exist yet, file_size returns the largest possible
    // number, which would pass for too big; the check of the error rules that out.
    if (std::error_code error;
        std::filesystem::file_size(path, error) > kMaxAnalyticsBytes && !error && !Files::rename(path, path + ".old"))
        log("Could not move %s aside, so it grows on", path.c_str());
    // Each event is one JSON object on a line of its own. Broken UTF-8 is replaced, since dump
    // would throw on it.
    const nlohmann::json entry = {{"event", name}, {"time", Utils::getLocalTimeStampNow()}, {"parameters", parameters}};
    const std::string line = entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    // The "a" adds at the end of the file and creates it if need be; the "e" keeps child processes
    // from inheriting the handle.
    std::FILE* file = std::fopen(path.c_str(), "ae");
    bool written = file && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    // A full disk shows only when the buffer goes out.
    if (file)
        written = std::fclose(file) == 0 && written;
    // Once for each spell of failures: on a full disk every event would say it again.
    if (written)
        analyticsFailing = false;
    else if (!std::exchange(analyticsFailing, true))
        log("Could not write %s: %s", path.c_str(), std::generic_category().message(errno).c_str());
}
