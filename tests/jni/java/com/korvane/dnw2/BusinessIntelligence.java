package com.korvane.dnw2;

/** Business analytics. */
public class BusinessIntelligence {
    static void setPlayerId(String id) { Harness.record(id); }
    static void onVideoShown(String placement) { Harness.record(placement); }
    static void onBannerShown(String placement) { Harness.record(placement); }
    static void onInterstitialShown(String placement) { Harness.record(placement); }
    static void onVehicleUnlocked(String id) { Harness.record(id); }
    static void onTutorialCompleted() { Harness.record(); }
    static void onSocialShareReceived() { Harness.record(); }
    static void onSocialShareReceivedAtFirstStart() { Harness.record(); }
    static void onSocialShare() { Harness.record(); }
    static void onRankChanged(int rank) { Harness.record(rank); }
    static void onNumberOfFriendsChanged(int count) { Harness.record(count); }
    static void onLevelUnlocked(int count) { Harness.record(count); }
    static void onGemsToCoins(int gems) { Harness.record(gems); }
    static void onGemsUsed(int gems) { Harness.record(gems); }
    static void onCoinsUsed(int coins) { Harness.record(coins); }
    static void onIap(float amount, String currency) { Harness.record(amount, currency); }
    static void onVehicleUpgraded(String id, int power) { Harness.record(id, power); }
}
