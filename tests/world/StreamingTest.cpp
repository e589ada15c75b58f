/*
 * Checks the stream of terrain blocks that a race lays ahead of the car and drops behind it:
 * distances, seams, the choice of blocks and themes, caves, the backwall and resource use over a
 * long course. race() builds a course from level and scene text, flyTo() or driveTo() moves along
 * it, and the tests then read the blocks, cast rays or count what exists. Changes to graphics()
 * are made before race(), so that the course is built from them. The rules for choosing blocks and
 * themes are tested on a CoursePlanner alone, without laying a course.
 */
#include "content/graphics/LevelTheme.h"
#include "content/levels/BlockDefinition.h"
#include "core/render/KRVertexBufferManager.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "tests/support/CourseHarness.h"
#include "world/physics/PhysicsSimulation.h"
#include "world/terrain/Bridge.h"
#include "world/terrain/CoursePlanner.h"
#include "world/terrain/TerrainCave.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

// The sine's steepest slope is 0.5 / 12 = 0.042, well above the 0.015 allowed to the dunes, so
// their ends really have to be moved to gentler ground. The bridge's offset runs from 0 to
// offset_y over its length and sags by 3 in the middle.
constexpr const char* kMixedLevel = R"json({
    "algorithm": {"expr": "0.5 * sin(x / 12)"},
    "blocks": [{"id": "dunes", "type": "algorithm", "length": 40, "lengthVar": 10, "weight": 2, "maxSlope": 0.015},
               {"id": "bridge", "type": "code", "length": 12, "lengthVar": 2, "yOffset": 0.3, "range": {"start": 40},
                "texture": "textures/objects/plank.png", "terrainOffsetExpr": "offset_y * x / length - 3 * sin(3.14159 * x / length)"}]})json";

constexpr const char* kSlopeScene =
    R"({"body": [{"name": "slope", "customProperties": [{"name": "rangeStart", "int": 40}],
    "fixture": [{"chain": {"vertices": {"x": [0, 5, 15, 20], "y": [0, 0, -0.5, -0.5]}},
                 "customProperties": [{"name": "enddx", "float": 0.25}]}]}]})";

// Two pieces with nothing but a roof: one begins a cave and the other ends it.
constexpr const char* kCaveScene = R"({"body": [
    {"name": "in", "fixture": [{"chain": {"vertices": {"x": [0, 20], "y": [0, 0]}}},
        {"chain": {"vertices": {"x": [0, 1, 19, 20], "y": [11, 8, 8, 11]}}, "customProperties": [
            {"name": "island", "bool": true}, {"name": "cave", "bool": true}, {"name": "entry", "bool": true}]}]},
    {"name": "out", "fixture": [{"chain": {"vertices": {"x": [0, 20], "y": [0, 0]}}},
        {"chain": {"vertices": {"x": [0, 1, 19, 20], "y": [11, 8, 8, 11]}}, "customProperties": [
            {"name": "island", "bool": true}, {"name": "cave", "bool": true}, {"name": "exit", "bool": true}]}]}]})";

int fixtureCount(const b2Body* body)
{
    int count = 0;
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        ++count;
    return count;
}

class Streaming : public CourseTest {
protected:
    std::vector<float> blockStarts() const
    {
        std::vector<float> starts;
        for (const TerrainBlock* block : ground().getBlocks())
            starts.push_back(block->getStartPos().x);
        return starts;
    }

    // One letter a component, 10 units apart.
    static std::string plan(LevelDefinition& definition, int count, bool cave = false)
    {
        // A new planner with the same seed for each plan, so counts and orders start afresh and
        // the result repeats.
        CoursePlanner planner(definition, 1);
        std::string ids;
        for (int i = 0; i < count; ++i)
            ids += planner.getBlock(10.0f * i, i, cave, -1)->id.front();
        return ids;
    }
};

} // namespace

TEST_F(Streaming, LaysSixtyAheadAndDropsSeventyBehind)
{
    race();
    EXPECT_THAT(blockStarts(), ElementsAre(-50, 0, 50));
    // The first block ends at 0, exactly 70 behind. Only a block that ends further back than the
    // limit goes, so 70 keeps it and 70.01 drops it.
    ground().removeBlocksFromBehind(70);
    EXPECT_THAT(blockStarts(), ElementsAre(-50, 0, 50));
    ground().removeBlocksFromBehind(70.01f);
    EXPECT_THAT(blockStarts(), ElementsAre(0, 50));
    // The info about a block outlives the block itself: the one from -50 has just been removed.
    // The course ends at 100, and that end no longer belongs to the last block.
    EXPECT_EQ(ground().getBlockInfoAtPos(-1)->start.x, -50);
    EXPECT_EQ(ground().getBlockInfoAtPos(100), nullptr);
}

TEST_F(Streaming, BuildsLaterBlocksFiveEdgesAFrame)
{
    race();
    EXPECT_EQ(fixtureCount(ground().getBlocks()[1]->getBody()), 200);
    ground().addNewComponent(100);
    const b2Body* body = ground().getBlocks().back()->getBody();
    // The first five edges are made with the block and five more in each frame, so the 185 left
    // after this need 37 frames. The blocks laid at the start of the race are complete from the
    // beginning.
    EXPECT_EQ(fixtureCount(body), 5);
    runFrames(2);
    EXPECT_EQ(fixtureCount(body), 15);
    runFrames(60);
    EXPECT_EQ(fixtureCount(body), 200);
}

TEST_F(Streaming, ACarDrivesKilometresOverEveryKindOfBlock)
{
    race(kMixedLevel, kSlopeScene);
    std::set<BlockType> kinds;
    for (float x = 25; x <= 2000; x += 25) {
        ASSERT_TRUE(driveTo(x)) << x;
        kinds.insert(ground().getBlockInfoAtPos(x)->definition->type);
        const LevelBlockManager::Blocks& blocks = ground().getBlocks();
        for (std::size_t i = 1; i < blocks.size(); ++i) {
            // The last vertex of a block must meet the first of the next, whatever kinds they are;
            // a gap or a ledge here would catch the wheels.
            ASSERT_NEAR(blocks[i - 1]->getVertices().back().x, blocks[i]->getVertices().front().x, 0.01f) << x;
            ASSERT_NEAR(blocks[i - 1]->getVertices().back().y, blocks[i]->getVertices().front().y, 0.01f) << x;
        }
    }
    // Guards the loop above: its seams prove little unless the algorithm, code and scene blocks
    // have all been driven over.
    EXPECT_EQ(kinds.size(), 3u);
}

TEST_F(Streaming, HoldsAsMuchAtTenKilometresAsAtTheStart)
{
    race(kMixedLevel, kSlopeScene);
    // Returns the highest counts of bodies, nodes and vertex buffers seen in a stretch. Single
    // counts rise and fall as blocks come and go, so the peaks are compared. The flight only goes
    // forward, so the earlier stretch has to be measured first.
    const auto peaksBetween = [this](float from, float to) {
        flyTo(from, 2);
        std::array<std::size_t, 3> peaks{};
        for (float x = from; x < to; x += 20) {
            flyTo(x, 2);
            const std::array<std::size_t, 3> now{static_cast<std::size_t>(layer().getWorld()->GetBodyCount()),
                                                 findAll<Node>().size(),
                                                 KRVertexBufferManager::getInstance().getBufferCount()};
            std::ranges::transform(peaks, now, peaks.begin(), [](auto a, auto b) { return std::max(a, b); });
        }
        return peaks;
    };
    const auto early = peaksBetween(100, 1500);
    const auto late = peaksBetween(9000, 10000);
    // Half as much again is allowed for chance differences between the stretches, while a leak
    // over thousands of units would exceed it.
    for (std::size_t i = 0; i < early.size(); ++i)
        EXPECT_LE(late[i], early[i] * 3 / 2) << i;
}

TEST_F(Streaming, OneSeedGivesOneCourseAndItsPropsAtAnyPace)
{
    // Starts a new race and lists the block starts, then x, y and scale of the sprites behind the
    // ground. The lists are compared exactly, so a random draw that depended on the number of
    // frames would show up when the stride changes from 0.7 to 9.
    const auto viewAt600 = [this](LevelDefinition& definition, float stride) {
        race(definition);
        flyTo(600, stride);
        std::vector<float> seen = blockStarts();
        for (const Node* node : layer().getContentNode()->getChildren()) {
            if (dynamic_cast<const Sprite*>(node) && node->getPositionZ() < 0)
                seen.insert(seen.end(), {node->getPositionX(), node->getPositionY(), node->getScale()});
        }
        return seen;
    };
    LevelDefinition& definition = defineLevel(kMixedLevel, kSlopeScene);
    const std::vector<float> slow = viewAt600(definition, 0.7f);
    // Makes sure that props are in the list and not just the few block starts.
    EXPECT_GT(slow.size(), 30u);
    EXPECT_EQ(viewAt600(definition, 9), slow);
    ++definition.blockRandomSeed;
    EXPECT_NE(viewAt600(definition, 9), slow);
}

TEST_F(Streaming, ChoosesBlocksByTheLevelsRules)
{
    const auto threeBlocks = [this](const char* a, const char* b, const char* rest) -> LevelDefinition& {
        const auto block = [](const std::string& id, const std::string& keys) {
            return R"({"type": "algorithm", "length": 10, "lengthVar": 0, "id": ")" + id + "\", " + keys + "}";
        };
        const std::string blocks = block("a", a) + "," + block("b", b) + "," + block("c", R"("weight": 0)");
        return defineLevel((R"({"blocks": [)" + blocks + "]" + rest + "}").c_str());
    };
    const char* always = R"("weight": 1)";
    const char* never = R"("weight": 0)";
    // In this order the weights are ignored: c is laid although its weight is 0.
    EXPECT_EQ(plan(threeBlocks(always, always, R"(, "rubeBlockOrder": true)"), 6), "abcabc");
    // The unknown name uses up its place, which is filled by a draw. Only a can be drawn, so the
    // order gives c, a, b, and the draw after its end gives a again.
    EXPECT_EQ(plan(threeBlocks(always, never, R"(, "fixedBlockOrder": ["c", "typo", "b"])"), 4), "caba");
    EXPECT_TRUE(logged("WARNING: Fixed block not found! (typo)"));
    // A block that may be drawn no times is still laid where the order names it.
    EXPECT_EQ(plan(threeBlocks(always, R"("maxCount": 0)", R"(, "fixedBlockOrder": ["b", "a", "b"])"), 6), "babaaa");
    EXPECT_EQ(plan(threeBlocks(always, R"("weight": 0, "forcedExpr": "index == 2")", ""), 4), "aaba");
    // When nothing is eligible, the last algorithm block stands in.
    EXPECT_EQ(plan(threeBlocks(R"("maxCount": 2)", R"("range": {"start": 35})", ""), 6), "aaccbb");

    LevelDefinition& withCheckpoints = defineLevel(R"({"checkpointDistance": 25})", R"({"body": [
        {"name": "checkpoint", "fixture": [{"chain": {"vertices": {"x": [0, 5], "y": [0, 0]}}}]}]})");
    // Checkpoints fall due at multiples of 25, not 25 after the last one laid. The first comes at
    // 30, the next block start past 25, and the second already at 50.
    EXPECT_EQ(plan(withCheckpoints, 7), "dddcdcd");

    LevelDefinition& caves = defineLevel("{}", kCaveScene);
    // Outside a cave only entries may come, and inside only exits. The flag stays the same for a
    // whole plan, so the other letter must not appear at all.
    EXPECT_THAT(plan(caves, 30, false), testing::AllOf(testing::HasSubstr("i"), testing::Not(testing::HasSubstr("o"))));
    EXPECT_THAT(plan(caves, 30, true), testing::AllOf(testing::HasSubstr("o"), testing::Not(testing::HasSubstr("i"))));
}

TEST_F(Streaming, ANewThemeLastsAtLeastTwoComponents)
{
    CoursePlanner planner(defineLevel(), 1);
    std::string themes;
    for (int i = 0; i < 60; ++i)
        themes += planner.getBlockTheme({i < 3 ? 0.0f : 900.0f, 0}, "outdoor", i)->id.front();
    // Runs of r or s are at least two long; the last character may be a run that the end of the
    // loop cut short.
    EXPECT_THAT(themes, testing::MatchesRegex("sss+(rr+|ss+)+.?"));
    // The first theme stands in for a kind of place that has none, but not before the current
    // theme has had its two components. If the 60th has only just begun a run of r, that theme is
    // kept.
    EXPECT_EQ(planner.getBlockTheme({900, 0}, "moon", 60) == graphics().themes[0],
              themes[58] == themes[59] || themes[59] == 's');
}

TEST_F(Streaming, EndsABlockOnGentleGroundOrGivesUp)
{
    BlockDefinition block;
    block.type = BlockType::Algorithm;
    block.maxSlope = 0.1f;
    // The ground climbs with slope 1 from 100 to 123 and again from 200 on without end. A block of
    // 20 from 100 would end on the climb, so it grows to 23.5, just past 123. From 200 no gentle
    // end is found within 50 extra units, and the length stays 20.
    race(R"json({"algorithm": {"expr": "min(max(x - 100, 0), 23) + max(x - 200, 0)"}})json");
    EXPECT_EQ(LevelBlockManager::getSlopeLimitedBlockLength(100, 20, level(), block), 23.5f);
    EXPECT_EQ(LevelBlockManager::getSlopeLimitedBlockLength(200, 20, level(), block), 20);
    EXPECT_TRUE(logged("Slope limit extra distance too big (50.500000) at 220.000000, giving up"));
}

TEST_F(Streaming, CarriesACavesRoofFromItsEntryToItsExit)
{
    graphics().islands["rock"] = {};
    // With dunes of 50 from x = -50, the entry lies at 50, the plain block at 70 and the exit at
    // 120. The plain block has no roof of its own, so the 8 at 90.1 is the carried one. Where
    // nothing hangs overhead, the ray ends at 20.
    race(R"({"fixedBlockOrder": ["dunes", "dunes", "in", "dunes", "out", "dunes"]})", kCaveScene);
    flyTo(100);
    const auto roofOver = [this](float x) {
        return layer().getSimulation()->rayCastNearest({x, 1}, {x, 20}, 8, PhysicsObject::SubType::None, true).point.y;
    };
    EXPECT_THAT((std::array{roofOver(40.1f), roofOver(60), roofOver(90.1f), roofOver(130), roofOver(150.1f)}),
                testing::Pointwise(testing::FloatNear(0.01f), {20, 8, 8, 8, 20}));
    EXPECT_EQ(findAll<TerrainCave>().size(), 1u);
}

TEST_F(Streaming, SurvivesSenselessDefinitions)
{
    graphics().themes[0]->physicsDensity = 0;
    for (PropGroup* group : graphics().propGroups)
        group->distance = group->distanceVar = group->chunkDistance = group->chunkDistanceVar = 0;
    // The formula divides by zero at 50 and takes the root of a negative number beyond 60. Lengths
    // and distances of zero would keep a loop that advances by them from ending, so reaching 160,
    // which is 60 ahead of the car, is the proof.
    race(R"json({"algorithm": {"expr": "x < 40 ? 0 : sqrt(60 - x) / (x - 50)"}, "coinSpawnDistance": 0,
        "blocks": [{"id": "none", "type": "algorithm", "length": -5, "lengthVar": 0},
                   {"id": "bridge", "type": "code", "length": 0, "lengthVar": 0, "yOffset": -30, "range": {"start": 20}}]})json");
    flyTo(100, 5);
    EXPECT_GE(ground().getBlocks().back()->getEndPos().x, 160);
}

TEST_F(Streaming, TheBackwallFollowsTheCarButNeverRetreats)
{
    race(R"({"backwallDistance": 30, "backwallStartDistance": 10})");
    const auto wallX = [this] {
        return layer()
            .getSimulation()
            ->rayCastNearest({60, 30}, {-60, 30}, 8, PhysicsObject::SubType::None, true)
            .point.x;
    };
    EXPECT_NEAR(wallX(), -10, 1e-3);
    level().updateBackwall(70);
    // Would put the wall at 50 - 30 = 20, but it stays at the 40 it reached before.
    level().updateBackwall(50);
    EXPECT_NEAR(wallX(), 40, 1e-3);
}

// Blocks of a later theme find its pictures ready, though the scene before let go of them.
TEST_F(Streaming, ARaceHoldsThePicturesOfEveryThemeFromItsStart)
{
    // Weak references, so that the test itself keeps no picture alive.
    std::vector<Weak<Texture>> pictures;
    for (const LevelTheme* theme : graphics().themes)
        pictures.emplace_back(textures().load(theme->terrainTexture + ".png"));
    ASSERT_GE(pictures.size(), 2u);
    race();
    race();
    for (const Weak<Texture>& picture : pictures)
        EXPECT_TRUE(picture);
}
