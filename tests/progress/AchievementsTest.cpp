/*
 * Checks how distance driven turns into achievement steps, a toast and rows in the popup, using a
 * small catalogue written as an asset before a test body runs. The fixture opens a window because
 * some checks measure nodes on the screen or read pixels back. Distance goes in through the
 * player, and the results are read from the player's achievement records or from the nodes built
 * for them. The popup tests add the distance before they create the popup and expect its rows to
 * show it.
 */
#include "core/screens/Screen.h"
#include "engine/Display.h"
#include "engine/render/SpriteFrame.h"
#include "engine/ui/ListView.h"
#include "progress/achievements/AchievementManager.h"
#include "progress/achievements/AchievementsPopup.h"
#include "tests/support/CareerTest.h"

using namespace engine;

namespace {

class Achievements : public CareerTest {
protected:
    Achievements()
    {
        openWindow();
        // Ids 1 and 2 share a type, so the same distance feeds both goals. Id 3 is secret, 4 has
        // no type and carries format marks, and 36 has no steps.
        nlohmann::json list = nlohmann::json::parse(R"([
            {"id": 1, "name": "Near", "type": "totalDistance", "steps": 1000},
            {"id": 2, "name": "Far", "type": "totalDistance", "steps": 5000},
            {"id": 3, "name": "Hidden", "type": "flips", "steps": 3, "secret": true},
            {"id": 4, "name": "Odd", "description": "Do %d things %s", "steps": 7},
            {"id": 36, "name": "Beyond", "type": "league"}])");
        for (nlohmann::json& entry : list)
            entry["icon"] = "ui/panelkit/buttons/icon-key.png";
        writeAsset("json/achievements.json", nlohmann::json{{"achievements", list}}.dump());
    }

    static std::string describe(int id)
    {
        return AchievementManager::getInstance()->getAchievement(AchievementId{id})->getLocalizedDescription();
    }
};

} // namespace

TEST_F(Achievements, StepsStopAtTheGoalWhichIsToastedOnce)
{
    Scene* scene = showScene();
    const std::size_t nodes = scene->getChildren().size();
    player().addTotalDistance(1234.9f);
    player().addTotalDistance(10);
    player().unlockAchievement(AchievementId::FullyUpgraded); // not in this catalogue
    EXPECT_EQ(player().getAchievement(AchievementId{1})->steps(), 1000);
    // 1234.9 + 10 gives 1244 whole steps, while the nearer goal, passed by the same distance,
    // stays at 1000.
    EXPECT_EQ(player().getAchievement(AchievementId{2})->steps(), 1244);
    EXPECT_FALSE(player().getAchievement(AchievementId{2})->unlocked());
    // One child more, not two: the distance added after the goal was reached brings no second
    // toast.
    EXPECT_EQ(scene->getChildren().size(), nodes + 1);
    EXPECT_EQ(findNode<Label>(scene, "subtitle")->getText(), "Near");
    const Rect toast = findNode(scene, "button")->getWorldBoundingBox();
    const Rect screen{0, 0, visibleSize().width, visibleSize().height};
    // The intersection equals the toast only if no part of it lies outside the screen.
    EXPECT_EQ(intersection(toast, screen), toast) << "on the screen, near its top";
    EXPECT_GT(toast.y, screen.height / 2);
}

TEST_F(Achievements, DescriptionsCopeWithOddContent)
{
    EXPECT_EQ(describe(2), "Drive 5000m");
    EXPECT_THAT(describe(4), testing::StartsWith("Do 7 things"));
    EXPECT_EQ(describe(36), "Qualify for ");
}

TEST_F(Achievements, ThePopupShowsProgressAndKeepsSecrets)
{
    player().addTotalDistance(125);
    auto* popup = AchievementsPopup::create();
    showScene()->addChild(popup);
    const auto& rows = findNode<ListView>(popup, "grid")->getItems();
    // Two entries share a row, so five fill three rows, and the secret one comes first in row 1.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(findNode<Label>(rows[0], "progressText")->getText(), "12.5%");
    EXPECT_EQ(findNode<Label>(rows[1], "name")->getText(), "Secret");
    EXPECT_FALSE(findNode(rows[1], "progressBarBg")->isVisible());
}

TEST_F(Achievements, AnUnlockedOneIsBrighterThanALockedOneAndItsTextsStayBright)
{
    spriteFrames().addSheet("game.plist");
    // 1000 m unlocks id 1 and leaves id 2 at a fifth of its 5000, so row 0 holds one of each.
    player().addTotalDistance(1000);
    auto* popup = AchievementsPopup::create();
    showScene()->addChild(popup);
    const auto& rows = findNode<ListView>(popup, "grid")->getItems();
    ASSERT_EQ(rows.size(), 3u);
    Node* unlocked = rows[0]->getChildren()[0];
    Node* locked = rows[0]->getChildren()[1];
    const Image frame = capture();
    const auto brightness = [&](Vec2 point) {
        // World y grows upwards but image rows count down from the top, so y = 0 reads the last
        // row.
        const Color4 pixel = frame.at(static_cast<int>(point.x), frame.height - 1 - static_cast<int>(point.y));
        return int{pixel.r} + pixel.g + pixel.b;
    };
    // A corner of the plate, away from the icon, the texts and the bar.
    const auto plate = [&](Node* item) {
        const Rect box = findNode(item, "bg")->getWorldBoundingBox();
        return brightness({box.maxX() - 12, box.maxY() - 12});
    };
    // The brightest pixel of a text is the colour of its letters.
    const auto letters = [&](Node* item) {
        const Rect box = findNode(item, "name")->getWorldBoundingBox();
        int brightest = 0;
        for (float x = box.x; x < box.maxX(); ++x)
            for (float y = box.y; y < box.maxY(); ++y)
                brightest = std::max(brightest, brightness({x, y}));
        return brightest;
    };
    EXPECT_GT(plate(unlocked), plate(locked) + 60);
    // 255 + 244 + 220 = 719, so the letters must reach more than 689 of a possible 765.
    constexpr int kCream = 0xff + 0xf4 + 0xdc;
    EXPECT_GT(letters(unlocked), kCream - 30);
    EXPECT_GT(letters(locked), kCream - 30);
}
