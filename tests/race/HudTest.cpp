/*
 * Plays short races and checks what the player sees and touches: the pedals, the pause menu, the
 * ghosts' tags, the intro's ranking, screenshots and the debug aids. Each test prepares the career
 * or the ghosts first, then opens or drives a race, and lets frames run before it looks, since
 * input, tags and transitions take effect over time. Touches go through the engine's input at
 * fractions of the screen, while a few checks call the HUD directly.
 */
#include "content/vehicles/VehicleManager.h"
#include "engine/Display.h"
#include "engine/io/Files.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Label.h"
#include "engine/ui/ListView.h"
#include "progress/RaceEventManager.h"
#include "tests/race/RaceTest.h"
#include "tests/support/EngineTest.h"
#include "world/objects/Floater.h"

using namespace engine;

class HudTest : public RaceTest {
protected:
    // From fractions of the screen.
    static Vec2 at(float x, float y) { return Vec2(x, y) * visibleSize().toVec(); }
};

TEST_F(HudTest, AFingerSlidesFromGasToBrakeButNotOffTheBoost)
{
    drive(sampleRace(GameMode::Distance));
    // One finger, number 0, stays down for the whole test, so each button is pressed or released
    // by the slide alone.
    input().touchBegan(0, at(0.8f, 0.2f));
    EXPECT_TRUE(hud().isGasDown());
    input().touchMoved(0, at(0.2f, 0.2f));
    EXPECT_FALSE(hud().isGasDown());
    EXPECT_TRUE(hud().isBrakeDown());
    input().touchMoved(0, at(0.2f, 0.6f));
    EXPECT_FALSE(hud().isBrakeDown());
    input().touchMoved(0, at(0.2f, 0.9f));
    EXPECT_TRUE(hud().isBoostDown());
}

TEST_F(HudTest, OnlyARealSecondTapMakesTheSkateboardJump)
{
    constexpr float kJumpSpeed = 2.5f; // m/s; a kick alone lifts the light board a little
    career().vehiclePurchased("skateboard");
    const std::vector<std::string> ids = VehicleManager::getInstance()->getVehicleIds();
    // The career selects a vehicle by its index in the manager's list, so the index is looked up
    // instead of being written down here.
    career().selectedCar = static_cast<int>(std::ranges::find(ids, "skateboard") - ids.begin());
    open(sampleRace(GameMode::Distance));
    startRun(layer());
    runFor(1);
    // Gives the chassis's greatest upward speed within ten frames. It starts from 0, so a car that
    // only falls counts as not rising. The callback comes before each frame, so that the frame
    // already sees its input.
    const auto highestRise = [this](const std::function<void()>& everyFrame) {
        float rise = 0;
        for (int frame = 0; frame < 10; ++frame) {
            everyFrame();
            runFrames();
            rise = std::max(rise, car().getChassis()->GetLinearVelocity().y);
        }
        return rise;
    };

    input().touchBegan(0, at(0.8f, 0.2f));
    // The finger trembles by a hundredth of the screen's width while it stays on the gas. That
    // must neither count as a second tap nor release the pedal.
    EXPECT_LT(highestRise([] { input().touchMoved(0, at(0.81f, 0.2f)); }), kJumpSpeed);
    EXPECT_TRUE(hud().isGasDown());
    // A new press of the gas, without a release in between, is what counts as the second tap.
    EXPECT_GT(highestRise([] { hud().controlButtonDown(ButtonType::Gas); }), kJumpSpeed);
}

TEST_F(HudTest, ThePauseMenuHoldsTheRaceButNeverOpensUnseen)
{
    drive(sampleRace(GameMode::Default));
    holdKey(Key::Back);
    const float time = layer().getRaceTime();
    runFor(1);
    // Exact equality is meant: a paused race adds nothing to its clock, not even a single frame.
    EXPECT_EQ(layer().getRaceTime(), time);
    EXPECT_FALSE(findVisibleNode("retryButton"));
    // P ends the pause that Back began.
    holdKey(Key::P);
    runFor(1);
    EXPECT_GT(layer().getRaceTime(), time);

    tap("pauseButton");
    runFor(0.5f);
    tap("exitRace");
    runFor(1);
    EXPECT_EQ(layer().getRaceFinishStatus(), FinishingStatus::DriverEjected);
    // Leaving has already ended the race, so Back must not pause it any more.
    holdKey(Key::Back);
    EXPECT_FALSE(layer().isRacePaused());
}

TEST_F(HudTest, TagsOfDistantGhostsStackAtTheEdgeAndShowACrash)
{
    const auto race = sampleRace(GameMode::DivisionRace);
    // The runs last 4 and 2 seconds, so both ghosts are at their ends, 300 and 100 metres, when
    // the tags are read after 4 seconds.
    race->divisionReplaysReady(std::make_shared<ReplayList>(
        ReplayList{ghost(kSampleTrack, 4, 300), ghost(kSampleTrack, 2, 100, FinishingStatus::DriverDead)}));
    open(race);
    startRun(layer());
    runFor(4);

    const auto& tags = layer().getFloaters().getFloaters();
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0]->getPositionX(), visibleSize().width - 120);
    // The farther ghost takes the first slot, and the nearer one is stacked 40 units above it.
    EXPECT_NEAR(tags[0]->getPositionY(), 500, 1);
    EXPECT_NEAR(tags[1]->getPositionY(), 540, 1);
    // A crash is recognised by the shape of its icon, which is square, unlike that of a ghost that
    // did not crash.
    const auto isSquare = [](Floater* tag) {
        const Size icon = tag->findDescendant("icon")->getContentSize();
        return icon.width == icon.height;
    };
    EXPECT_FALSE(isSquare(tags[0]));
    EXPECT_TRUE(isSquare(tags[1]));
}

// Only the opponents that a ghost stands for are shown; the rows go by the points of the cup so far.
TEST_F(HudTest, TheIntroRanksTheCupsDriversWhoHaveAGhostByTheirPoints)
{
    career().setPlayerName("Me");
    RaceEventManager& cups = *RaceEventManager::getInstance();
    const std::shared_ptr<RaceEventStatus> cup = cups.enterRaceEvent(cups.getDefinitions().front()->id);
    cup->add_finishpositions(2);
    // Participant 0 is the player, who appears in the rows as "Me" with these 4 points.
    cup->mutable_participants(0)->set_totalpoints(4);
    for (const auto& [name, points] : {std::pair{"Ann", 1}, {"Bo", 6}, {"Cy", 3}, {"Di", 9}}) {
        TournamentParticipant& rival = *cup->add_participants();
        rival.set_playerid(name);
        rival.set_playername(name);
        rival.set_totalpoints(points);
    }
    const std::shared_ptr<RaceInfo> race = RaceInfo::createEventRace(cup, std::make_shared<Cup>());
    auto ghosts = std::make_shared<WCRace>();
    // Di is left out on purpose: with 9 points he would lead, so the test fails if a driver
    // without a ghost is listed or if his place is kept free.
    for (const char* name : {"Ann", "Bo", "Cy"})
        *ghosts->add_replays() = sampleGhost(name, race->getLevelId(), 30, 400);
    race->wcReplaysReady(ghosts, 0, RequestStatus::Ok);
    open(race);

    std::vector<std::string> rows;
    for (Node* row : static_cast<ListView*>(findVisibleNode("participants"))->getItems())
        rows.push_back(static_cast<Label*>(row->findDescendant("pos"))->getText() + " " +
                       static_cast<Label*>(row->findDescendant("name"))->getText());
    // The points behind these rows are 6, 4, 3 and 1. The numbering starts from 1 among those
    // shown.
    EXPECT_EQ(rows, (std::vector<std::string>{"1. Bo", "2. Me", "3. Cy", "4. Ann"}));
    EXPECT_EQ(layer().getGhosts().size(), 3u);
}

TEST_F(HudTest, NoTagPrintsOverAnotherAndTheNearerOfTwoStays)
{
    // Metres ahead of the waiting car after five seconds: two side by side, others near and far, on screen and off.
    constexpr float kSeconds = 5, kRunSeconds = 40;
    const std::vector<float> ahead = {10, 10.1f, 17, 24, 32, 75, 76, 375};
    auto ghosts = std::make_shared<ReplayList>();
    for (const float metres : ahead)
        ghosts->push_back(ghost(kSampleTrack, kRunSeconds, metres * kRunSeconds / kSeconds));
    // Each distance is scaled up to the whole run, so that the ghost is at the given metres after
    // kSeconds: 10 metres become a run of 10 * 40 / 5 = 80 metres in 40 seconds.
    const auto race = sampleRace(GameMode::DivisionRace);
    race->divisionReplaysReady(ghosts);
    open(race);
    startRun(layer());
    runFor(kSeconds);

    const auto& tags = layer().getFloaters().getFloaters();
    ASSERT_EQ(tags.size(), ahead.size() + 1);
    // Tags fade instead of vanishing at once, so one counts as shown from about half opacity.
    const auto shown = [](const Floater* tag) { return tag->getOpacity() >= 128; };
    // Beyond the six slots at the edge, the two farthest keep the first.
    for (const auto& [nearer, farther] : {std::pair{0, 1}, {6, 7}}) {
        EXPECT_TRUE(shown(tags[nearer]));
        EXPECT_FALSE(shown(tags[farther]));
    }
    for (std::size_t i = 0; i < tags.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a tag with itself. The tag beyond
        // those of the ghosts is included.
        for (std::size_t j = i + 1; j < tags.size(); ++j) {
            SCOPED_TRACE(testing::Message() << "tags " << i << " and " << j);
            if (shown(tags[i]) && shown(tags[j])) {
                EXPECT_FALSE(tags[i]->getTagBounds().overlaps(tags[j]->getTagBounds()));
            }
        }
    }
}

TEST_F(HudTest, AScreenshotLeavesTheViewAsItWas)
{
    drive(sampleRace(GameMode::Distance));
    const Image before = capture();
    layer().takeScreenshot();
    // No frames are run between the two captures, so any difference would come from the screenshot
    // itself.
    EXPECT_TRUE(capture().pixels == before.pixels);

    layer().saveCleanScreenshot();
    const std::optional<Image> saved = Image::load(files().getWritablePath() + "screenshot.png");
    ASSERT_TRUE(saved);
    // The column is a third of each picture's own width, so the two need not be equally wide, and
    // the colours need only be alike.
    EXPECT_TRUE(looksLike(saved->at(saved->width / 3, 4), before.at(before.width / 3, 4).rgb()));
}

TEST_F(HudTest, DebugAidsTuneTheCarAndChangeTheLevel)
{
    career().debugMode = true;
    drive(sampleRace(GameMode::DivisionRace));
    hud().debugSetUpgrades(50);
    EXPECT_GT(career().getVehiclePValue("jeep"), 0);
    // The second toggle hides the car and the third brings it back. Each capture draws a frame in
    // the new mode before the check.
    for (const bool carShown : {true, false, true}) {
        layer().toggleDebugDraw();
        capture();
        EXPECT_EQ(car().getCarNode()->isVisible(), carShown);
    }

    hud().debugChangeLevel(1);
    // The level changes through a transition, so the new layer can be checked only once that is
    // over.
    runFor(kTransitionSeconds);
    EXPECT_EQ(layer().getLevelId(), "amber_track2");
    EXPECT_EQ(layer().getRaceInfo()->getState(), RaceInfoState::Ready);
}
