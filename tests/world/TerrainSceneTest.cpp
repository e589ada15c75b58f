/*
 * Checks how scene files become terrain block bodies, object scenes and metadata, and how chains
 * and sensor areas are shaped from them. load() writes a text as an asset and has the provider
 * read it, after which the tests look at the sorted result or at the logged errors. The provider
 * is one shared instance that remembers the file it read last, so the names passed to load()
 * matter as much as the texts.
 */
#include "tests/support/ContentTest.h"
#include "world/areas/SensorArea.h"
#include "world/terrain/TerrainBlockProvider.h"
#include "world/terrain/TerrainBodyReader.h"

using testing::ElementsAre;
using testing::FloatNear;
using testing::HasSubstr;
using testing::Pointwise;

namespace {

// Things are out of order on purpose: the chains run backwards or come late, and the first body
// belongs in a later row. Body indices count all four bodies, so the two of o_late are 1 and 3.
constexpr const char* kScene = R"({
  "body": [
    {"name": "late", "customProperties": [{"name": "row", "int": 1}, {"name": "maxCount", "int": 2}], "fixture": [
      {"name": "second", "chain": {"vertices": {"x": [20, 12], "y": [3, 1]}}, "customProperties": [{"name": "enddx", "float": 0.5}]},
      {"name": "has_s_inside", "chain": {"vertices": {"x": [0, 10], "y": [0, 1]}}},
      {"name": "roof", "chain": {"vertices": {"x": [30, 2], "y": [8, 8]}}, "customProperties": [
        {"name": "island", "bool": true}, {"name": "cave", "bool": true}, {"name": "islandSurface", "string": "surface_top"}]},
      {"name": "surface_top", "chain": {"vertices": {"x": [2, 18], "y": [9, 9]}}},
      {"name": "s_sign", "circle": {"center": {"x": 1, "y": 2}}, "customProperties": [{"name": "script", "string": "wave"}]},
      {"name": "secret", "polygon": {"vertices": {"x": [0, 1, 1], "y": [0, 0, 1]}}},
      {"name": "pit"},
      {"name": "coinSpawn", "sensor": true, "circle": {"center": {"x": 4, "y": 2}}},
      {"name": "pond", "sensor": true, "polygon": {"vertices": {"x": [0, 1, 2], "y": [3, 1, 2]}}}]},
    {"name": "post", "path": "o_late"},
    {"name": "early", "position": {"x": 100}, "fixture": [{"chain": {"vertices": {"x": [0, 5], "y": [0, 0]}}}]},
    {"name": "gate", "path": "o_late"}],
  "joint": [{"name": "hinge", "bodyA": 1, "bodyB": 3}, {"name": "stray", "bodyA": 0, "bodyB": 3}],
  "image": [{"name": "paint", "body": 3}, {"name": "tree", "body": 0}, {"name": "lost", "body": 9}],
  "object": [{"name": "o_late", "customProperties": [{"name": "rangeEnd", "float": 7}]}]})";

std::vector<float> xsOf(const std::vector<b2Vec2>& points)
{
    std::vector<float> xs;
    xs.reserve(points.size());
    for (const b2Vec2 point : points)
        xs.push_back(point.x);
    return xs;
}

class TerrainScene : public ContentTest {
protected:
    // Rewriting a file that the provider has already read changes nothing until another file is
    // loaded or clear() is called.
    void load(const std::string& name, std::string_view text)
    {
        writeAsset(name, text);
        provider.loadFile(name);
    }

    TerrainBlockProvider& provider = *TerrainBlockProvider::getInstance();
};

} // namespace

TEST_F(TerrainScene, SortsFixturesIntoTheirKinds)
{
    load("scene.json", kScene);
    ASSERT_EQ(provider.getBodies().size(), 2u);
    EXPECT_EQ(provider.getBodies().front()->name, "early");

    const TerrainBlockBody& body = *provider.getBody("late");
    // The width of 20 comes from the ground chains alone, since the roof reaches to 30. The height
    // change is the end of the last ground chain, 3, less the start of the first, 0.
    EXPECT_EQ(std::tuple(body.width, body.heightChange, body.extraWidth, body.maxCount, body.rangeStart),
              std::tuple(20, 3, 0.5f, 2, -1));
    EXPECT_EQ(std::tuple(body.hasIslands, body.hasCave, body.hasExit), std::tuple(true, true, false));
    ASSERT_EQ(body.groundChains.size(), 2u);
    // The chain from 20 to 12 is turned around and placed after the one from 0 to 10. Roofs keep
    // their direction.
    EXPECT_THAT(xsOf(body.groundChains[1].points), ElementsAre(12, 20));
    EXPECT_THAT(xsOf(body.islandChains.at(0).points), ElementsAre(30, 2));
    // The roof names its surface before that chain appears in the file, so names can be resolved
    // only after all the fixtures are read. The pointer leads into the body's own list, which must
    // not be reallocated afterwards.
    EXPECT_EQ(body.islandChains[0].islandSurface, &body.surfaceChains.at(0));
    // The vertices are reordered to begin with the lowest, the one at (1, 1).
    EXPECT_THAT(xsOf(body.areas.at(0).vertices), ElementsAre(1, 2, 0));
    EXPECT_THAT(xsOf(body.coinSpawns), ElementsAre(4));
    EXPECT_EQ(body.scriptReferences.at(0).script, "wave");
    EXPECT_EQ(body.secretFixtures.at(0).vertices.size(), 3u);
    EXPECT_EQ(provider.getCustomProps(&body).at(0).name, "tree");
}

TEST_F(TerrainScene, RegroupsObjectsIntoScenesOfTheirOwn)
{
    load("scene.json", kScene);
    const nlohmann::json& scene = *provider.getObjectScene("o_late");
    EXPECT_EQ(scene["body"].size(), 2u);
    // Body indices are renumbered within the new scene: 1 becomes 0 and 3 becomes 1. The joint
    // "stray" is dropped because its body 0 is not part of the object.
    EXPECT_EQ(scene["joint"], R"([{"name": "hinge", "bodyA": 0, "bodyB": 1}])"_json);
    EXPECT_EQ(scene["image"], R"([{"name": "paint", "body": 1}])"_json);
    EXPECT_EQ(provider.getObjectMetadata("o_late")->rangeEnd, 7);
}

TEST_F(TerrainScene, ReadsAFileOnceAndForgetsItForTheNext)
{
    load("scene.json", kScene);
    load("scene.json", "{}");
    // The second text was not read, because the file's name was the same.
    EXPECT_NE(provider.getBody("late"), nullptr);

    // Its image names a body index that only the first file had.
    load("other.json", R"({"image": [{"body": 0}]})");
    EXPECT_TRUE(provider.getBodies().empty());
    EXPECT_EQ(provider.getObjectScene("o_late"), nullptr);
    EXPECT_EQ(provider.getObjectMetadata("o_late"), nullptr);

    // Forgets the name as well, so that the same file is read again with its new content.
    provider.clear();
    load("other.json", kScene);
    EXPECT_NE(provider.getBody("late"), nullptr);
    load("broken.json", "{\"body\": [");
    EXPECT_TRUE(provider.getBodies().empty());
}

TEST_F(TerrainScene, LeavesOutWhatCannotBeBuilt)
{
    // Each loss is logged and kept as small as possible. The polygon has no vertices, which leaves
    // its body without ground, so both are reported. 1e300 does not fit into a float, yet only
    // that chain goes and the other still gives a width of 5. The joint names a body that does not
    // exist.
    load("scene.json", R"({"body": [
        {"name": "bare", "fixture": [{"name": "blob", "polygon": {}}]},
        {"name": "fine", "fixture": [{"name": "huge", "chain": {"vertices": {"x": [0, 1e300], "y": [0, 0]}}},
                                     {"chain": {"vertices": {"x": [0, 5], "y": [0, 0]}}}]}],
        "joint": [{"name": "loose", "bodyA": 1, "bodyB": 7}]})");
    EXPECT_THAT(takeErrors(),
                ElementsAre(HasSubstr("'blob'"), HasSubstr("'bare'"), HasSubstr("'huge'"), HasSubstr("'loose'")));
    ASSERT_EQ(provider.getBodies().size(), 1u);
    EXPECT_EQ(provider.getBodies()[0]->width, 5);
}

TEST(TerrainChains, AreSmoothedOrSubdivided)
{
    EXPECT_THAT(xsOf(subdivided({{0, 0}, {5, 0}})), Pointwise(FloatNear(1e-5), {0.0f, 5.0f / 3, 10.0f / 3, 5.0f}));

    const std::vector<b2Vec2> straight = splineThrough({{0, 0}, {2, 0}, {4, 0}});
    // Four pieces between each two points and one closing point make 2 * 4 + 1 = 9, so the middle
    // point is number 4.
    ASSERT_EQ(straight.size(), 9u);
    EXPECT_EQ(straight[4], b2Vec2(2, 0));
    // With controls at 0.6 and 1.4: 3 * 9/64 * 0.6 + 3 * 3/64 * 1.4 + 2/64.
    EXPECT_NEAR(straight[1].x, 0.48125f, 1e-5);
    // The doubled point makes a piece of length 0, where dividing by the length would give
    // coordinates that are not numbers.
    for (const b2Vec2 point : splineThrough({{0, 0}, {0, 0}, {0.2f, 0}, {3, 1}}))
        EXPECT_TRUE(point.IsValid());
}

TEST(SensorAreaShape, GrowsWithTheDifficultyOnlyWhenItIsAQuad)
{
    AreaFixture area{.vertices = {{0, 0}, {10, 0}, {10, 2}, {0, 2}}, .enddx = 1.5f};
    // The right side moves out by 1.5 * 2 = 3, from 10 to 13, while the left side stays.
    EXPECT_THAT(xsOf(SensorArea::stretched(area, 2).vertices), ElementsAre(0, 13, 13, 0));

    const SensorArea::Edges level = SensorArea::edgesOf(area, {100, 0}, false);
    const SensorArea::Edges upright = SensorArea::edgesOf(area, {100, 0}, true);
    // The result is in world coordinates, moved by the 100 passed in. It ends at 110, not 113,
    // because stretched() returned a changed copy. The flag picks the left side as the surface
    // instead of the top.
    EXPECT_EQ(std::pair(level.surfaceStart, level.surfaceEnd), std::pair(engine::Vec2(100, 2), engine::Vec2(110, 2)));
    EXPECT_EQ(std::pair(upright.surfaceStart, upright.surfaceEnd),
              std::pair(engine::Vec2(100, 0), engine::Vec2(100, 2)));

    // A fifth vertex leaves no clear right side to move, so the shape is returned as it was.
    area.vertices.emplace_back(5, 3);
    EXPECT_THAT(xsOf(SensorArea::stretched(area, 2).vertices), ElementsAre(0, 10, 10, 0, 5));
}
