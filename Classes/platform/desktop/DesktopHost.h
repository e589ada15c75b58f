#pragma once

#include "platform/Host.h"
#include "platform/desktop/DesktopAccount.h"

#include <functional>
#include <mutex>
#include <optional>

// Does the plain desktop thing: links go to the browser, shared text to the clipboard, analytics to "analytics.jsonl"
// in the data folder, and notifications to the log. A computer has no store and no adverts: the host answers as a
// phone without them would, with no prices, no video ready and no interstitial, and a purchase says that there is no
// store here and fails. The scripted driver and the tests may ask for simulations of both instead, which say what
// they are. Nothing leaves the machine.
class DesktopHost : public Host {
public:
    struct Options {
        // Otherwise links and shared text are only logged, and content errors are not shown on screen.
        bool reachesDesktop = true;
        bool recordsCalls = false;
        // A store that sells on confirmation, videos that pay when watched, and interstitials.
        bool simulatesStoreAndAds = false;
    };

    explicit DesktopHost(Options chosen);
    ~DesktopHost() override;

    HostValue call(const HostCall& request) override;
    std::string getStaticStringField(HostService service, const char* field) override;

    // Hands the game a link such as "https://host/challenge?id=7" or "dunewild://play".
    static void openAppLink(const std::string& url);

    std::vector<std::string> getContentErrors() const;
    // In order, when calls are recorded.
    std::vector<HostCall> getCalls(std::string_view method) const;

private:
    // A handler runs under the lock, and leaves whatever reaches outside the host to an answer, which runs once the
    // lock is released.
    using Handler = std::function<void(const HostCall&, HostValue& result)>;
    using Answer = DesktopAccount::Answer;

    void addAppHandlers();
    void addAdHandlers();
    void addSimulatedAdHandlers();
    void addStoreHandlers();
    void addSimulatedStoreHandlers();
    void addAccountHandlers();
    void later(Answer answer);
    void showContentError(const std::string& message);
    void appendAnalytics(const std::string& name, const HostParameters& parameters);

    Options options;
    std::map<std::string_view, Handler> handlers;
    DesktopAccount account;
    std::map<std::string, std::string> storePrices;
    bool adFree = false;
    bool analyticsFailing = false;
    std::optional<long> interstitialLoadedAt; // local time

    mutable std::mutex mutex; // guards everything
    std::vector<Answer> pendingAnswers;
    std::vector<std::string> contentErrors;
    std::vector<HostCall> calls;
};
