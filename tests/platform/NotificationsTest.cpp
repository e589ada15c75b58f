/*
 * Checks toasts, badge counts and scheduled notifications through the one NotificationManager.
 * Toasts belong to the running scene and are found by searching its children, badges add up by
 * category and update a bubble that is already shown, and scheduled times are read from the calls
 * that the host recorded.
 */
#include "core/Utils.h"
#include "core/screens/Screen.h"
#include "platform/NotificationBadge.h"
#include "tests/support/CareerTest.h"

using namespace engine;
using namespace testing;

namespace {

class Notifications : public CareerTest {
protected:
    Notifications() { openWindow(); }

    void toast(float seconds) { notifications.showNotification("Title", "", "", seconds); }

    // As shares of the screen's height.
    static std::vector<float> toastRows(const Scene* scene)
    {
        std::vector<float> rows;
        for (Node* child : scene->getChildren()) {
            // A toast is known by the "subtitle" node somewhere below it; other children of the
            // scene are passed over.
            if (child->findDescendant("subtitle"))
                rows.push_back(child->getPosition().y / 640);
        }
        return rows;
    }

    NotificationManager& notifications = *NotificationManager::getInstance();
};

} // namespace

TEST_F(Notifications, ThreeToastsStackAndEachSceneCountsItsOwn)
{
    // No scene has been shown yet, so all this can do is log the error.
    toast(1);
    EXPECT_TRUE(logged("ERROR: Failed to show notification, scene is null"));

    for (int round = 0; round < 2; ++round) {
        const Scene* scene = showScene();
        // Three rows exist, 0.14 of the height apart. The fourth toast gets none, and it does not
        // turn up later either, as the empty scene after 1.7 seconds shows.
        for (int i = 0; i < 4; ++i)
            toast(1);
        EXPECT_THAT(toastRows(scene), Pointwise(FloatNear(1e-4f), {0.9f, 0.76f, 0.62f}));
        runFor(1.7f);
        EXPECT_THAT(toastRows(scene), IsEmpty());
        // These two are still up when the next round shows a new scene, which must have all three
        // rows free again.
        toast(100);
        toast(100);
    }
}

TEST_F(Notifications, ABubbleShowsItsCategorysTotalAndHidesAtZero)
{
    notifications.addBadgeToCategory("hats", NotificationCategory::NewDriverItems);
    notifications.addBadgeToCategory("heads", NotificationCategory::NewDriverItems);
    notifications.addBadgeToCategory("paints", NotificationCategory::NewVehicleItems);
    notifications.setBadgeCount("hats", 2);
    NotificationBadge* bubble = NotificationBadge::create(NotificationCategory::NewDriverItems);
    showScene()->addChild(bubble);
    // "hats" was set before the bubble existed and "heads" is set after, so the 3 needs both the
    // first count and the update. "paints" belongs to another category and "unregistered" to none.
    notifications.setBadgeCount("heads", 1);
    notifications.setBadgeCount("paints", 10);
    notifications.setBadgeCount("unregistered", 20);
    EXPECT_EQ(findNode<Label>(bubble, "count")->getText(), "3");

    notifications.setBadgeCount("hats", 0);
    notifications.setBadgeCount("heads", 0);
    EXPECT_FALSE(bubble->isVisible());
}

TEST_F(Notifications, TheHostIsGivenDeviceTime)
{
    Utils::setServerTimeOffset(300);
    notifications.scheduleNotification("cup", 10'000, "Ready");
    // The server's clock is 300 ahead, so 10,000 in its time is 9,700 on the device.
    EXPECT_EQ(host.getCalls("scheduleNotification").at(0).argument<int>(1), 9'700);
}
