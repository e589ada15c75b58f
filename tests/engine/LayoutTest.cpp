/*
 * Loads one sample layout into windows of several shapes and uses it as a player would. show()
 * opens the window, loads the sheet, sizes and lays out the root for the visible area and draws
 * once, so that lists are in place before positions are read. The visible height stays at 640
 * points while the width follows the window, which is what many of the expected numbers rest on.
 */
#include "engine/Display.h"
#include "engine/actions/Actions.h"
#include "engine/desktop/Window.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/layout/Layouts.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneStack.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

constexpr const char* kSampler = "kit_sampler.csb";

class Layout : public EngineTest {
protected:
    void show(Size pixels)
    {
        openWindow(pixels);
        spriteFrames().addSheet("game.plist");
        root = layouts().load(kSampler);
        root->setContentSize(visibleSize());
        layOut(*root);
        showScene()->addChild(root);
        capture();
    }
    template <class Kind = Node>
    Kind* find(const char* name)
    {
        // Gives null both for an absent name and for a node of another kind.
        return dynamic_cast<Kind*>(root->findDescendant(name));
    }
    Rect areaOf(const char* name) { return find(name)->getWorldBoundingBox(); }

    Node* root = nullptr;
};

class LayoutAtSize : public Layout, public testing::WithParamInterface<std::pair<int, int>> {};

} // namespace

TEST_P(LayoutAtSize, KeepsItsEdgesAndCanBeTappedScrolledAndTypedInto)
{
    show({static_cast<float>(GetParam().first), static_cast<float>(GetParam().second)});
    EXPECT_TRUE(files().getMissingAssets().empty());
    EXPECT_LE(renderer().getDrawCallCount(), 12);
    EXPECT_NEAR(areaOf("gems").maxX(), visibleSize().width - 16, 0.01f);
    EXPECT_NEAR(areaOf("list").width, 448, 0.01f);
    EXPECT_TRUE(looksLike(colorAt(areaOf("drive").center() - Vec2(90, 0)), {0xff, 0x7a, 0x3d}));
    // Saves a picture for each size, named by its height, when the variable names a folder.
    if (const char* folder = std::getenv("DUNEWILD_SHOTS"))
        capture().save(folder + ("/kit-" + std::to_string(GetParam().second) + ".png"));

    bool clicked = false;
    find<Button>("ok")->setOnClick([&] { clicked = true; });
    tap(areaOf("ok").center());
    EXPECT_TRUE(clicked);

    const Rect list = areaOf("list");
    // Two swipes of 180 points are enough to rest row8 on the bottom edge of the list.
    for (int swipe = 0; swipe < 2; ++swipe)
        drag(list.center() - Vec2(0, 90), list.center() + Vec2(0, 90));
    EXPECT_NEAR(areaOf("row8").y, list.y, 0.01f);

    tap(areaOf("name").center());
    input().textTyped("Åsa");
    EXPECT_EQ(find<TextField>("name")->getText(), "Åsa");
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutAtSize,
                         testing::Values(std::pair(1024, 768), std::pair(1920, 1080), std::pair(800, 480)));

TEST_F(Layout, ATimelinePlaysFromTheRestingPlaceAndSkipsAbsentNodes)
{
    show({960, 640});
    bool ended = false;
    // The call comes after the timeline in the sequence, so ended also tells when the timeline is
    // over.
    root->runAction(act::sequence(layouts().createTimeline(kSampler, "show"), act::call([&] { ended = true; })));
    runFor(0.1f);
    // On the way to its resting place, half of 640, the dialog is still 25 below it.
    EXPECT_NEAR(find("dialog")->getPositionY(), 320 - 25, 0.01f);
    EXPECT_FALSE(find("back")->isVisible() || ended);
    runFor(0.3f);
    EXPECT_EQ(find("dialog")->getPositionY(), 320);
    EXPECT_TRUE(find("back")->isVisible() && ended);
}

TEST_F(Layout, UsesTheButtonFactory)
{
    int made = 0;
    // Counts and creates in one expression; the comma gives back the button.
    layouts().buttonFactory = [&] { return ++made, Button::create(); };
    show({960, 640});
    EXPECT_EQ(made, 4);
    EXPECT_EQ(find("ok")->getChildByName("title")->getCustomProperty(), "localize");
}

TEST_F(Layout, AWindowOfAnotherAspectIsFilledAtOnceUnlessTheSceneKeepsItsAspect)
{
    show({1024, 768});
    Scene* menu = scenes().getRunningScene();
    // What the screen's code changed inside a panel of a fixed size stays.
    find("ok")->setContentSize({300, 72});
    const auto resize = [this](Size pixels) {
        display().getWindow()->resize(pixels);
        runFrames();
    };

    resize({1920, 820});
    // 640 times 1920 / 820 is about 1498.5 points across.
    EXPECT_NEAR(visibleSize().width, 640.0f * 1920 / 820, 0.01f);
    EXPECT_EQ(display().getViewport(), (Rect{0, 0, 1920, 820}));
    EXPECT_NEAR(areaOf("gems").maxX(), visibleSize().width - 16, 0.01f);
    EXPECT_NEAR(areaOf("dialog").maxX(), visibleSize().width - 32, 0.01f);
    EXPECT_EQ(find("ok")->getContentSize().width, 300);
    const Image wide = capture();
    EXPECT_EQ(wide.width, 1920);
    EXPECT_TRUE(looksLike(colorAt(areaOf("drive").center() - Vec2(90, 0)), {0xff, 0x7a, 0x3d}));

    // A race goes on between bars, and the scene after it fills the window.
    Scene* race = Scene::create();
    // While this scene runs, a new window shape changes the bars and not the visible size.
    race->setKeepsAspect(true);
    scenes().push(race);
    runFrames();
    resize({1024, 768});
    EXPECT_NEAR(visibleSize().width, 640.0f * 1920 / 820, 0.01f);
    // The wide picture fits the width of 1024, which leaves it about 437 of the 768 pixels high.
    EXPECT_LT(display().getViewport().height, 768);
    scenes().pop();
    runFrames();
    EXPECT_EQ(scenes().getRunningScene(), menu);
    // Back in the menu the narrow window counts again: 640 times 1024 / 768, about 853.3.
    EXPECT_NEAR(visibleSize().width, 640.0f * 1024 / 768, 0.01f);
    EXPECT_NEAR(areaOf("gems").maxX(), visibleSize().width - 16, 0.01f);
    EXPECT_EQ(menu->getContentSize(), visibleSize());

    // A minimised window may say it has no width or no height; the screen waits for one with an area.
    for (const Size none : {Size{0, 768}, Size{1024, 0}}) {
        // Dividing by a missing height or scaling to a missing width would leave no usable size,
        // so the last one must stay.
        display().fitToWindow(none);
        runFrames();
        EXPECT_NEAR(visibleSize().width, 640.0f * 1024 / 768, 0.01f);
        // A real size after the empty one must still lay the screen out anew.
        resize({1920, 820});
        EXPECT_NEAR(areaOf("gems").maxX(), visibleSize().width - 16, 0.01f);
        resize({1024, 768});
    }
}
