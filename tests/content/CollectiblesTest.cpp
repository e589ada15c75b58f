/*
 * Checks how collectibles, their decorations and their textures are read from JSON. A test patches
 * a few fields over one base coin, reads the result as a definition or through the manager, and
 * compares fields. Files are written before the code that reads them is called. Errors and missing
 * assets gather in shared lists, so where they are checked decides which reads they cover.
 */
#include "content/objects/CollectibleManager.h"
#include "content/vehicles/AttachmentSlot.h"
#include "engine/io/Files.h"
#include "engine/render/FrameAnimation.h"
#include "tests/support/ContentTest.h"

#include <memory>
#include <tuple>

using namespace testing;
using Collectibles = ContentTest;

namespace {

// Reads without an error as it stands; amount, components, shape and decorations are left out, so
// a patch shows the effect of just the fields it names.
const auto kCoin = R"({"id": "coin", "type": "coin", "sprite": "coin", "size": [1, 1]})"_json;

} // namespace

TEST_F(Collectibles, CoinsAreListedLargestFirst)
{
    // The amounts are out of order, and the fuel has the largest of them, so neither the order of
    // the file nor a sort of all entries would pass.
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
    // Amounts 25, 5 and 1. The fuel, with 99, is no coin and is left out.
    EXPECT_THAT(manager.getCoinDefinitions(), ElementsAre(all[2], all[3], all[0]));
    // Three entries share this id, and the last one listed is found under it.
    EXPECT_EQ(manager.getDefinition("coin"), all[3]);
    EXPECT_EQ(manager.getDefinition("fuel")->shape, ColliderShape::Box);
    // Of the three entries in its list just one becomes a component; the others do not cost the
    // coin its place among the definitions.
    EXPECT_EQ(all[0]->components.size(), 1u);
    // No full sprite is given, so the sprite stands in for it.
    EXPECT_EQ(all[0]->fullSprite, "coin");
    EXPECT_EQ(manager.getHighscoreDefinition()->floaterOffset.y, 2);
}

TEST_F(Collectibles, PreloadingTakesTheSheetOrElseTheImage)
{
    writeAsset("spin.plist", R"(<plist><dict><key>animations</key><dict><key>spin</key><dict>
        <key>delay</key><real>0.25</real><key>frames</key><array><string>ui/panelkit/kit/coin.png</string></array>
        </dict></dict></dict></plist>)");
    // The sprite is absent on purpose: with a sheet named, the image of its own must not be asked
    // for. The animation file is named without its extension.
    ObjectDefinition(patched(kCoin, R"({"sprite": "absent", "spriteSheet": "game", "animationFile": "spin"})"))
        .preloadTextures();
    const engine::FrameAnimation* spin = engine::frameAnimations().find("spin");
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->frames.size(), 1u);
    // 0.25 has an exact binary form, so the float can be compared without a tolerance.
    EXPECT_EQ(spin->frameSeconds, 0.25f);

    ObjectDefinition(patched(kCoin, R"({"spriteSheet": "game"})")).preloadTextures();
    ObjectDefinition(patched(kCoin, R"({"sprite": ""})")).preloadTextures();
    // Covers the three objects above: two with a sheet and one with an empty sprite name, which
    // asks for no image at all.
    EXPECT_THAT(engine::files().getMissingAssets(), IsEmpty());
    ObjectDefinition(patched(kCoin, R"({"sprite": "absent"})")).preloadTextures();
    // Without a sheet the sprite is loaded as an image of its own, and the extension is added to
    // its name.
    EXPECT_THAT(engine::files().getMissingAssets(), ElementsAre("absent.png"));
}

TEST_F(Collectibles, DecorationsReadEveryFieldAndTheirDefaults)
{
    // The first attachment sets every field that is compared below, while the second gives only
    // its type and source. The sprites are paired alike: the second leaves out its zOrder.
    const CollectibleDefinition full(patched(kCoin, R"({
        "attachments": [
            {"type": "physicsObject", "node": "body", "source": "json/hat.json", "rootBody": "hat", "offset": [0.5, -1],
             "scale": 2, "breakable": true, "rotate": true},
            {"type": "sprite", "source": "glow.png"}],
        "additionalSprites": [
            {"sprite": "ring.png", "offset": [1, 2], "anchorPoint": [0.5, 0], "zOrder": -3},
            {"sprite": "star.png", "offset": [0, 4], "anchorPoint": [1, 1]}]})"));
    ASSERT_EQ(full.attachments.size(), 2u);
    const AttachmentDefinition& hat = full.attachments[0];
    EXPECT_EQ(hat.type, AttachmentType::PhysicsObject);
    EXPECT_EQ(std::tie(hat.node, hat.source, hat.rootBody), std::tie("body", "json/hat.json", "hat"));
    EXPECT_EQ(hat.offset, engine::Vec2(0.5f, -1));
    // These go into std::tuple because std::tie binds only to lvalues: string literals are
    // lvalues, but numbers and booleans are not.
    EXPECT_EQ(std::tuple(hat.scale, hat.breakable, hat.rotate), std::tuple(2.f, true, true));
    const AttachmentDefinition& glow = full.attachments[1];
    EXPECT_EQ(glow.type, AttachmentType::Sprite);
    EXPECT_EQ(std::tie(glow.node, glow.source, glow.rootBody), std::tie("", "glow.png", ""));
    EXPECT_EQ(glow.offset, engine::Vec2(0, 0));
    // The defaults are scale 1, not breakable and not rotating.
    EXPECT_EQ(std::tuple(glow.scale, glow.breakable, glow.rotate), std::tuple(1.f, false, false));

    ASSERT_EQ(full.additionalSprites.size(), 2u);
    const AdditionalSprite& ring = *full.additionalSprites[0];
    EXPECT_EQ(ring.sprite, "ring.png");
    EXPECT_EQ(std::tuple(ring.offset, ring.anchorPoint, ring.zOrder),
              std::tuple(engine::Vec2(1, 2), engine::Vec2(0.5f, 0), -3));
    const AdditionalSprite& star = *full.additionalSprites[1];
    EXPECT_EQ(star.sprite, "star.png");
    EXPECT_EQ(std::tuple(star.offset, star.anchorPoint, star.zOrder),
              std::tuple(engine::Vec2(0, 4), engine::Vec2(1, 1), 0));

    const AttachmentSlot slot(R"({"id": "roof", "node": "chassis", "offset": [3, -2]})"_json);
    EXPECT_EQ(std::tie(slot.id, slot.node), std::tie("roof", "chassis"));
    EXPECT_EQ(slot.offset, engine::Vec2(3, -2));
    EXPECT_EQ(AttachmentSlot(R"({"id": "hood", "node": "chassis"})"_json).offset, engine::Vec2(0, 0));
    // All reads above must have been silent. The check also leaves the list empty for the broken
    // records below.
    EXPECT_EQ(takeErrors(), Errors{});

    // Each broken record is reported, and reading goes on with the field's default.
    const std::pair<const char*, const char*> broken[] = {
        {R"({"attachments": [{"type": "hat", "source": "a.png"}]})", "Unknown AttachmentType 'hat'."},
        {R"({"attachments": [{"type": "sprite"}]})", "Mandatory field \"source\" missing from AttachmentDefinition"},
        {R"({"attachments": [{"type": "sprite", "source": "a.png", "offset": "up"}]})",
         "JsonParser::parseJson: Invalid point definition: \"up\""},
        {R"({"additionalSprites": [{"sprite": "a.png", "offset": [1, 2]}]})",
         "Mandatory field \"anchorPoint\" missing from AdditionalSprite"},
        {R"({"additionalSprites": {"sprite": "a.png"}})", "JsonParser::parseJson: value is not an array."},
    };
    // Keeps each definition beyond the loop, at the index of its row in the table, so that the
    // fields can be looked at afterwards.
    std::vector<std::unique_ptr<CollectibleDefinition>> read;
    for (const auto& [changes, error] : broken) {
        read.push_back(std::make_unique<CollectibleDefinition>(patched(kCoin, changes)));
        // Taking the errors empties the list, so each row answers for its own error and an extra
        // one would fail too.
        EXPECT_EQ(takeErrors(), Errors{error}) << changes;
    }
    // An unknown type turns into Particle, and the source beside it is still read.
    EXPECT_EQ(read[0]->attachments.at(0).type, AttachmentType::Particle);
    EXPECT_EQ(read[0]->attachments.at(0).source, "a.png");
    EXPECT_EQ(read[2]->attachments.at(0).offset, engine::Vec2(0, 0));
    // A sprite without its mandatory anchor point is still added: it keeps the offset that was
    // read and gets (0, 0) as its anchor.
    ASSERT_EQ(read[3]->additionalSprites.size(), 1u);
    EXPECT_EQ(read[3]->additionalSprites[0]->offset, engine::Vec2(1, 2));
    EXPECT_EQ(read[3]->additionalSprites[0]->anchorPoint, engine::Vec2(0, 0));
    // A single object where a list belongs is not taken as a list of one; nothing is added.
    EXPECT_TRUE(read[4]->additionalSprites.empty());
    EXPECT_EQ(AttachmentSlot(R"({"id": "roof"})"_json).node, "");
    EXPECT_EQ(takeErrors(), Errors{"Mandatory field \"node\" missing from AttachmentSlot"});
}
