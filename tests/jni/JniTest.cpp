// These run inside a JVM: Launcher.java loads them as a library, and its main thread is the game thread.

#include "online/KRAccountManager.h"
#include "platform/AdManager.h"
#include "platform/BusinessIntelligence.h"
#include "platform/IapManager.h"
#include "platform/PlatformTools.h"
#include "platform/jni/JavaValues.h"
#include "platform/jni/JniHost.h"
#include "tests/support/EngineTest.h"

#include <thread>

using namespace std::string_literals;

namespace {

// These three are set by the native entry point before the tests start. They are valid only while
// that call runs, and env belongs to the thread that made it, so another thread must not use it.
JNIEnv* env;
jclass harness;
EngineHarness* game;

// A failed ASSERT leaves only this helper, so the test that called it goes on.
void callHarness(const char* method)
{
    env->CallStaticVoidMethod(harness, env->GetStaticMethodID(harness, method, "()V"));
    ASSERT_FALSE(env->ExceptionCheck()) << method;
}

// Takes the log of Java calls made since the last take. The exact comparisons in the tests depend
// on it being empty again afterwards.
std::string takeCalls()
{
    const jobject calls =
        env->CallStaticObjectMethod(harness, env->GetStaticMethodID(harness, "takeCalls", "()Ljava/lang/String;"));
    EXPECT_FALSE(env->ExceptionCheck());
    std::string text = fromJava(env, static_cast<jstring>(calls));
    // The JVM frees local references only when the native method returns, and here the whole test
    // run is one native method. Without this line, each take would leave a reference behind until
    // the end.
    env->DeleteLocalRef(calls);
    return text;
}

// One native call and the line it should leave in the Java log, written as the method's name and
// its arguments in brackets. Numbers such as 1.5 and 0.5f are exact in binary, so a change between
// float and double cannot alter their text.
struct Call {
    std::function<void()> make;
    const char* arrives;
};

using Business = BusinessIntelligence;

// clang-format off
const Call kCalls[] = {
    {PlatformTools::openMoreFromKorvane, "moreApps[]"},
    {PlatformTools::openShareApp, "shareApp[]"},
    {[] { PlatformTools::openURL("https://a.example"); }, "openURL[https://a.example]"},
    {[] { PlatformTools::fatalError("bad"); }, "showDialog[bad]"},
    {[] { shareImage("a", "b", "c"); }, "shareImage[a, b, c]"},
    {[] { shareText("a", ""); }, "shareText[a, ]"},
    {[] { playVideoAd(VideoGroup::FreeUpgrade); }, "playVideoAd[1]"},
    {[] { onRaceCompleted(1, -2); }, "onRaceCompleted[1, -2]"},
    {[] { onSceneChanged("a", "b"); }, "onSceneChanged[a, b]"},
    {[] { requestIap("a"); }, "requestIap[a]"},
    {[] { scheduleNotification("a", 1000, "b"); }, "scheduleNotification[a, 1000, b]"},
    {[] { cancelNotification("a"); }, "cancelNotification[a]"},
    {[] { startAnalytics("a"); }, "startAnalytics[a]"},
    {[] { trackEvent("a", {{"k", "1"}, {"l", "2"}}); }, "trackEvent[a, {k=1, l=2}]"},
    {[] { trackRevenue(1.5, "EUR", {}); }, "trackRevenue[1.5, EUR, {}]"},
    {[] { setupIaps({}); }, "setupIaps[[], []]"},
    {enableAdFree, "enableAdFree[]"},
    {loadInterstitial, "loadInterstitial[]"},
    {showInterstitial, "showInterstitial[]"},
    {showAds, "showAds[]"},
    {hideAds, "hideAds[]"},
    {showRetryDialog, "showRetryDialog[]"},
    {showEula, "showEula[]"},
    {openStoreRating, "openStoreRating[]"},
    {onFinishedLaunching, "onFinishedLaunching[]"},
    {getMarketUrl, "getMarketUrl[]"},
    {isConnected, "isConnected[]"},
    {isGoogleConnected, "isGoogleConnected[]"},
    {isFacebookConnected, "isFacebookConnected[]"},
    {isEmailConnected, "isEmailConnected[]"},
    {connectWithFacebook, "connectWithFacebook[]"},
    {connectWithGoogle, "connectWithGoogle[]"},
    {disconnectTeskAccount, "disconnectTeskAccount[]"},
    {disconnectGoogle, "disconnectGoogle[]"},
    {disconnectFacebook, "disconnectFacebook[]"},
    {disconnectEmail, "disconnectEmail[]"},
    {commitData, "commitData[]"},
    {[] { connectWithEmail("a"); }, "connectWithEmail[a]"},
    {[] { validateDeviceWithCode("a"); }, "validateDeviceWithCode[a]"},
    {[] { updatePrivateData(1, "a"); }, "updatePrivateData[1, a]"},
    {[] { updatePublicData(1, "a"); }, "updatePublicData[1, a]"},
    {[] { fetchPrivateData(1); }, "fetchPrivateData[1]"},
    {[] { fetchPublicData(1); }, "fetchPublicData[1]"},
    {[] { fetchFriendsPublicData(1); }, "fetchFriendsPublicData[1]"},
    {Business::onTutorialCompleted, "onTutorialCompleted[]"},
    {Business::onSocialShareReceived, "onSocialShareReceived[]"},
    {Business::onSocialShareReceivedAtFirstStart, "onSocialShareReceivedAtFirstStart[]"},
    {Business::onSocialShare, "onSocialShare[]"},
    {[] { Business::setPlayerId("a"); }, "setPlayerId[a]"},
    {[] { Business::onVideoShown("a"); }, "onVideoShown[a]"},
    {[] { Business::onBannerShown("a"); }, "onBannerShown[a]"},
    {[] { Business::onInterstitialShown("a"); }, "onInterstitialShown[a]"},
    {[] { Business::onVehicleUnlocked("a"); }, "onVehicleUnlocked[a]"},
    {[] { Business::onRankChanged(1); }, "onRankChanged[1]"},
    {[] { Business::onNumberOfFriendsChanged(1); }, "onNumberOfFriendsChanged[1]"},
    {[] { Business::onLevelUnlocked(1); }, "onLevelUnlocked[1]"},
    {[] { Business::onGemsToCoins(1); }, "onGemsToCoins[1]"},
    {[] { Business::onGemsUsed(1); }, "onGemsUsed[1]"},
    {[] { Business::onCoinsUsed(1); }, "onCoinsUsed[1]"},
    {[] { Business::onIap(0.5f, "EUR"); }, "onIap[0.5, EUR]"},
    {[] { Business::onVehicleUpgraded("a", 1); }, "onVehicleUpgraded[a, 1]"},
};
// clang-format on

struct Listener : AdObserver {
    // Notes an event, or a complaint in its place if it comes on another thread, so that a wrong
    // thread shows up as a difference in the expected list.
    void hear(const std::string& what)
    {
        heard.push_back(std::this_thread::get_id() == gameThread ? what : "off the game thread");
    }
    void onVideoAdStarted() override { hear("started"); }
    void onAdRewardReceived(int amount) override { hear("reward " + std::to_string(amount)); }
    void onVideoAdCompleted() override { hear("completed"); }

    // Taken at construction, so a Listener has to be created on the game thread.
    const std::thread::id gameThread = std::this_thread::get_id();
    std::vector<std::string> heard;
};

class Jni : public testing::Test {
protected:
    // Drops the calls left by the engine's start or by an earlier test, so that a test sees just
    // its own.
    Jni() { takeCalls(); }
};

} // namespace

// The JVM finds this function by its name, which spells out the package, class and method, so a
// rename on either side breaks the link. The engine harness sits on this stack frame and outlives
// every test. The result is 0 if all tests passed and 1 if not.
extern "C" JNIEXPORT jint JNICALL Java_com_korvane_dnw2_Harness_runNativeTests(JNIEnv* javaEnv, jclass owner)
{
    EngineHarness engineHarness;
    env = javaEnv;
    harness = owner;
    game = &engineHarness;
    testing::InitGoogleTest();
    return RUN_ALL_TESTS();
}

TEST_F(Jni, EveryCallReachesItsMethod)
{
    for (const Call& call : kCalls) {
        call.make();
        // Taking the log after each call also catches one that arrives twice or under a second
        // name.
        EXPECT_EQ(takeCalls(), call.arrives + "\n"s);
    }
}

TEST_F(Jni, AnswersComeBack)
{
    // 42 for a passed 41 shows that the argument reached Java and that the answer is not just the
    // default handed back.
    EXPECT_EQ(getAdSettingInt("key", 41), 42);
    EXPECT_TRUE(hasVideoAdsAvailable(VideoGroup::BonusReward));
    EXPECT_FALSE(hasVideoAdsAvailable(VideoGroup::SkipCupTimer));
    EXPECT_EQ(getDeviceLanguage(), "fi");
    EXPECT_EQ(getMarketUrl(), "") << "Java answers null";
    EXPECT_EQ(getAndroidVersion(), "9.1");
    EXPECT_EQ(getAndroidDevice(), "Dune Slate 7");
}

TEST_F(Jni, WhatIsMissingOrThrowsGivesTheFallback)
{
    JniHost host(env);
    EXPECT_EQ(host.call({HostService::Activity, "absent", {}, "en"s}), HostValue("en"s));
    // The method exists but takes a key and an int. A lone double matches no such signature, so
    // the call gives its last member, the fallback 0.
    EXPECT_EQ(host.call({HostService::Activity, "getAdSettingInt", {1.0}, 0}), HostValue(0)) << "another signature";
    EXPECT_EQ(host.getStaticStringField(HostService::Build, "ABSENT"), "");

    callHarness("toggleThrowing");
    EXPECT_EQ(getDeviceLanguage(), "en");
    // The fallback after an exception is 0, not the 41 passed as the setting's default.
    EXPECT_EQ(getAdSettingInt("key", 41), 0);
    EXPECT_FALSE(isConnected());
    // A call without an answer must clear its exception too. If it stayed pending, the check in
    // the next callHarness would fail.
    showAds();
    // The switch lives in Java and outlasts the test, so it has to be turned back for the tests
    // that follow.
    callHarness("toggleThrowing");
    EXPECT_TRUE(isConnected());
}

TEST_F(Jni, TextKeepsEveryCharacterAndMendsBrokenOnes)
{
    // The flag lies beyond U+FFFF and takes two UTF-16 units, a surrogate pair. JNI's modified
    // UTF-8 encodes such characters, and the null character, differently from standard UTF-8.
    const jstring flag = createString(env, "🏁");
    EXPECT_EQ(env->GetStringLength(flag), 2);
    // The lone byte ff becomes one replacement character, and the cut sequence e2 82 also becomes
    // one, not two. The s suffix keeps the text after the embedded null.
    shareText("é 🏁 \0!"s, "a\xff b\xe2\x82");
    EXPECT_EQ(takeCalls(), "shareText[é 🏁 \0!, a\ufffd b\ufffd]\n"s);
}

// A leak of local references, which a native thread would never get rid of, is reported by the JVM's checker.
TEST_F(Jni, ANativeThreadFindsTheAppsClassesAndPassesLongLists)
{
    // Made on the game thread but used on the other one. On a thread attached from native code,
    // FindClass searches with the system class loader, which does not know the app's classes.
    JniHost host(env);
    HostParameters many;
    // JNI promises room for only 16 local references unless more are asked for, so 200 entries
    // show whether they are released along the way.
    for (int i = 0; i < 200; ++i)
        many["key" + std::to_string(i)] = "value";
    std::thread([&] {
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(getDeviceLanguage(), "fi");
        trackEvent("many", many);
        host.call({HostService::Billing, "setupIaps", {std::vector<std::string>(200, "id"), std::vector{7, 8}}, {}});
    }).join();
    const std::string calls = takeCalls();
    // In text order key99 comes after key199, so a closing brace right behind it marks the end of
    // the whole map.
    EXPECT_NE(calls.find("key99=value}]"), std::string::npos);
    EXPECT_TRUE(calls.ends_with("id, id], [7, 8]]\n"));
}

TEST_F(Jni, EntriesFromAJavaThreadRunInOrderInTheGameThreadsNextFrame)
{
    Listener listener;
    AdManager::getInstance()->addObserver(&listener);
    // The slot, owner and value are joined with colons, so the expected "4::" means slot 4 with an
    // empty owner.
    KRAccountManager::getInstance()->fetchPrivateData(
        4, [&](int slot, const std::string& owner, const std::string& value) {
            listener.hear(std::to_string(slot) + ":" + owner + ":" + value);
        });
    callHarness("answerFromAnotherThread");
    // Nothing may be heard before the next frame, although Java has already answered.
    EXPECT_TRUE(listener.heard.empty());

    game->runFrames();
    // The listener is a local variable, so it must be removed before the test returns.
    AdManager::getInstance()->removeObserver(&listener);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"started", "4::café 🏁 \ufffd \0!"s, "reward 25", "completed"}));
    const IapStoreInfo* info = IapManager::getInstance()->getStoreInfo("dear");
    ASSERT_TRUE(info);
    // Five billion does not fit in 32 bits, so the price has to stay 64 bits wide all the way from
    // Java.
    EXPECT_EQ(info->priceMicros, 5'000'000'000);
    // The escape takes exactly four hex digits, so this is 5, a no-break space and then 000.
    EXPECT_EQ(info->priceText, "5\u00a0000 ₩");
}
