#include "content/objects/CollectibleManager.h"
#include "engine/io/Files.h"
#include "engine/render/FrameAnimation.h"
#include "tests/support/ContentTest.h"

using namespace testing;
using Collectibles = ContentTest;

namespace {

const auto kCoin = R"({"id": "coin", "type": "coin", "sprite": "coin", "size": [1, 1]})"_json;

} // namespace

TEST_F(Collectibles, CoinsAreListedLargestFirst)
{
    const nlohmann::json list = {
        patched(kCoin, R"({"amount": 1, "components": [{"type": "hover"}, {"type": "spin"}, 3]})"),
        patched(kCoin, R"({"amount": 99, "id": "fuel", "type": "fuel", "shape": "box"})"),
        patched(kCoin, R"({"amount": 25})"),
        patched(kCoin, R"({"amount": 5})"),
    };
    writeAsset("json/collectibles.json", nlohmann::json{{"collectibles", list}}.dump());
    writeAsset("json/highscore_sign.json", R"({"floater_offset": [0, 2]})");

    const CollectibleManager& manager = *CollectibleManager::getInstance();
    const auto& all = manager.getDefinitions();
    EXPECT_THAT(manager.getCoinDefinitions(), ElementsAre(all[2], all[3], all[0]));
    EXPECT_EQ(manager.getDefinition("coin"), all[3]);
    EXPECT_EQ(manager.getDefinition("fuel")->shape, ColliderShape::Box);
    EXPECT_EQ(all[0]->components.size(), 1u);
    EXPECT_EQ(all[0]->fullSprite, "coin");
    EXPECT_EQ(manager.getHighscoreDefinition()->floaterOffset.y, 2);
}

TEST_F(Collectibles, PreloadingTakesTheSheetOrElseTheImage)
{
    writeAsset("spin.plist", R"(<plist><dict><key>animations</key><dict><key>spin</key><dict>
        <key>delay</key><real>0.25</real><key>frames</key><array><string>ui/panelkit/kit/coin.png</string></array>
        </dict></dict></dict></plist>)");
    ObjectDefinition(patched(kCoin, R"({"sprite": "absent", "spriteSheet": "game", "animationFile": "spin"})"))
        .preloadTextures();
    const engine::FrameAnimation* spin = engine::frameAnimations().find("spin");
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->frames.size(), 1u);
    EXPECT_EQ(spin->frameSeconds, 0.25f);

    ObjectDefinition(patched(kCoin, R"({"spriteSheet": "game"})")).preloadTextures();
    ObjectDefinition(patched(kCoin, R"({"sprite": ""})")).preloadTextures();
    EXPECT_THAT(engine::files().getMissingAssets(), IsEmpty());
    ObjectDefinition(patched(kCoin, R"({"sprite": "absent"})")).preloadTextures();
    EXPECT_THAT(engine::files().getMissingAssets(), ElementsAre("absent.png"));
}
