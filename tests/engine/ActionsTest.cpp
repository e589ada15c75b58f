/*
 * Runs composed actions on a node in a shown scene, and samples the easing curves as plain
 * functions.
 */
#include "engine/actions/Actions.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using Actions = EngineTest;

} // namespace

TEST_F(Actions, ComposeAndEndExactly)
{
    Node* node = Node::create();
    showScene()->addChild(node);
    // The spawn lasts as long as its longest part, 0.5 s, and two turns of 0.25 s follow, so the
    // end is at 1 s. At 0.25 s the move is half way and the fade is done.
    node->runAction(act::sequence(act::spawn(act::moveTo(0.5f, {100, 0}), act::fadeOut(0.25f)),
                                  act::repeat(act::rotateBy(0.25f, 360, ease::elasticOut()), 2)));
    runFor(0.25f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 0);
    runFor(0.75f);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getRotation(), 720);
    EXPECT_EQ(node->getRunningActionCount(), 0);
}

TEST_F(Actions, ACallbackStillRunsAfterRemoveSelfAndAnEmptyLoopDoesNotHang)
{
    Scene* scene = showScene();
    int calls = 0;
    int loops = 0;
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(act::sequence(act::delay(0.1f), act::removeSelf(), act::call([&] { ++calls; })));
    // An instant action repeated for ever runs once a frame, so 0.2 s at 60 frames a second gives
    // 12.
    scene->runAction(act::forever(act::call([&] { ++loops; })));
    runFor(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(loops, 12);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST(Eases, RunFromZeroToOneWithoutJumps)
{
    const Ease eases[] = {ease::sineIn,    ease::quinticOut,   ease::backOut,
                          ease::bounceOut, ease::elasticOut(), ease::elasticInOut(0.45f)};
    for (const Ease& ease : eases) {
        EXPECT_NEAR(ease(0), 0, 1e-3f);
        EXPECT_NEAR(ease(1), 1, 1e-3f);
        // Neighbouring samples lie 0.001 apart, so a change of 0.03 allows even a steep curve but
        // no jump.
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR(ease(i / 1000.0f), ease((i + 1) / 1000.0f), 0.03f) << i;
    }
}
