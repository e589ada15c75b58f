/*
 * Checks the looks of a level: reading them again, the fading of background layers, the choice of
 * music and the choice of props. Each test patches a small base record and asks the definition
 * directly, without a level around it. Random choices get a generator with a fixed seed, so the
 * order of the calls that draw from it is part of what is expected.
 */
#include "content/graphics/LevelGfxDefinition.h"
#include "content/levels/BlockDefinition.h"
#include "content/levels/TerrainBlockBody.h"
#include "tests/support/ContentTest.h"

using namespace testing;
using Graphics = ContentTest;

namespace {

// The light direction has length 5, so that a test can see it brought to length 1. The music has
// no list for a won race that still runs, and an empty one for time trials, for the cases in which
// the track must stay.
const auto kGraphics = R"({
    "finishLine": {"texture": "line.png"},
    "themes": [{"terrainTexture": "a", "terrainSurfaceTexture": "b", "terrainCliffTexture": "c", "friction": 1,
        "drawToEdge": true, "singleEdgeTerrain": true, "surfaceOffset": 0, "surfaceDepth": 1, "terrainHeight": 1,
        "physicsDensity": 2, "textureScale": [1, 1], "surfaceTextureScale": [1, 1], "lightDirection": [3, 4]}],
    "backgroundLayers": [{"type": "looping", "zOrder": 1, "texture": "hills.png", "fade": 0.25, "fadeColor": [0, 255, 55]}],
    "walls": {"rock": {"shader": "wall", "surfaceTexture": "a", "sideTexture": "b"}},
    "jointMaterials": {"rope": {"texture": "rope.png", "width": 0.1}},
    "music": {"default": {"running": ["race"], "game-over": ["end"], "game-over-victory": ["fanfare"]},
              "time-trial": {"game-over": []}}})"_json;

const auto kPropGroup = R"({"distance": 5, "props": []})"_json;

} // namespace

TEST_F(Graphics, ReadingAgainReplacesListsAndMapsButKeepsOldThemesAlive)
{
    LevelGfxDefinition graphics(kGraphics);
    // A plain pointer, used again after the list that held it has been emptied.
    const LevelTheme* theme = graphics.themes.front();
    // Patching rope with null removes it and leaves an empty map, which is valid and empties the
    // materials. An empty list for the walls has the wrong type: it is reported and the old walls
    // stay.
    graphics.parseJson(patched(kGraphics, R"({"themes": [], "walls": [], "jointMaterials": {"rope": null}})"));
    EXPECT_EQ(takeErrors(), Errors{"JsonParser::parseJson: value is not a map."});
    EXPECT_TRUE(graphics.walls.contains("rock"));
    EXPECT_TRUE(graphics.jointMaterials.empty());
    EXPECT_TRUE(graphics.themes.empty());
    // Still one layer, not two: the second reading replaces the list instead of adding to it.
    EXPECT_EQ(graphics.backgroundLayers.size(), 1u);
    // The theme outlives its removal from the list. Its direction (3, 4) was divided by its length
    // of 5, so y is 4 / 5.
    EXPECT_FLOAT_EQ(theme->lightDirection.y, 0.8f);
}

TEST_F(Graphics, LayersFadeStepByStep)
{
    LayerDefinition layer(kGraphics["backgroundLayers"][0]);
    // Three steps of 0.25 go 0.75 of the way from white to the fade color: red 255 - 0.75 * 255 =
    // 63.75, cut to 63, and blue 255 - 0.75 * 200 = 105.
    EXPECT_EQ(layer.getFadeColor(3), (engine::Color3{63, 255, 105}));
    // Nine steps would be 2.25 of the way, so the fade stops at its color.
    EXPECT_EQ(layer.getFadeColor(9), layer.fadeColor);
    layer.fade = 0;
    EXPECT_EQ(layer.getFadeColor(3), engine::kWhite);
}

TEST_F(Graphics, MusicFallsBackOnlyForAModeWithoutAnEntry)
{
    struct Case {
        GameMode mode;
        GameState state;
        int position;
        std::string track;
    };
    const LevelGfxDefinition graphics(kGraphics);
    // Qualify and Distance have no entry and use the default one. TimeTrial has its own, so
    // neither its absent running list nor its empty game-over list falls back. First place does
    // not fall back to the plain running track, and it earns the fanfare in Default but not in
    // Distance.
    for (const Case& c : {Case{GameMode::Qualify, GameState::Running, 2, "race"},
                          {GameMode::Qualify, GameState::Running, 1, "unchanged"},
                          {GameMode::Default, GameState::GameOver, 1, "fanfare"},
                          {GameMode::Distance, GameState::GameOver, 1, "end"},
                          {GameMode::TimeTrial, GameState::Running, 2, "unchanged"},
                          {GameMode::TimeTrial, GameState::GameOver, 2, "unchanged"}}) {
        std::string track = "unchanged";
        // The result tells whether a track was chosen; if none was, the caller's string must be
        // left as it was.
        EXPECT_EQ(graphics.getMusic(track, c.mode, c.state, c.position), c.track != "unchanged");
        EXPECT_EQ(track, c.track);
    }
}

TEST_F(Graphics, PropGroupsChooseTheirBlocksAndThemes)
{
    struct Case {
        const char* group;
        bool cave;
        const char* theme;
        bool allowed;
    };
    TerrainBlockBody caveBody;
    // An area with a wall sensor is what makes a block count as a cave.
    caveBody.areas.push_back({.sensorType = "wall"});
    // A group that names no themes fits only a theme with an empty id, and one that says nothing
    // of caves stays out of them.
    for (const Case& c : {Case{"{}", false, "", true},
                          {"{}", true, "", false},
                          {"{}", false, "snow", false},
                          {R"({"themes": ["snow"]})", false, "snow", true},
                          {R"({"themes": ["snow"]})", false, "", false},
                          {R"({"inCaves": "yes"})", true, "", true},
                          {R"({"inCaves": "only"})", true, "", true},
                          {R"({"inCaves": "only"})", false, "", false},
                          {R"({"disabledBlocks": ["hills"]})", false, "", false}}) {
        BlockDefinition block;
        block.id = "hills";
        block.body = c.cave ? &caveBody : nullptr;
        LevelTheme theme;
        theme.id = c.theme;
        EXPECT_EQ(PropGroup(patched(kPropGroup, c.group)).isPropAllowed(block, theme), c.allowed) << c.group;
    }
}

TEST_F(Graphics, PropsAreDrawnByTheirRampedWeights)
{
    const PropGroup group(patched(kPropGroup, R"({"defaultZOrder": 4, "distanceVar": 2, "props": [
        {"range": {"start": 100}}, {"range": {"start": 100}, "weight": 0.5, "zOrder": 9}]})"));
    Utils::Random random(5489); // draws 0.81472 and 0.13548 of the range
    // Both props start at 100, so there is none to choose at 0. Neither this call nor the next may
    // use up a draw, or the two results after them would change.
    EXPECT_EQ(group.getRandomProp(&random, 0), nullptr);
    EXPECT_EQ(group.getVariedChunkCount(&random), 1);
    // Takes the first draw. Counting the left-out weight as 1, the weights add up to 1.5, and
    // 0.81472 * 1.5 = 1.222 lies past the first prop's share.
    EXPECT_EQ(group.getRandomProp(&random, 100)->zOrder, 9);
    // The second draw, spread over -1 to 1, is -0.72904, so the distance is 5 - 2 * 0.72904 =
    // 3.5419.
    EXPECT_NEAR(group.getVariedDistance(&random), 3.5419, 1e-4);
    EXPECT_EQ(group.props.front()->zOrder, 4);
}
