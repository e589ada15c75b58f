/*
 * Runs the game frame by frame and checks scene changes, the scene cache, the commercial break,
 * the action queue and a sprite effect. Scenes filled with plain red make the screen measurable:
 * the share of red pixels tells how much a transition covers. Requests to the transition manager
 * take effect while frames run, so tests run the game on before they look at the result.
 */
#include "core/render/SpriteEffects.h"
#include "core/scenes/TransitionManager.h"
#include "engine/Display.h"
#include "engine/desktop/Window.h"
#include "engine/scene/SceneStack.h"
#include "engine/ui/Widget.h"
#include "platform/AdManager.h"
#include "platform/HostEntries.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameTest.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

constexpr Color3 kRed{255, 0, 0};
constexpr Color3 kGreen{0, 255, 0};

TransitionManager& transitions()
{
    return *TransitionManager::getInstance();
}

TransitionManager::SceneFactory redScene(const std::string& name)
{
    // The name is copied into the factory, which is called after this function has returned.
    return [name] {
        Scene* scene = Scene::create();
        scene->setName(name);
        Widget* fill = Widget::create();
        fill->setAnchorPoint({});
        fill->setContentSize(visibleSize());
        fill->setBackgroundColor(withAlpha(kRed));
        scene->addChild(fill);
        return scene;
    };
}

// The game on a red scene above its main menu.
class Scenes : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // Leaves two scenes on the stack, with "first" above the main menu, and waits until the
        // change is done.
        transitions().pushScene(redScene("first"), TransitionType::None);
        runUntilScene("first");
    }

    float redShare()
    {
        const Image image = capture();
        // Compares the colour without its alpha and counts exact matches, so a pixel that is even
        // slightly blended is not red.
        return static_cast<float>(std::ranges::count(image.pixels, kRed, &Color4::rgb)) / image.pixels.size();
    }
};

} // namespace

TEST_F(Scenes, ATransitionCoversTheWholeScreenHalfWay)
{
    for (const TransitionType type : {TransitionType::Scene, TransitionType::Flag}) {
        transitions().replaceScene(redScene("next"), type);
        // Both the old and the new scene are red, so only the transition itself can lower the
        // share. A least value of 0 means that in some frame it hid every red pixel.
        float least = 1;
        ASSERT_TRUE(runUntil([&] {
            least = std::min(least, redShare());
            return !scenes().isChanging();
        }));
        EXPECT_EQ(least, 0);
        EXPECT_EQ(redShare(), 1);
    }
}

TEST_F(Scenes, NothingPopsPastTheRootAndAFailedFactoryChangesNothing)
{
    transitions().pushScene([] { return nullptr; }, TransitionType::Scene);
    transitions().replaceScene([] { return nullptr; }, TransitionType::Scene);
    // With two scenes on the stack there is no level 3 to return to. The second that follows gives
    // a change begun by mistake the time to show.
    transitions().popToStackLevel(3, TransitionType::Scene);
    runFor(1);
    EXPECT_EQ(transitions().getScene("first"), scenes().getRunningScene());

    // One pop reaches the main menu; the other two find nothing they may remove, and no frame runs
    // between the three.
    for (int i = 0; i < 3; ++i)
        transitions().popScene(TransitionType::Scene);
    runUntilScene("main_menu");
    EXPECT_EQ(scenes().size(), 1u);
    EXPECT_EQ(transitions().getScene("first"), nullptr);
}

TEST_F(Scenes, CachedScenesAreBuiltAgainAfterARecreationEvenAtTheRoot)
{
    static int built = 0;
    transitions().addSceneToCache([] {
        ++built;
        return redScene("cached")();
    });
    // The scene is asked for before the counter is read, so a scene built on demand is already
    // counted; 0 means that there was none.
    const auto builtOnceAsked = [] { return transitions().getCachedScene("cached") ? built : 0; };
    transitions().popToRootScene(false, TransitionType::None);
    EXPECT_EQ(builtOnceAsked(), 1);
    // The stack is already at its root, yet the request to recreate must still discard the cached
    // scene.
    transitions().popToRootScene(true, TransitionType::None);
    EXPECT_EQ(builtOnceAsked(), 2);
    transitions().invalidateCachedScene("cached");
    EXPECT_EQ(builtOnceAsked(), 3);
}

TEST_F(Scenes, TheCommercialBreakEndsOnceByTheAdOrByATapAndNotByALateAd)
{
    LogCapture log;
    transitions().replaceScene(redScene("after the ad"), TransitionType::Interstitial);
    runFor(2);
    EXPECT_TRUE(findVisibleNode("hostPopup")) << "the ad shows over the break";
    // No tap is made, so the ad alone ends the first break.
    runFor(1);
    EXPECT_EQ(transitions().getRunningSceneName(), "after the ad");
    EXPECT_FALSE(scenes().isChanging());

    // An ad that waited too long fails to show, and the break waits for a tap once its closer is there.
    AdManager::getInstance()->loadInterstitial();
    play("clock +7200");
    transitions().replaceScene(redScene("after a tap"), TransitionType::Interstitial);
    // The first tap comes too early and must change nothing. The second, 2.5 seconds later, ends
    // the break.
    play("wait 3\ntap Panel_3\nwait 1");
    EXPECT_TRUE(scenes().isChanging());
    play("wait 1.5\ntap Panel_3\nwait 0.5");
    EXPECT_FALSE(scenes().isChanging());
    // This dismissal arrives after the tap has closed the break. The log must hold one closing for
    // each break, and the new scene must stay on show.
    host_entry::notifyInterstitialDismissed();
    runFor(0.5);
    EXPECT_THAT(log.loggedLines("Commercial break closing, "), testing::ElementsAre("AdManager", "manual fallback"));
    EXPECT_EQ(redShare(), 1);
}

TEST_F(Scenes, ActionsRunOneAfterAnother)
{
    std::string order;
    // The first action starts at once and the others wait for a completion. The flag given with
    // 'c' puts it ahead of 'b', hence "acb".
    for (const char name : {'a', 'b', 'c'})
        transitions().startAction([&order, name] { order += name; }, name == 'c');
    EXPECT_EQ(order, "a");
    while (!transitions().isActionQueueEmpty())
        transitions().actionCompleted();
    EXPECT_EQ(order, "acb");
}

TEST_F(Scenes, AMaskedHueShiftOfARotatedFrameSurvivesALostContext)
{
    constexpr int kWidth = 80;
    constexpr int kHeight = 40;
    Texture* sheet = Texture::create({128, 128, std::vector(128 * 128, withAlpha(kRed))});
    // The frame lies rotated in its sheet, while the mask is laid out like the upright sprite, so
    // the effect has to map one to the other.
    Sprite* sprite =
        Sprite::createWithFrame(SpriteFrame::create({sheet, {16, 32, kWidth, kHeight}, true, {}, {kWidth, kHeight}}));
    Image mask{kWidth, kHeight, std::vector(kWidth * kHeight, withAlpha(kBlack))};
    // Marks the upper left quarter, 40 by 20 pixels. There a hue shift of 120 degrees turns red
    // into green, and the black rest stays red.
    for (int y = 0; y < kHeight / 2; ++y)
        std::fill_n(mask.pixels.begin() + y * kWidth, kWidth / 2, withAlpha(kRed));
    const std::string maskFile = getDataFolder() + "/mask.png";
    ASSERT_TRUE(mask.save(maskFile));

    shiftSpriteHueMasked(sprite, "look", maskFile, 120);
    sprite->setPosition(200, 200);
    scenes().getRunningScene()->addChild(sprite);
    // The second pass looks at the sprite after the context was recreated, when whatever the
    // effect keeps on the graphics card has had to be made again.
    for (int context = 0; context < 2; ++context) {
        const Image image = capture();
        for (const Vec2& corner : {Vec2(-1, 1), Vec2(1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
            // An offset of 20 by 10 is the middle of a quarter of the 80 by 40 sprite. Scene
            // heights count upwards and image rows downwards, so y is flipped below.
            const Vec2 pixel = (sprite->getPosition() + corner * Vec2(20, 10)) * display().getPixelsPerPoint();
            const Color4 color = image.at(static_cast<int>(pixel.x), image.height - static_cast<int>(pixel.y));
            EXPECT_TRUE(looksLike(color, corner == Vec2(-1, 1) ? kGreen : kRed)) << corner.x << ", " << corner.y;
        }
        display().getWindow()->recreateContext();
    }
}
