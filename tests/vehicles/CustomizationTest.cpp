/*
 * Checks the catalogue of driver and car items, and how those items look on a car. The Catalogue
 * tests write a small set of files, let the catalogue derive ids, kinds and rarities from the
 * folder names, and read the effect of equipping back from a career of their own. The Looks tests
 * build cars from the regular content and inspect their sprites, a captured screen or the shadow's
 * vertices.
 */
#include "engine/Display.h"
#include "engine/scene/SceneStack.h"
#include "engine/scene/Sprite.h"
#include "tests/support/ContentTest.h"
#include "tests/vehicles/VehicleTest.h"
#include "vehicles/customization/CustomizationManager.h"
#include "vehicles/parts/CarShadow.h"

using namespace engine;
using testing::ElementsAre;
using testing::Pair;

namespace {

// A catalogue of a few empty files, in place of the shipped one.
class Catalogue : public ContentTest {
protected:
    void SetUp() override
    {
        // The files are empty because the paths alone describe these items. Gaps are deliberate:
        // ann has one arm, bo has no head, and red exists for two vehicles.
        for (const char* file :
             {"dummy.txt", "drivers/default/ann/ann_torso.png", "drivers/default/ann/ann_head.png",
              "drivers/default/ann/ann_pelvis.png", "drivers/default/ann/ann_arm-right.png",
              "drivers/epic/bo/bo_torso.png", "drivers/epic/bo/bo_hat.png", "drivers/rare/ghost/ghost_head.png",
              "cars/jeep/default/plain/body.png", "cars/jeep/default/plain/body_mask.png",
              "cars/jeep/default/plain/icon.png", "cars/jeep/rare/red/body.png", "cars/jeep/epic/unseen/body.png",
              "cars/pickup/rare/red/body.png"})
            writeAsset(std::string("textures/") + file, "");
        // Blue has no pictures of its own: it names the folder whose pictures it borrows and the
        // hue shifts to apply to them.
        writeAsset("textures/cars/jeep/common/blue/transform.json",
                   R"({"transform": "shiftHueMulti", "parameters": [10, 20, 30], "assetPath": "default/plain"})");
        career.init();
        // The definitions belong to a singleton, so the variants they already hold are emptied
        // before paints are looked up.
        for (VehicleDefinition* vehicle : VehicleManager::getInstance()->getDefinitions())
            vehicle->spriteVariants.clear();
        // Equipping a paint has an effect only on an owned vehicle. The jeep is therefore bought
        // here, while the pickup is left unowned for the test that needs it.
        if (!career.isOwnedVehicle("jeep"))
            career.vehiclePurchased("jeep");
    }

    static CustomizationManager& catalogue() { return *CustomizationManager::getInstance(); }

    PlayerInfo career;
};

} // namespace

TEST_F(Catalogue, FindsItemsByTheirFolders)
{
    EXPECT_THAT(catalogue().getBodies(), ElementsAre(testing::Key("ann"), testing::Key("bo")));
    EXPECT_THAT(catalogue().getHeads(), ElementsAre(testing::Key("ann")));
    EXPECT_THAT(catalogue().getHats(), ElementsAre(testing::Key("bo")));
    EXPECT_THAT(catalogue().getPaints("jeep"),
                ElementsAre(testing::Key("blue"), testing::Key("plain"), testing::Key("red")));
    // Ann has no picture of a left arm, so the right one serves for both.
    EXPECT_EQ(catalogue().findBody("ann")->getImages().at("arm-left"),
              "textures/drivers/default/ann/ann_arm-right.png");
    // The id bo names both a body and a hat. Asked for without a vehicle, even under the chassis
    // slot, it must give the hat.
    EXPECT_EQ(catalogue().getCustomization("bo", "chassis", nullptr)->getType(), Unlock::DRIVER_HAT);
    EXPECT_EQ(catalogue().getNumCustomizations(), 4) << "a hat, a body, blue, and red once";
    EXPECT_EQ(catalogue().getNumDefaultCustomizations(), 4);
}

TEST_F(Catalogue, APaintReplacesPicturesOfItsOwnVehicleOnly)
{
    const CarSprite* blue = catalogue().findPaint("jeep", "blue");
    EXPECT_EQ(blue->hueParameters, Vec3(10, 20, 30));
    // The mask and the icon lie in the same folder but are no parts of the car, so body is the one
    // entry.
    EXPECT_THAT(catalogue().getVehiclePaintSprites("jeep", blue),
                ElementsAre(Pair("body", "textures/cars/jeep/default/plain/body.png")));
    // The pickup has a red of its own, yet the jeep's red must not supply pictures for it.
    EXPECT_TRUE(catalogue().getVehiclePaintSprites("pickup", catalogue().findPaint("jeep", "red")).empty());

    blue->equip();
    catalogue().findPaint("pickup", "red")->equip();
    EXPECT_THAT(career.getCarCustomization("jeep"), ElementsAre(Pair("chassis", "blue")));
    EXPECT_TRUE(career.getCarCustomization("pickup").empty()) << "it is not owned";
}

TEST_F(Catalogue, PrizesComeByRarityUntilNoneIsLeft)
{
    std::map<std::string, int> draws;
    // Drawing alone unlocks nothing, so the odds stay the same throughout. Common, rare and epic
    // stand at 8 : 2 : 1, and 2200 draws split into 1600, 400 and 200. The margins are over four
    // standard deviations wide.
    for (int i = 0; i < 2200; ++i)
        ++draws[catalogue().getRandomPrize()->id];
    EXPECT_NEAR(draws["blue"], 1600, 100);
    EXPECT_NEAR(draws["red"], 400, 80);
    EXPECT_NEAR(draws["bo"], 200, 60);

    // Four unlocks empty the pool although the draws show three ids, because bo is a hat and a
    // body.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(catalogue().unlockRandomPrize()->isUnlocked());
    EXPECT_EQ(catalogue().unlockRandomPrize(), nullptr);
    EXPECT_EQ(catalogue().getRandomHat(), nullptr);
    EXPECT_EQ(catalogue().getRandomCarPaint("jeep"), nullptr);
}

TEST_F(Catalogue, AnAttachmentGoesIntoTheSlotThatItsSceneNames)
{
    writeAsset("json/attachments/horn.json",
               R"({"customProperties": [{"name": "rarity", "string": "rare"}, {"name": "slot", "string": "roof"}]})");
    // The jeep needs a slot with this id for the horn to go into. The item's own id is its file
    // name without the extension.
    VehicleManager::getInstance()->getDefinition("jeep")->attachments.emplace_back().id = "roof";
    const CarAttachment horn("horn.json");
    horn.equip();
    EXPECT_EQ(horn.rarity, Rarity::Rare);
    EXPECT_THAT(career.getCarCustomization("jeep"), ElementsAre(Pair("roof", "horn")));
}

using Looks = VehicleTest;

TEST_F(Looks, ItemsThatHaveGoneLeaveTheCarWhole)
{
    // Written straight into the record, as equip could not store an item that the catalogue lacks.
    PlayerInfo::instance->getCarCustomization("jeep")["chassis"] = "no_such_paint";
    PlayerInfo::instance->getDriverCustomization()->set_hat("no_such_hat");
    PlayerInfo::instance->getDriverCustomization()->set_head("no_such_head");
    const Preview preview("jeep");
    for (const auto& part : preview.car->getCarParts())
        EXPECT_TRUE(part->sprite->isVisible() && part->sprite->getTexture()) << part->imageName;
    EXPECT_EQ(findHat(*preview.car), nullptr);
}

TEST_F(Looks, AShiftedHueShowsOnScreen)
{
    writeAsset("textures/cars/jeep/rare/shifted/transform.json",
               R"({"transform": "shiftHue", "parameters": 180, "assetPath": "default/default"})");
    const CarSprite paint("jeep", "shifted", Rarity::Rare);
    Node* icon = paint.getNode();
    icon->setPosition(visibleSize().center());
    scenes().getRunningScene()->addChild(icon, 100);
    const Image screen = capture();
    // A point beside the icon's centre that falls on the door. Half a turn of hue swaps a colour
    // for its opposite, so red must now lead green clearly.
    const Color4 door = screen.at(screen.width / 2 - 20, screen.height / 2 + 14);
    EXPECT_GT(door.r, door.g + 60) << "teal turns red";
}

TEST_F(Looks, TheShadowLiesOnTheGroundAndFadesWithHeight)
{
    Preview preview("jeep");
    auto* shadow = make<CarShadow>(preview.car.get(), Vec2(4, 1));
    preview.car->getChassisNode()->setPosition(10, 5);
    // No time passes in this update, so the values below come from the chassis's position alone.
    // At height 5 the shadow of width 4 spans 6, from 7 to 13, centred under the car at 10.
    shadow->update(0);
    const std::span<PlainVertex> strip = shadow->getStrip().vertices<PlainVertex>();
    EXPECT_NEAR(shadow->getAlpha(), 0.5f, 1e-3);
    EXPECT_NEAR(strip.front().position.x, 7, 1e-2);
    EXPECT_NEAR(strip.back().position.x, 13, 1e-2);
    EXPECT_NEAR(strip.back().position.y, 0.1f, 1e-2);
}
