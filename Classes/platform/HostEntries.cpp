/*
 * Turns the host's callbacks into tasks for the scheduler. Three overloads of post pick the
 * receiver by the class of the method: a singleton service, the application or the account
 * observer. The receiver is looked up when the task runs, and a missing one drops the report. Ad
 * reports go through AdManager::notifyObservers instead, while handleAppLink calls the application
 * directly and onDataRead first offers it the work.
 */
#include "platform/HostEntries.h"

#include "engine/io/Log.h"
#include "engine/scene/Scheduler.h"
#include "platform/AccountObserver.h"
#include "platform/AdManager.h"
#include "platform/IapManager.h"

namespace host_entry {
namespace {

// The singleton is taken on the game thread, so that a host's thread is never the one to build it.
template <class Service, class... Parameters, class... Arguments>
void post(void (Service::*method)(Parameters...), Arguments... arguments)
{
    // The capture copies the arguments, as the caller's strings may be gone when the task runs.
    // Arguments is deduced apart from Parameters because the two differ: a method may take const
    // std::string& where a std::string is stored.
    engine::scheduler().post([=] {
        if (Service* service = Service::getInstance())
            (service->*method)(arguments...);
    });
}

// More specialised than the template above, so it is chosen for methods of AppEntries, which has
// no getInstance.
template <class... Parameters, class... Arguments>
void post(void (AppEntries::*method)(Parameters...), Arguments... arguments)
{
    engine::scheduler().post([=] {
        if (AppEntries* application = AppEntries::current)
            (application->*method)(arguments...);
    });
}

template <class... Parameters, class... Arguments>
void post(void (AccountObserver::*method)(Parameters...), Arguments... arguments)
{
    // The pointer is read in the task, so a report posted before it is set still arrives if it is
    // set by then.
    engine::scheduler().post([=] {
        if (accountObserver)
            (accountObserver()->*method)(arguments...);
    });
}

} // namespace

void handleAppLink(const std::string& path, const std::string& query)
{
    if (AppEntries* application = AppEntries::current)
        application->handleAppLink(path, query);
}

void onDataRead(int type, int slot, const std::string& owner, const std::string& value)
{
    const auto deliver = [=] {
        if (accountObserver)
            accountObserver()->onDataRead(type, slot, owner, value);
    };
    AppEntries* application = AppEntries::current;
    // A true result means that the task has already run, so each report is either delivered there
    // or posted, not both.
    if (!application || !application->runIfInBackground(deliver))
        engine::scheduler().post(deliver);
}

void notifyVideoAdRewardReceived(int amount)
{
    engine::log("VideoAd reward received, rewarding %d coins", amount);
    AdManager::notifyObservers([amount](AdObserver* observer) { observer->onAdRewardReceived(amount); });
}

void onJsonReceived(const std::string& name, const std::string& json)
{
    post(&AppEntries::updateJson, name, json);
}

void onConfigurationCompleted()
{
    post(&AppEntries::onConfigurationCompleted);
}

void onRetryConnectionClicked()
{
    post(&AppEntries::onRetryConnectionClicked);
}

void onIapPurchased(const std::string& productId)
{
    post(&IapManager::onIapPurchased, productId);
}

// Names no product, so IapManager counts it against the pack requested last.
void onIapCancelled()
{
    post(&IapManager::onIapCancelled);
}

void onIapError()
{
    post(&IapManager::onIapError);
}

void onIapPriceUpdate(const std::string& productId, std::int64_t priceMicros, const std::string& price,
                      const std::string& currency)
{
    post(&IapManager::onIapPriceUpdate, productId, priceMicros, price, currency);
}

void onLoginSuccess()
{
    post(&AccountObserver::onLoginSuccess);
}

void onLoginError()
{
    post(&AccountObserver::onLoginError);
}

void onLoginCancel()
{
    post(&AccountObserver::onLoginCancel);
}

void onLogout()
{
    post(&AccountObserver::onLogout);
}

void notifyVideoAdStarted()
{
    // A pointer to a method without parameters fits std::function<void(AdObserver*)> as it is;
    // only the reward needs a lambda, to carry its amount.
    AdManager::notifyObservers(&AdObserver::onVideoAdStarted);
}

void notifyVideoAdCompleted()
{
    AdManager::notifyObservers(&AdObserver::onVideoAdCompleted);
}

void notifyVideoAdCanceled()
{
    AdManager::notifyObservers(&AdObserver::onVideoAdCanceled);
}

void notifyVideoAdFailed()
{
    AdManager::notifyObservers(&AdObserver::onVideoAdFailed);
}

// The manager sets its loaded flag before the observers are called, so an observer may already
// show the ad.
void notifyInterstitialLoaded()
{
    AdManager::notifyObservers(&AdObserver::onInterstitialLoaded);
}

void notifyInterstitialFailed()
{
    AdManager::notifyObservers(&AdObserver::onInterstitialFailed);
}

void notifyInterstitialInteract()
{
    AdManager::notifyObservers(&AdObserver::onInterstitialInteract);
}

void notifyInterstitialDismissed()
{
    AdManager::notifyObservers(&AdObserver::onInterstitialDismissed);
}

} // namespace host_entry
