/*
 * Checks what surrounds the road: strewn props, fences, background layers, sky and rain. Some
 * tests read positions or vertices straight from the objects; the last few capture a frame and
 * look at its colours or at the number of draw calls. Definitions are shared records that race()
 * builds the course from, so a test changes them before it starts the race.
 */
#include "GameApplication.h"
#include "content/levels/BlockDefinition.h"
#include "engine/Display.h"
#include "engine/io/TempFolder.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneStack.h"
#include "tests/support/CourseHarness.h"
#include "tests/support/EngineTest.h"
#include "world/scenery/Fence.h"
#include "world/scenery/LevelPropManager.h"
#include "world/scenery/ParallaxManager.h"
#include "world/scenery/Rain.h"
#include "world/scenery/Sky.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

class Scenery : public CourseTest {
protected:
    // Nothing but crates, 2 by 2, at the given spacing.
    static void strewCrates(float spacing)
    {
        // With the other groups retired, crates are the only props strewn, and their places can be
        // listed in full.
        graphics().propGroups.retireAll();
        graphics().propGroups.emplace(nlohmann::json{
            {"distance", spacing},
            {"themes", {"sand"}},
            {"props", {{{"texture", "textures/objects/crate.png"}, {"scale", {2, 2}}, {"zOffset", -1}}}}});
    }

    // Gives the crates in the order findAll() meets them, not sorted by place, so a crate made
    // later comes later in the list. Whatever shows this texture counts, strewn or not.
    std::vector<float> crateXs() const
    {
        std::vector<float> xs;
        for (const Sprite* sprite : findAll<Sprite>()) {
            if (sprite->getTexture() == textures().load("textures/objects/crate.png"))
                xs.push_back(sprite->getPositionX());
        }
        return xs;
    }

    static ParallaxManager* background(RecordList<LayerDefinition>& layers, const char* layer)
    {
        layers.emplace(nlohmann::json::parse(layer));
        return ParallaxManager::create({960, 640}, layers);
    }
};

} // namespace

TEST_F(Scenery, PropsKeepTheirSpacingButStayOnTheirBlock)
{
    strewCrates(24.25f);
    race();
    // Pushed in from 0, pulled back from 49.5, and counted on from there.
    EXPECT_THAT(crateXs(), ElementsAre(1, 25.25f, 49, 73.25f, 97.5f));

    // Block 1 runs from 0 to 50; the crates beyond belong to the next block and must stay.
    TerrainBlock* block = ground().getBlocks()[1];
    level().getPropManager().deleteProps(block);
    EXPECT_THAT(crateXs(), ElementsAre(73.25f, 97.5f));
    // Without the reset the spacing would be counted on from the last crate instead of from the
    // start.
    level().getPropManager().reset();
    level().getPropManager().createProps(nullptr, level().getDefinition()->blocks[0], nullptr, block);
    EXPECT_THAT(crateXs(), ElementsAre(73.25f, 97.5f, 1, 25.25f, 49));
}

TEST_F(Scenery, ASpacingBelowHalfAPropsWidthStillGetsToTheEnd)
{
    strewCrates(0.5f);
    race();
    // From 1 to 49 in halves makes 97 crates, and one more pulled back from 49.5 makes 98 on each
    // of two blocks. The crate after that would come out at 49.5 again, so a loop that waited to
    // get past the edge would never end.
    EXPECT_EQ(crateXs().size(), 2u * 98);
}

TEST_F(Scenery, TheLowestQualityGetsOnlyThePicturesOfHandMadeBlocks)
{
    strewCrates(10);
    GameApplication::getInstance()->assetQuality = 0;
    race(R"({"fixedBlockOrder": ["dunes", "dunes", "yard"]})",
         R"({"body": [{"name": "yard", "fixture": [{"chain": {"vertices": {"x": [0, 100], "y": [0, 0]}}}]}],
             "image": [{"body": 0, "file": "textures/objects/crate.png", "center": {"x": 7}}]})");
    // The yard starts at 50 and has its picture at 7. Strewn crates use the same texture, so
    // finding this one alone shows that none were strewn.
    EXPECT_THAT(crateXs(), ElementsAre(57));
    EXPECT_TRUE(findAll<Fence>().empty());
}

TEST_F(Scenery, AFenceIsWholePiecesAndClosesWithAMirroredEnd)
{
    race();
    // A copy, so that the heights tried below leave the shared record as it is.
    FenceDefinition kind = *graphics().fences[0];
    const TerrainBlock* block = ground().getBlocks()[1];
    // The block is 50 long: height 1 gives 25 segments of 2, and height 0.25 gives 100 of a half.
    for (const auto& [height, segments] : {std::pair{1.0f, 25}, {0.25f, 100}, {2.0f, 24}}) {
        kind.height = height;
        const auto vertices = Fence::create(&kind, block, true, true)->getMesh().vertices<PlainVertex>();
        const float endPieceU = spriteFrames().find(kind.textures[0])->region.uvAt({0, 0}).x;
        EXPECT_EQ(std::ssize(vertices), 4 * segments);
        // Both outer ends show the left edge of the end piece's picture, which on the right is
        // possible only if the piece is mirrored.
        EXPECT_NEAR(vertices.front().texCoord.x, endPieceU, 1e-5);
        EXPECT_NEAR(vertices.back().texCoord.x, endPieceU, 1e-5);
        EXPECT_NEAR(vertices.back().position.y, kind.yOffset + height, 1e-5);
    }
    kind.height = 0;
    EXPECT_EQ(Fence::create(&kind, block, true, true), nullptr);
}

TEST_F(Scenery, ScatteredSpritesLeaveOnTheLeftAndReturnOnTheRight)
{
    RecordList<LayerDefinition> layers;
    ParallaxManager* manager = background(layers, R"({"type": "parallax", "zOrder": 0, "count": 3, "speed": [2, 0],
                                                      "oneShot": true, "texture": "textures/objects/crate.png"})");
    const auto xsAfterMovingTo = [manager](float cameraX) {
        manager->updatePosition({cameraX, 0}, 1);
        // No time passes, so the camera's move is all that shifts the sprites.
        manager->update(0);
        std::vector<float> xs;
        for (const Node* sprite : manager->getChildren())
            xs.push_back(sprite->getPositionX());
        return xs;
    };
    EXPECT_THAT(xsAfterMovingTo(0), ElementsAre(0, 480, 960));
    // At speed 2 a camera move of 50 shifts the sprites by 100. The first would be at -100, out of
    // view, and returns one view and one crate further right: -100 + 960 + 80 = 940.
    EXPECT_THAT(xsAfterMovingTo(50), ElementsAre(940, 380, 860));
    // The other two move on by 20, while the one that has come back stays at 940 in this oneShot
    // layer.
    EXPECT_THAT(xsAfterMovingTo(60), ElementsAre(940, 360, 840));
    manager->setPaused(true);
    EXPECT_THAT(xsAfterMovingTo(70), ElementsAre(940, 360, 840));
}

TEST_F(Scenery, SkyLayersFollowTheCameraAtTheirOwnSpeed)
{
    Sky* sky = Sky::create({960, 640}, {100, 100});
    sky->setCameraPosition({50, 0});
    const std::vector<PlainVertex> gradient = sky->cornersOf({.gradient = true});
    EXPECT_FLOAT_EQ(gradient.front().texCoord.y, 0.95f);
    EXPECT_FLOAT_EQ(gradient.back().texCoord.y, 0.05f);
    sky->onScreenResize({512, 256});
    const std::vector<PlainVertex> tiled = sky->cornersOf({.speed = 2, .offset = {0.5f, 1}});
    // Half of the 100 units given to create(), times speed 2, is 1, and the offset adds 0.5. The
    // picture then spans 1.5 by 0.75, the 2 to 1 shape of the resized view.
    EXPECT_EQ(tiled.front().texCoord, Vec2(1.5f, 1));
    EXPECT_EQ(tiled.back().texCoord, Vec2(3, 1.75f));
}

TEST_F(Scenery, RainEasesInAndNeverDrawsPastItsDrops)
{
    race();
    Rain* rain = Rain::create(&layer());
    LevelTheme theme;
    theme.rainDensity = 1;
    EXPECT_EQ(rain->getDrawnVertexCount(), 0);
    rain->blendTowards(theme, 0.5f);
    EXPECT_EQ(rain->getDrawnVertexCount(), 300);
    theme.rainDensity = 9;
    // Halfway from 0.5 to 9 is a density of 4.75, which at 600 vertices for a density of 1 would
    // ask for 2850. The count stops at the 600 there are.
    rain->blendTowards(theme, 0.5f);
    EXPECT_EQ(rain->getDrawnVertexCount(), 600);
    rain->blendTowards(LevelTheme(), 1);
    EXPECT_EQ(rain->getDrawnVertexCount(), 0);
}

TEST_F(Scenery, AFrameShowsSkyOverAnInkLineOverSandAndStrata)
{
    // Props could stand in front of the spots whose colours are read.
    graphics().propGroups.retireAll();
    race();
    runFor(2);
    // Without the HUD.
    for (Node* child : layer().getScene()->getChildren())
        child->setVisible(child == &layer());
    const Image frame = capture();
    const auto colorNearCar = [&](float height) {
        // The projection counts in points from the bottom, the captured frame in pixels from the
        // top, hence the factor and the flipped y.
        const Vec2 pixel = layer().getGameplayCamera()->project({5, height, 0}) * display().getPixelsPerPoint();
        return frame.at(static_cast<int>(pixel.x), static_cast<int>(display().getFrameSize().height - pixel.y));
    };
    EXPECT_GT(colorNearCar(4).b, 180);
    EXPECT_TRUE(looksLike(colorNearCar(0.025f), {0x22, 0x20, 0x3a}, 25));
    EXPECT_TRUE(looksLike(colorNearCar(-0.35f), {0xf6, 0xc1, 0x77}, 8));
    EXPECT_TRUE(looksLike(colorNearCar(-0.9f), {0xd9, 0x8a, 0x4e}, 8));
}

// A sky in front of a race, drawn unblended over all of its view, leaves the race out; one short of the bottom edge
// does not.
TEST_F(Scenery, ASkyThatFillsItsViewLeavesOutTheViewsBehindIt)
{
    race();
    runFor(1);
    Scene* scene = layer().getScene();
    // Without the HUD.
    for (Node* child : scene->getChildren())
        child->setVisible(child == &layer());
    capture();
    const int raceCalls = renderer().getDrawCallCount();
    Camera* front = Camera::createOrthographic(960, 640, -100, 100);
    // The sky below has the same bit in its mask, so this camera draws it, and the higher order
    // puts it after the race.
    front->setFlag(8);
    front->setOrder(10);
    scene->addChild(front);
    Sky* sky = Sky::create({960, 640}, {1, 1});
    sky->addLayer("textures/amber/sky.png", {.gradient = true});
    sky->setPosition(480, 320);
    sky->setCameraMask(8);
    scene->addChild(sky);
    // All but what lies in the last two pixels at the top, which are left for rounding.
    capture();
    // The sky costs a call of its own, so a count this far below the race's shows that the race
    // was left out.
    EXPECT_LT(renderer().getDrawCallCount(), raceCalls * 2 / 3);
    // Now 20 short of the view's height, so the race shows again: its calls are back, plus one for
    // the sky.
    sky->onScreenResize({960, 620});
    capture();
    EXPECT_EQ(renderer().getDrawCallCount(), raceCalls + 1);
}

// A gradient is stretched over the view from its picture's top to its bottom, less a twentieth at either end, and
// shades smoothly between the rows as a texture would.
TEST_F(Scenery, AGradientSkyRunsDownItsPictureOverTheView)
{
    constexpr int kRows = 64;
    constexpr int kStep = 4; // of red, a row
    Image ramp{2, kRows, {}};
    for (int row = 0; row < kRows; ++row)
        ramp.pixels.insert(ramp.pixels.end(), 2, {static_cast<std::uint8_t>(kStep * row), 0, 255, 255});
    const TempFolder folder;
    // Written empty just to get a path inside the folder; save() then fills it.
    const std::string picture = folder.write("ramp.png", "");
    ASSERT_TRUE(ramp.save(picture));
    Scene* scene = Scene::create();
    scenes().replace(scene);
    runFrames();
    Sky* sky = Sky::create(visibleSize(), {1, 1});
    sky->addLayer(picture, {.scale = 1.001f, .gradient = true});
    sky->setPosition(visibleSize().center());
    scene->addChild(sky);
    const Image frame = capture();
    for (const float down : {0.0f, 0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(down);
        // Row centres lie half a row in, hence the 0.5. At the top this is 0.05 * 64 - 0.5 = 2.7,
        // a red of 10.8; in the middle 31.5, a red of 126; at the bottom 60.3, a red of 241.2.
        const float row = (0.05f + 0.9f * down) * kRows - 0.5f;
        // At 1.0 the product is the frame's height, one past its last row.
        const int y = std::min(static_cast<int>(down * static_cast<float>(frame.height)), frame.height - 1);
        EXPECT_NEAR(frame.at(frame.width / 2, y).r, kStep * row, 2);
        EXPECT_EQ(frame.at(frame.width / 2, y).b, 255);
    }
}
