/*
 * Keeps a flat list of badges and announces a category's new total whenever one of its counts is
 * set. Local notifications are logged and passed on to the host. Toasts are built from a layout,
 * stacked on the running scene and remove themselves; the scene's own children, found by tag, are
 * the only record of how many are showing.
 */
#include "platform/NotificationManager.h"

#include "core/screens/Screen.h"
#include "engine/Display.h"
#include "engine/actions/Actions.h"
#include "engine/io/Log.h"
#include "engine/scene/SceneStack.h"
#include "platform/PlatformTools.h"

#include <algorithm>

using namespace engine;

namespace {

// Marks toasts among the scene's children. Another child with this tag would be counted as a
// toast.
constexpr int kToastTag = 0x70A57;
constexpr int kMaxToasts = 3;
constexpr float kToastFadeSeconds = 0.3f;

// Counted from the scene itself, so that the number cannot go stale.
int toastCount(const Scene& scene)
{
    return static_cast<int>(
        std::ranges::count(scene.getChildren(), kToastTag, [](const Node* child) { return child->getTag(); }));
}

} // namespace

NotificationManager* NotificationManager::getInstance()
{
    static NotificationManager instance;
    return &instance;
}

bool NotificationManager::isBadge(const std::string& key, NotificationCategory category) const
{
    // Compares key and category together, so the same key under another category does not count.
    return std::ranges::any_of(badges,
                               [&](const Badge& badge) { return badge.key == key && badge.category == category; });
}

void NotificationManager::setBadgeCount(const std::string& key, int count)
{
    const auto badge = std::ranges::find(badges, key, &Badge::key);
    if (badge == badges.end())
        return;
    badge->count = count;
    // Sends the category's sum, not this badge's count: with badges of 2 and 1, setting the first
    // to 0 announces 1. It fires even when the count is unchanged; NotificationBadge filters
    // repeats.
    badgeChanged(badge->category, getBadgeCountForCategory(badge->category));
}

int NotificationManager::getBadgeCount(const std::string& key) const
{
    const auto badge = std::ranges::find(badges, key, &Badge::key);
    return badge == badges.end() ? 0 : badge->count;
}

int NotificationManager::getBadgeCountForCategory(NotificationCategory category) const
{
    int total = 0;
    for (const Badge& badge : badges)
        total += badge.category == category ? badge.count : 0;
    return total;
}

void NotificationManager::scheduleNotification(const std::string& id, int time, const std::string& text)
{
    // The :: below selects the host call. Without it this member would call itself without end.
    log("Scheduling notification: %s, %d, %s", id.c_str(), time, text.c_str());
    ::scheduleNotification(id, time, text);
}

void NotificationManager::cancelNotification(const std::string& id)
{
    log("Cancelling notification: %s", id.c_str());
    ::cancelNotification(id);
}

void NotificationManager::showNotification(const std::string& title, const std::string& subtitle,
                                           const std::string& iconPath, float seconds, int, const std::string&,
                                           std::function<void()> clicked)
{
    // The handler is attached only if a toast was made and a callback given. The order 20 puts
    // this kind in front of the flying-icon kind, which uses 12.
    if (Node* toast = showToast(title, subtitle, iconPath, seconds, 20); toast && clicked)
        onClick(toast, "button", std::move(clicked));
}

void NotificationManager::showNotification(const std::string& title, const std::string& subtitle,
                                           const std::string& iconPath, Vec2 from, float seconds)
{
    Node* toast = showToast(title, subtitle, iconPath, seconds, 12);
    if (!toast)
        return;
    Node* icon = findNode(toast, "icon");
    Node* glow = findNode(toast, "glow");
    // The layout's position is the target, so it must be read before the icon is moved. The start
    // is in the same coordinates, those of the icon's parent.
    const Vec2 home = icon->getPosition();
    icon->setPosition(from);
    // The icon travels for 0.6 seconds, and the glow appears and starts turning only once it has
    // arrived.
    icon->runAction(act::sequence(act::bezierTo(0.6f, from, home - Vec2(0, 96), home), act::call([glow] {
                                      glow->setVisible(true);
                                      glow->runAction(act::forever(act::rotateBy(4, 360)));
                                  })));
}

// Returns null if no scene is running, three toasts are showing or the layout fails to load, so
// callers must test the result.
Node* NotificationManager::showToast(const std::string& title, const std::string& subtitle, const std::string& iconPath,
                                     float seconds, int zOrder)
{
    Scene* scene = scenes().getRunningScene();
    if (!scene) {
        log("ERROR: Failed to show notification, scene is null");
        return nullptr;
    }
    // Counted before the new toast is added, so the first one gets row 0.
    const int row = toastCount(*scene);
    Node* toast = row < kMaxToasts ? loadLayout("notification.csb") : nullptr;
    if (!toast)
        return nullptr;
    setText(toast, "title", title);
    setText(toast, "subtitle", subtitle)->setVisible(!subtitle.empty());
    // An empty path leaves the layout's own picture.
    if (!iconPath.empty())
        setPicture(toast, "icon", iconPath);

    toast->setTag(kToastTag);
    toast->setScale(1.2f);
    // Rows 0, 1 and 2 sit at 0.9, 0.76 and 0.62 of the visible height.
    toast->setPosition(visibleSize().toVec() * Vec2(0.5f, 0.9f - 0.14f * row));
    toast->setOpacity(10);
    // The fades come on top of the given time: 3 seconds make 3.6 in all before the toast removes
    // itself.
    toast->runAction(act::sequence(act::fadeIn(kToastFadeSeconds), act::delay(seconds), act::fadeOut(kToastFadeSeconds),
                                   act::removeSelf()));
    // A scene that is left and shown again must not bring back a toast that can no longer fade.
    toast->setOnExit([toast] { toast->removeFromParent(); });
    scene->addChild(toast, zOrder);
    return toast;
}
