package com.korvane.dnw2;

import java.util.HashMap;

/** The activity: what the game calls, and the entry points that it exports. */
public class AppActivity {
    static void moreApps() { Harness.record(); }
    static void openURL(String url) { Harness.record(url); }
    static void shareApp() { Harness.record(); }
    static void showDialog(String message) { Harness.record(message); }
    static void shareImage(String path, String title, String text) { Harness.record(path, title, text); }
    static void shareText(String title, String text) { Harness.record(title, text); }
    static void playVideoAd(int group) { Harness.record(group); }
    static void enableAdFree() { Harness.record(); }
    static void onRaceCompleted(int first, int second) { Harness.record(first, second); }
    static void onSceneChanged(String previous, String next) { Harness.record(previous, next); }
    static void loadInterstitial() { Harness.record(); }
    static void showInterstitial() { Harness.record(); }
    static void showAds() { Harness.record(); }
    static void hideAds() { Harness.record(); }
    static void requestIap(String productId) { Harness.record(productId); }
    static void scheduleNotification(String id, int time, String text) { Harness.record(id, time, text); }
    static void cancelNotification(String id) { Harness.record(id); }
    static void startAnalytics(String playerId) { Harness.record(playerId); }
    static void trackEvent(String name, HashMap<String, String> parameters) { Harness.record(name, parameters); }
    static void trackRevenue(double amount, String currency, HashMap<String, String> parameters) { Harness.record(amount, currency, parameters); }
    static void showRetryDialog() { Harness.record(); }
    static void showEula() { Harness.record(); }
    static void openStoreRating() { Harness.record(); }
    static void onFinishedLaunching() { Harness.record(); }

    static int getAdSettingInt(String key, int fallback) { Harness.record(key, fallback); return fallback + 1; }
    static boolean hasVideoAdsAvailable(int group) { Harness.record(group); return group == 2; }
    static String getDeviceLanguage() { Harness.record(); return "fi"; }
    static String getMarketUrl() { Harness.record(); return null; }

    static native int getVideoGroupCount();
    static native void handleAppLink(String path, String query);
    static native void onIapPurchased(String productId);
    static native void onIapPriceUpdate(String productId, long priceMicros, String price, String currency);
    static native void onDataRead(int type, int slot, String owner, String value);
    static native void onJsonReceived(String name, String json);
    static native void notifyVideoAdRewardReceived(int amount);
    static native void onIapCancelled();
    static native void onIapError();
    static native void onLoginSuccess();
    static native void onLoginError();
    static native void onLoginCancel();
    static native void onLogout();
    static native void onConfigurationCompleted();
    static native void onRetryConnectionClicked();
    static native void notifyVideoAdStarted();
    static native void notifyVideoAdCompleted();
    static native void notifyVideoAdCanceled();
    static native void notifyVideoAdFailed();
    static native void notifyInterstitialLoaded();
    static native void notifyInterstitialFailed();
    static native void notifyInterstitialInteract();
    static native void notifyInterstitialDismissed();
}
