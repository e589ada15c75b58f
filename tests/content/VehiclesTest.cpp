/*
 * Checks vehicles built from one JSON record: their upgrade stats, their lookup, their rating and
 * their scenes. Tests that need the managers first write patched copies of the record as asset
 * files and list them in GameData, from which VehicleManager loads. The list must therefore be
 * ready before the manager is first fetched, and a later change needs reload(). RubeManager takes
 * a vehicle's id and finds the scene through the file named in its record.
 */
#include "content/GameData.h"
#include "content/vehicles/RubeManager.h"
#include "content/vehicles/VehicleManager.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "tests/support/ContentTest.h"

using namespace testing;

namespace {

// The curve "x" is a straight line, so over the three levels the speeds are -10, -15 and -20,
// which keeps the expected stats easy to work out.
const auto kVehicle = R"({
    "id": "cart", "name": "Cart", "rube_file": "cart_scene.json", "shadowTexture": "shadow.png",
    "vehicleUnlockRank": 1, "baseCCvalue": 100, "exhaust": {"offset": [1, 2], "life": [0.5]},
    "upgrades": [{
        "id": "engine", "name": "Engine", "icon": "engine.png", "max_levels": 3, "upgrade_price_tier": 0,
        "upgradePValues": [1.5, 2.5, 3.5],
        "upgrade_effects": [
            {"type": "engine_params", "max_speeds": {"from": -10, "to": -20, "curve": "x"}, "max_turbo_pressures": [0.7]},
            {"type": "center_of_mass", "offsets": [[0], {"from": 0, "to": -0.05, "curve": "x"}]}]}]})"_json;

} // namespace

class Vehicles : public ContentTest {
protected:
    // Replaces the whole list. Files are named by position, "0.json" first, so a second call
    // overwrites the earlier ones. A change of "{}" leaves the record as it is.
    void listVehicles(const std::vector<const char*>& changes)
    {
        std::vector<std::string>& files = GameData::getInstance()->vehicles;
        files.clear();
        for (const char* change : changes) {
            files.push_back(std::to_string(files.size()) + ".json");
            writeAsset("json/vehicles/" + files.back(), patched(kVehicle, change).dump());
        }
    }
};

TEST_F(Vehicles, UpgradeStatsRunFromTheFirstLevelToTheLast)
{
    const VehicleDefinition vehicle(kVehicle);
    // The record gives only one value, and the second is filled in with 0.7.
    EXPECT_THAT(vehicle.exhaust.life, ElementsAre(0.5f, 0.7f));
    EXPECT_EQ(vehicle.getUpgradeDefinition("wings"), nullptr);
    const VehicleUpgradeDefinition& upgrade = *vehicle.getUpgradeDefinition("engine");
    EXPECT_EQ(upgrade.vehicleId, "cart");

    const UpgradeEffectDefinition& engine = upgrade.upgradeEffects.at(0);
    EXPECT_EQ(engine.getEffectStatCount(), 3);
    // Speeds are shown without their sign and times ten: -10 reads as 100 and -20 as 200. The step
    // from level 0 to level 1 is 150 - 100 = 50.
    EXPECT_EQ(engine.getEffectStatValue(0, 0), 100);
    EXPECT_EQ(engine.getEffectStatValue(0, 2), 200);
    EXPECT_EQ(engine.getEffectStatIncrease(0, 0), 50);
    EXPECT_EQ(engine.getEffectStatValue(1, 0), 70); // 69 if it were computed in double
    // There are three stats, so 3 is one past the end. It must give neutral values: 0, a factor of
    // 1 and an empty title.
    EXPECT_EQ(engine.getEffectStatValue(3, 0), 0);
    EXPECT_EQ(engine.getStatDisplayCoeff(3), 1);
    EXPECT_EQ(engine.getEffectStatTitle(3), "");
    // Here the sign stays, unlike for speeds: -0.05 times 1000 is -50.
    EXPECT_EQ(upgrade.upgradeEffects.at(1).getEffectStatValue(0, 2), -50);
}

TEST_F(Vehicles, AreKeptByPositionAndByIdAndCanBeReloaded)
{
    // The third record changes only the name, so two vehicles have the id "cart". Both keep their
    // position, and the lookup by id gives the later one.
    listVehicles({"{}", R"({"id": "sled"})", R"({"name": "Later cart"})"});
    VehicleManager& manager = *VehicleManager::getInstance();
    EXPECT_THAT(manager.getVehicleIds(), ElementsAre("cart", "sled", "cart"));
    EXPECT_EQ(manager.getDefinition("cart"), manager.getDefinition(2));
    EXPECT_EQ(manager.getDefinition(3), nullptr);
    EXPECT_TRUE(manager.canPlayVehicle(8));
    EXPECT_FALSE(manager.canPlayVehicle(9));

    listVehicles({R"({"id": "sled", "name": null})"});
    manager.reload();
    // A missing name is reported, but the vehicle is still listed.
    EXPECT_EQ(takeErrors(), Errors{"Mandatory field \"name\" missing from VehicleDefinition"});
    EXPECT_THAT(manager.getVehicleIds(), ElementsAre("sled"));
    EXPECT_EQ(manager.getDefinition("cart"), nullptr);
}

TEST_F(Vehicles, TheRatingTruncatesAfterEveryLevel)
{
    listVehicles({"{}"});
    VehicleStatus status;
    for (const char* id : {"engine", "unknown"}) {
        // The status owns the new entry, so the pointer must not be deleted.
        UpgradeStatus* upgrade = status.add_upgrades();
        upgrade->set_upgradeid(id);
        upgrade->set_level(2);
    }
    // Without a vehicle id the rating is 0. Once the id is set, the upgrade that the cart doesn't
    // have must not prevent a rating.
    EXPECT_EQ(VehicleManager::getInstance()->getVehicleCC(status), 0);
    status.set_vehicleid("cart");
    EXPECT_EQ(VehicleManager::getInstance()->getVehicleCC(status), 160);
}

TEST_F(Vehicles, ScenesAreCachedByIdAndOutliveTheirReplacement)
{
    listVehicles({"{}", R"({"id": "wreck", "rube_file": "broken.json"})"});
    writeAsset("json/vehicles/cart_scene.json", R"({"body": []})");
    writeAsset("json/vehicles/broken.json", "{");
    RubeManager& scenes = *RubeManager::getInstance();
    // A scene that can't be parsed gives null and a log entry.
    EXPECT_EQ(scenes.getValue("wreck"), nullptr);
    EXPECT_TRUE(logged("Failed to parse rube-JSON: "));

    const nlohmann::json* first = scenes.getValue("cart");
    ASSERT_TRUE(first);
    // The old scene must stay alive after its replacement, because callers may still hold a
    // pointer to it; the last check reads through such a pointer.
    scenes.addValue("cart", 7);
    EXPECT_EQ(*scenes.getValue("cart"), 7);
    EXPECT_TRUE(first->contains("body"));
}
