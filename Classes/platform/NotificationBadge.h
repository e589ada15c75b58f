#pragma once

#include "platform/NotificationManager.h"

// The number bubble on a button. It follows its category's total, and hides at 0.
class NotificationBadge : public engine::Node {
public:
    static NotificationBadge* create(NotificationCategory category)
    {
        return engine::makeAndInit<NotificationBadge>(category);
    }
    bool init(NotificationCategory shownCategory);

    void onEnter() override;

private:
    void onBadgeCountChanged(NotificationCategory changed, int total);

    NotificationCategory category{};
    engine::Node* layout = nullptr;
    int lastCount = -1;
};
