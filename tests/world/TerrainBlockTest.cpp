/*
 * Lays single terrain blocks by hand and checks their heights, lighting, vertex strips, theme
 * blending, tyre tracks and ceiling colliders. The TerrainBlocks fixture starts a race for its
 * level formula, and lay() fills in what a setup leaves out, links the block to its predecessor
 * and builds its vertex buffers. The strips hold pairs of vertices, so a strip of 22 has 11 pairs,
 * one for each unit of a block 10 wide and one more for the end.
 */
#include "content/levels/BlockDefinition.h"
#include "content/levels/TerrainBlockBody.h"
#include "engine/render/Image.h"
#include "tests/support/CourseHarness.h"

namespace {

using StripVertex = TerrainBlock::StripVertex;

// Blocks made by hand, on a level whose ground rises by a half for each unit from x = 1000.
class TerrainBlocks : public CourseTest {
protected:
    TerrainBlocks()
    {
        race(R"json({"algorithm": {"expr": "max(x - 1000, 0) / 2"}})json");
        theme.physicsDensity = 1;
        kind.type = BlockType::Algorithm;
    }

    TerrainBlock* lay(TerrainBlock::Setup setup)
    {
        setup.level = &level();
        setup.theme = setup.theme ? setup.theme : &theme;
        setup.definition = setup.definition ? setup.definition : &kind;
        TerrainBlock* block = TerrainBlock::create(setup);
        // Linking comes after creation because the earlier block can relight its end only once the
        // next one exists.
        if (setup.previous)
            setup.previous->setNext(block);
        block->updateVertexBuffers();
        return block;
    }

    // A copy, so a test can change it without touching the shared graphics. Blocks are given its
    // address, and tests set its fields before they lay the block that should show them.
    LevelTheme theme = *graphics().themes[0];
    BlockDefinition kind;
};

} // namespace

TEST_F(TerrainBlocks, AnswerHeightsAcrossAndBeyondTheirNeighbours)
{
    const TerrainBlockFixture chain{.points = {{0, 0}, {4, 0}, {8, -2}}, .enddx = 1};
    TerrainBlock* first = lay({.start = {1000, 0}, .width = 10});
    // With index 2 and an enddx of 1 the chain's last point moves from 8 to 10, that is to x =
    // 1020 at height 5. The slope begins at 1014, so 1017 is halfway down from 7 to 5. At 1010 the
    // first block answers with its own 5, not 7, and past the end the last height holds.
    TerrainBlock* second = lay({.start = {1010, 7}, .previous = first, .index = 2, .fixture = &chain, .size = {8, -2}});

    // The earlier block holds the seam; the chain's last point has moved out by its index.
    for (const auto& [x, height] : {std::pair{1004.0f, 2.0f}, {1010, 5}, {1012, 7}, {1017, 6}, {1030, 5}})
        EXPECT_FLOAT_EQ(second->getHeightAt(x), height) << x;
    EXPECT_EQ(first->getHeightAt(900), 0);
    EXPECT_EQ(second->getEndPos(), b2Vec2(1018, 7));
    EXPECT_NEAR(first->getAngleAt(1004), -std::atan(0.51f), 1e-4);
}

TEST_F(TerrainBlocks, AnswerByTheFormulaThatTheirVerticesUse)
{
    BlockDefinition shaped(
        R"({"id": "a", "type": "algorithm", "length": 9, "lengthVar": 0, "terrainOffsetExpr": "0 - x"})"_json);
    // An algorithm block ignores the offset expression and follows the level: (1004 - 1000) / 2 =
    // 2. A code block does the reverse, starting from its own height: 1 - 4 = -3.
    EXPECT_EQ(lay({.start = {1000, 0}, .width = 10, .definition = &shaped})->getHeightAt(1004), 2);
    shaped.type = BlockType::Code;
    EXPECT_EQ(lay({.start = {1000, 1}, .width = 10, .definition = &shaped})->getHeightAt(1004), -3);

    theme.drawToEdge = false;
    theme.terrainHeight = 2;
    const TerrainBlock* thick = lay({.start = {1000, 0}, .width = 10});
    // Here the vertices lie higher than the ground by the terrain height, 2 + 2 = 4, and
    // getHeightAt() has to take that off again.
    EXPECT_EQ(thick->getVertices()[4].y, 4);
    EXPECT_EQ(thick->getHeightAt(1004), 2);
}

TEST_F(TerrainBlocks, RelightTheirEndWhenTheNextArrives)
{
    theme.ambient = 0.5f;
    theme.specular = 0;
    theme.lightDirection = {0, 1};
    TerrainBlock* flat = lay({.start = {990, 0}, .width = 10});
    const auto endLight = [flat] { return flat->getSurfaceStrip().vertices<StripVertex>().back().texCoord.z; };
    // The top of the ground's last pair.
    const auto groundEndLight = [flat] {
        return (flat->getGroundStrip().vertices<StripVertex>().end() - 2)->texCoord.z;
    };
    EXPECT_NEAR(endLight(), 1, 1e-3);
    EXPECT_NEAR(groundEndLight(), 1, 1e-3);
    lay({.start = {1000, 0}, .width = 10, .previous = flat});
    // The end's normal comes from its neighbours on both sides, 2 units apart, one on the flat and
    // one on the rise. Its upward part is 2 / hypot(2, 0.51), and ambient 0.5 plus half of that
    // gives the light.
    EXPECT_NEAR(endLight(), 0.5f + 0.5f * 2 / std::hypot(2, 0.51f), 1e-4);
    EXPECT_NEAR(groundEndLight(), endLight(), 1e-6);
}

TEST_F(TerrainBlocks, DrawTheirGroundWithoutTheVerticesOfStraightStretches)
{
    struct Case {
        float x;
        int groundVertices;
    };
    // Of the 11 vertices of a block, the first, the last two and those about a bend stay.
    for (const Case c : {Case{500, 6}, {995, 12}, {1010, 6}})
        EXPECT_EQ(lay({.start = {c.x, 0}, .width = 10})->getGroundStrip().size(), c.groundVertices) << c.x;
}

TEST_F(TerrainBlocks, BlendOnlyIntoAnotherThemeAndOnlyWithSurfacesThatBothHave)
{
    // Equal in content but at another address: themes are told apart by identity, so this one
    // counts as different.
    const LevelTheme other = theme;
    LevelTheme bare = theme;
    bare.terrainSurfaceTexture.clear();
    struct Case {
        const LevelTheme* previous;
        int blendVertices;
        int surfaceVertices;
    };
    // Half of the previous block's 9 vertices are blended over.
    for (const Case& c : {Case{&theme, 0, 22}, {&other, 10, 30}, {&bare, 10, 22}}) {
        // Half of 9, rounded up, gives 5 blended pairs, so 10 vertices. The surface has 11 pairs
        // of its own and gains 4, because the fifth lies on the seam and is already there. It then
        // starts invisible, with w at 0.
        const TerrainBlock* block = lay(
            {.start = {508, 0}, .width = 10, .previous = lay({.start = {500, 0}, .width = 8, .theme = c.previous})});
        EXPECT_EQ(block->getBlendStrip().size(), c.blendVertices);
        EXPECT_EQ(block->getSurfaceStrip().size(), c.surfaceVertices);
        EXPECT_EQ(block->getSurfaceStrip().vertices<StripVertex>().front().position.w, c.surfaceVertices == 30 ? 0 : 1);
    }
}

TEST_F(TerrainBlocks, KeepTwoTyreTracksInOneValue)
{
    TerrainBlock* block = lay({.start = {500, 0}, .width = 10});
    const auto trackAt = [block](int i) {
        return block->getSurfaceStrip().vertices<StripVertex>()[2 * i + 1].texCoord.w;
    };
    // The positions at the block's two ends and the one past it must leave the first pair and the
    // last two without tracks.
    for (const float x : {500.0f, 502.5f, 502.5f, 510.0f, 520.0f})
        block->addTyreTracksAt(x, 0.2f, 0, 1, true);
    block->addTyreTracksAt(505.5f, 0.1f, 0, 1, false);
    // Channel 1 is stored a hundredfold on top of channel 0: 0.1 + 100 * 0.25 = 25.1.
    block->addTyreTracksAt(505.5f, 0.25f, 1, 1, false);
    EXPECT_FLOAT_EQ(trackAt(3), 0.3f);
    EXPECT_FLOAT_EQ(trackAt(5), 25.1f);
    EXPECT_EQ(trackAt(0) + trackAt(9) + trackAt(10), 0);
}

TEST_F(TerrainBlocks, ACeilingCollidesOnlyFromBelowAndAtItsTallWalls)
{
    const TerrainBlockFixture chain{.points = {{0, 0}, {10, 0}}, .entry = true, .exit = true};
    const TerrainBlock* roof =
        lay({.start = {500, 8}, .fixture = &chain, .size = {10, 0}, .island = true, .ceiling = true});
    // A multiset, because the two walls have the same top and a set would merge them. The 8 is the
    // roof line, and each open end of the cave adds a wall that reaches far above it.
    std::multiset<int> tops;
    for (const b2Fixture* edge = roof->getBody()->GetFixtureList(); edge; edge = edge->GetNext())
        tops.insert(static_cast<int>(PhysicsObject::getFixtureAABB(edge).upperBound.y));
    EXPECT_EQ(tops, (std::multiset{8, 509, 509}));
}

// A channel's tracks are drawn over the pairs that hold them and the pair on each side, where they fade out: the
// picture is the one that the whole strip gives.
TEST_F(TerrainBlocks, DrawTyreTracksOnlyAboutThePairsThatHoldThem)
{
    placeCar({25, 1.2f});
    std::vector<TerrainBlock*> blocks = findAll<TerrainBlock>();
    // At least four pairs are needed, so that the second and the second to last pair, used below,
    // are different ones.
    std::erase_if(blocks, [](const TerrainBlock* block) { return block->getSurfaceStrip().size() < 8; });
    ASSERT_FALSE(blocks.empty());
    runFrames(2);
    const engine::Image bare = capture();
    TerrainBlock* first = *std::ranges::min_element(blocks, {}, [](const TerrainBlock* block) {
        return block->getSurfaceStrip().vertices<StripVertex>()[0].position.x;
    });
    for (float x = 21; x < 27; x += 0.5f)
        first->addTyreTracksAt(x, 0.6f, 0, 1, true);
    for (const float x : {29.0f, 33.0f})
        first->addTyreTracksAt(x, 0.7f, 1, 1, true);
    // No frames are run between the captures, so the tracks are the only thing that can change the
    // picture.
    const engine::Image cut = capture();
    ASSERT_FALSE(cut.pixels == bare.pixels) << "the tracks are not on the screen";

    // Nothing added at the second and second to last pair of every block, so that each draws its whole strip.
    for (TerrainBlock* block : blocks) {
        const auto strip = block->getSurfaceStrip().vertices<StripVertex>();
        for (const int channel : {0, 1}) {
            // A strength of 0 leaves the picture alone but still widens the range of pairs that
            // are drawn. Each channel has its own range, so both are widened.
            block->addTyreTracksAt(strip[2].position.x, 0, channel, 1, true);
            block->addTyreTracksAt(strip[strip.size() - 4].position.x, 0, channel, 1, true);
        }
    }
    EXPECT_TRUE(cut.pixels == capture().pixels);
}
