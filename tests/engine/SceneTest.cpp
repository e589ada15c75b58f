/*
 * Runs the node graph, the scheduler and the scene stack through whole frames and checks the order
 * of callbacks and the lifetime of objects. A test queues its changes, lets frames run, and then
 * compares a log that the callbacks wrote or looks at weak handles that empty when their object
 * goes. Scene changes take effect in a frame and not at the call, so the expectations follow
 * runFrames() or a helper that calls it.
 */
#include "engine/actions/Actions.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneStack.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "tests/support/EngineTest.h"

#include <thread>

using namespace engine;

namespace {

using SceneGraph = EngineTest;
using Timers = EngineTest;

class Scenes : public EngineTest {
protected:
    // Notes each step of its life as its name and a sign.
    Scene* watched(const std::string& name)
    {
        Scene* scene = Scene::create();
        scene->setName(name);
        // The name is copied into each callback, since the scene outlives this call; the log is
        // reached through the fixture, so it is shared by the scenes of a test.
        scene->setOnEnter([=, this] { steps += name + "+ "; });
        scene->setOnEnterTransitionFinished([=, this] { steps += name + "! "; });
        scene->setOnExitTransitionStart([=, this] { steps += name + "? "; });
        scene->setOnExit([=, this] { steps += name + "- "; });
        return scene;
    }
    std::string stepsOfNextFrame()
    {
        runFrames();
        // Taking the log also empties it, so each call reports just what happened since the one
        // before.
        return std::exchange(steps, {});
    }

    std::string steps;
};

Node* addNode(Node* parent)
{
    Node* node = Node::create();
    parent->addChild(node);
    return node;
}

} // namespace

TEST_F(SceneGraph, PlacesANodeByAnchorScaleAndClockwiseRotation)
{
    Node* parent = addNode(showScene());
    parent->setContentSize({200, 100});
    parent->setPosition(10, 20);
    Node* node = addNode(parent);
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setNormalizedPosition({0.5f, 1});
    node->setScale(2);
    node->setRotation(90);

    // The node sits at (0.5 * 200, 1 * 100) in its parent, which is (110, 120) in the world. The
    // point is 20 right of the anchor, 40 after scaling, and the clockwise quarter turn points
    // that down: (110, 120 - 40).
    const Vec2 rightEdge = node->convertToWorldSpace({40, 10});
    EXPECT_LT(glm::distance(rightEdge, Vec2(110, 80)), 1e-3f);
    EXPECT_LT(glm::distance(node->convertToNodeSpace(rightEdge), Vec2(40, 10)), 1e-3f);
    // The width of 40, doubled by the scale, stands upright after the turn and becomes the height.
    EXPECT_NEAR(node->getBoundingBox().height, 80, 1e-3f);
    // A normalized position follows the parent's size: 0.5 * 400 is 200, and the height has not
    // changed.
    parent->setContentSize({400, 100});
    EXPECT_EQ(node->getPosition(), Vec2(200, 100));
}

TEST_F(SceneGraph, ANodeThatRemovesItsParentLivesUntilTheFrameEnds)
{
    // The handles are weak, so the tree alone decides how long the two nodes live.
    const Weak<Node> parent = addNode(showScene());
    const Weak<Node> child = addNode(parent);
    bool aliveInCallback = false;
    child->scheduleOnce("leave", 0, [&] {
        parent->removeFromParent();
        // Read straight after the removal, while the child's own timer callback is still running:
        // neither node may be destroyed under it.
        aliveInCallback = parent && child;
    });
    runFrames();
    EXPECT_TRUE(aliveInCallback);
    EXPECT_FALSE(parent || child);
}

TEST_F(SceneGraph, ANodeActsOnlyOnStageAndCleanupKeepsItsListeners)
{
    Scene* scene = showScene();
    // A strong handle, because the node spends part of the test outside the tree.
    const Handle<Node> node = Node::create();
    std::string heard;
    node->schedule("tick", {}, [&](float) { heard += "t"; });
    node->runAction(act::forever(act::sequence(act::delay(0), act::call([&] { heard += "a"; }))));
    node->addKeyListener({.released = [&](KeyEvent&) { heard += "k"; }});
    const auto frame = [&] {
        runFrames();
        // The key comes after the frame, so its letter is last in the log, behind the action's and
        // the timer's.
        input().keyReleased(Key::Back);
        return std::exchange(heard, {});
    };

    EXPECT_EQ(frame(), "");
    scene->addChild(node);
    EXPECT_EQ(frame(), "atk");
    // Without cleanup the timer and the action merely pause, and adding the node again resumes
    // them.
    node->removeFromParent(false);
    EXPECT_EQ(frame(), "");
    scene->addChild(node);
    EXPECT_EQ(frame(), "atk");
    // The default removal cleans up: timer and action are gone for good, and the key listener is
    // what still answers below.
    node->removeFromParent();
    scene->addChild(node);
    EXPECT_EQ(frame(), "k");
}

TEST_F(SceneGraph, GuardedCallbacksEndWithTheirObject)
{
    int sum = 0;
    std::function<void(int)> callback;
    {
        // No parent takes the node, so it dies with this scope, while the callback made from it
        // lives on.
        const ReleaseScope scope;
        callback = Node::create()->guarded([&](int amount) { sum += amount; });
        callback(1);
    }
    callback(10);
    EXPECT_EQ(sum, 1);
}

TEST_F(Timers, FireByIntervalDelayAndRepeats)
{
    struct Case {
        Timing timing;
        std::vector<int> frames;
    };
    // Three frames make 0.05 s. Repeats count the firings after the first, so one repeat fires at
    // 3 and 6. A delay replaces the first interval: 0.1 s is frame 6, then 9 and 12. An interval
    // shorter than a frame still fires once per frame.
    const Case cases[] = {
        {{.interval = 0.05f, .repeats = 1}, {3, 6}},
        {{.interval = 0.05f, .repeats = 2, .delay = 0.1f}, {6, 9, 12}},
        {{.repeats = 0}, {1}},
        {{.interval = 0.001f, .repeats = 2}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        int frame = 0;
        std::vector<int> fired;
        scheduler().schedule(this, "key", c.timing, [&](float) { fired.push_back(frame); });
        // Twenty frames go well past the last expected firing, so a timer that repeats too often
        // shows up as well.
        for (frame = 1; frame <= 20; ++frame)
            runFrames();
        EXPECT_EQ(fired, c.frames);
    }
}

TEST_F(Timers, ACallbackMayRestartItsOwnKey)
{
    int firings = 0;
    std::function<void()> again = [&] {
        if (++firings < 3)
            scheduler().scheduleOnce(this, "key", 0.1f, again);
    };
    scheduler().scheduleOnce(this, "key", 0, again);
    // The first firing is in frame 1 and the restarted timer needs 0.1 s, six frames more, so the
    // second falls in frame 7.
    runFrames(7);
    EXPECT_EQ(firings, 2);
    runFor(1);
    EXPECT_EQ(firings, 3);
}

TEST_F(Timers, PostedTasksAndUpdatesKeepTheirOrderAndStopWithTheLoop)
{
    std::string order;
    float lastDt = -1;
    scheduler().scheduleUpdate(&order, 5, [&](float dt) { order += "L", lastDt = dt; });
    scheduler().scheduleUpdate(this, -5, [&](float) { order += "E"; });
    // Joining the thread makes sure that both tasks are queued before a frame runs.
    std::thread([&] {
        scheduler().post([&] { order += "1"; });
        scheduler().post([&] { order += "2", scheduler().post([&] { order += "3"; }); });
    }).join();

    frameLoop().stop();
    runFrames();
    EXPECT_EQ(order, "");
    frameLoop().start();
    runFrames();
    // The first frame after a start passes no time, so the pause does not reach the updates as one
    // long step.
    EXPECT_EQ(lastDt, 0);
    runFrames();
    // Tasks run before updates, and the lower priority updates first although it was registered
    // last. A task posted by a task waits for the next frame, hence the 3 between the two rounds.
    EXPECT_EQ(order, "12EL3EL");
}

TEST_F(Scenes, ChangesInOneFrameCompose)
{
    scenes().push(watched("a"));
    EXPECT_EQ(stepsOfNextFrame(), "a+ a! ");
    Scene* menu = watched("menu");
    scenes().replace(menu);
    scenes().push(watched("race"));
    // The menu is covered by the race within the same frame, so it never enters and leaves no step
    // in the log.
    EXPECT_EQ(stepsOfNextFrame(), "a? a- race+ race! ");

    bool timerSurvived = false;
    menu->scheduleOnce("key", 0, [&] { timerSurvived = true; });
    scenes().popToRoot();
    scenes().replace(menu);
    // Replacing the menu by itself must not clean it up, or its waiting timer would be lost.
    EXPECT_EQ(stepsOfNextFrame(), "race? race- menu+ menu! ");
    scenes().pop();
    // The menu is the last scene on the stack, and popping it changes nothing.
    EXPECT_EQ(stepsOfNextFrame(), "");
    EXPECT_TRUE(timerSurvived);
}

TEST_F(Scenes, ATransitionRunsBothScenesWithInputOff)
{
    const Weak<Scene> first = watched("a");
    scenes().push(first);
    stepsOfNextFrame();
    auto* transition = make<Transition>(1.0f, watched("b"));
    scenes().replace(transition);
    // Halfway through, the old scene has begun to leave and the new one has entered, but neither
    // has finished.
    EXPECT_EQ(stepsOfNextFrame(), "a? b+ ");
    EXPECT_FALSE(input().isEnabled());

    transition->finish();
    EXPECT_EQ(stepsOfNextFrame(), "a- b! ");
    EXPECT_TRUE(input().isEnabled());
    EXPECT_EQ(scenes().getRunningScene()->getName(), "b");
    EXPECT_FALSE(first);
}

TEST_F(Scenes, AChangeCutsATransitionShort)
{
    scenes().push(watched("a"));
    stepsOfNextFrame();
    scenes().push(make<Transition>(1.0f, watched("b")));
    stepsOfNextFrame();
    scenes().pop();
    // The transition is completed first, with the first two steps, and the pop then runs as an
    // ordinary change from b back to a.
    EXPECT_EQ(stepsOfNextFrame(), "a- b! b? b- a+ a! ");
    EXPECT_TRUE(input().isEnabled() && scenes().getRunningScene()->isVisible());
}

TEST_F(Scenes, APoppedSceneKeepsItsListenersButNotItsActions)
{
    showScene();
    const Handle<Scene> cached = Scene::create();
    int keys = 0;
    cached->addKeyListener({.released = [&](KeyEvent&) { ++keys; }});
    cached->runAction(act::forever(act::rotateBy(1, 90)));
    for (int visit = 0; visit < 2; ++visit) {
        scenes().push(cached);
        runFrames();
        input().keyReleased(Key::Back);
        scenes().pop();
        runFrames();
        input().keyReleased(Key::Back);
    }
    // One key per visit counts; the one sent after the pop must not, or the sum would be 4.
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(cached->getRunningActionCount(), 0);
}

TEST_F(Scenes, ASceneTakesThePicturesThatOnlyItShowedWhenItHasGone)
{
    const std::string shownOnlyThere = "textures/effects/droplet.png";
    const std::string heldElsewhere = "textures/effects/raindrop.png";
    showScene()->addChild(Sprite::create(shownOnlyThere));
    const Weak<Texture> dropped = textures().load(shownOnlyThere);
    const Handle<Texture> kept = textures().load(heldElsewhere);
    runFrames();

    auto* transition = make<Transition>(1.0f, Scene::create());
    scenes().replace(transition);
    runFrames(2);
    EXPECT_TRUE(dropped) << "the scene still runs behind the transition";
    transition->finish();
    runFrames(2);
    EXPECT_FALSE(dropped);
    // The same address shows that the picture stayed in the cache and was not loaded again.
    EXPECT_EQ(textures().load(heldElsewhere), kept.get());
}
