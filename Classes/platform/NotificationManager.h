#pragma once

#include "core/KREvent.h"
#include "engine/scene/Scene.h"

enum class NotificationCategory {
    DistanceTab = 0,
    EventsTab = 1,
    ShopTab = 3,
    CustomizeButton = 4,
    NewDriverItems = 5,
    NewVehicleItems = 6,
};

// Three small jobs: the counts behind the bubbles on menu buttons, the system's local notifications, and toasts.
class NotificationManager {
public:
    struct Badge {
        NotificationCategory category;
        std::string key;
        int count = 0;
    };

    static NotificationManager* getInstance();

    // With the category's total.
    KREvent<NotificationCategory, int> badgeChanged;

    bool isBadge(const std::string& key, NotificationCategory category) const;
    // Test isBadge first.
    void addBadgeToCategory(const std::string& key, NotificationCategory category)
    {
        badges.push_back({category, key});
    }
    // A key that was not registered is ignored.
    void setBadgeCount(const std::string& key, int count);
    int getBadgeCount(const std::string& key) const;
    int getBadgeCountForCategory(NotificationCategory category) const;

    // The time is on the server's clock.
    void scheduleNotification(const std::string& id, int time, const std::string& text);
    void cancelNotification(const std::string& id);

    // A toast on the running scene, unless three are showing there. The int and the second text have no effect.
    void showNotification(const std::string& title, const std::string& subtitle, const std::string& iconPath,
                          float seconds, int = 0, const std::string& = {}, std::function<void()> clicked = {});
    // One whose icon flies in.
    void showNotification(const std::string& title, const std::string& subtitle, const std::string& iconPath,
                          engine::Vec2 from, float seconds);

private:
    engine::Node* showToast(const std::string& title, const std::string& subtitle, const std::string& iconPath,
                            float seconds, int zOrder);

    std::vector<Badge> badges;
};
