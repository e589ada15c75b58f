/*
 * Declares the static functions through which the game reports progress, spending, sharing and
 * shown ads; the class keeps no state and cannot be instantiated.
 */
#pragma once

#include <string>

// A handful of business events, handed to the host as they are.
class BusinessIntelligence {
public:
    BusinessIntelligence() = delete;

    static void setPlayerId(const std::string& playerId);
    // AdManager calls this when a video completes, not when it starts, with the text of the
    // video's group.
    static void onVideoShown(const std::string& placement);
    static void onBannerShown(const std::string& placement);
    // AdManager passes an empty placement here, for an interaction as well as a dismissal.
    static void onInterstitialShown(const std::string& placement);
    static void onVehicleUnlocked(const std::string& vehicleId);
    static void onVehicleUpgraded(const std::string& vehicleId, int maxPValue);
    static void onTutorialCompleted();
    static void onSocialShareReceived();
    static void onSocialShareReceivedAtFirstStart();
    static void onSocialShare();
    static void onRankChanged(int rank);
    static void onNumberOfFriendsChanged(int count);
    static void onLevelUnlocked(int count);
    static void onGemsToCoins(int gems);
    static void onGemsUsed(int gems);
    static void onCoinsUsed(int coins);
    static void onIap(float amount, const std::string& currency);
};
