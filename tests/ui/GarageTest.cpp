/*
 * Plays the garage as a player would: buying, tuning and unlocking, customising, tapping the
 * preview, and choosing under a tournament's limits. Tests set up the live player, enter through
 * enterGarage(), and press nodes by path. They then compare the screen with the live player and,
 * where saving matters, with the career read back from disk. Rank unlocks run through the
 * TransitionManager's action queue, so what depends on them waits until that queue is empty.
 */
#include "content/Economy.h"
#include "content/vehicles/VehicleManager.h"
#include "core/Utils.h"
#include "core/scenes/TransitionManager.h"
#include "engine/Display.h"
#include "engine/render/Renderer.h"
#include "platform/HostEntries.h"
#include "progress/TournamentDefinition.h"
#include "tests/ui/MenuFixture.h"
#include "ui/menus/customize/CustomizationDelegate.h"
#include "ui/menus/garage/GarageScene.h"
#include "vehicles/customization/CustomizationManager.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

class Garage : public MenuFixture {
protected:
    // This is the live status, which a test can change before the garage opens; savedCareer()
    // shows what has reached the disk.
    static UpgradeStatus& engineStatus() { return *player().getUpgradeStatus("jeep", "jeep_engine"); }
    static bool queueIsEmpty() { return TransitionManager::getInstance()->isActionQueueEmpty(); }

    // maxlevel is the level bought and level the one in use, which tuning lowers. Setting both
    // starts the engine untuned. Levels count from 0, so 19 is the last of 20.
    static void setEngineLevel(int level)
    {
        engineStatus().set_level(level);
        engineStatus().set_maxlevel(level);
    }
};

TEST_F(Garage, ADoubleTapBuysOneLevelWhichRaisesTheRatingAndIsSaved)
{
    player().addCoins(1000);
    enterGarage();
    const int rating = std::stoi(textOf("vehicleCc"));
    press("upgradebutton[0]");
    const int price = std::stoi(textOf("popupcost"));
    // The point is taken before the first tap, because the second has to land on the same spot
    // even if the popup is already closing.
    const Vec2 button = screenRect(requireVisibleNode("buyUpgrade/button")).center();
    tap(button);
    tap(button);
    runFor(1);

    EXPECT_FALSE(shows("popup"));
    EXPECT_EQ(textOf("upgradelvltxt[0]"), "LEVEL 2/20");
    EXPECT_GT(std::stoi(textOf("vehicleCc")), rating);
    // Just one price may be missing from the saved coins, although the button was tapped twice.
    EXPECT_EQ(PlayerInfo::getCoins(*savedCareer()), 1000 - price);
    // Level 1 here is what the screen calls "LEVEL 2/20", as the stored level counts from 0.
    EXPECT_EQ(savedCareer()->vehiclestatus(0).upgrades(0).maxlevel(), 1);
}

TEST_F(Garage, AnIncreaseCountsIntoItsValueAndIsNotShownOnceSpent)
{
    player().addCoins(1000);
    enterGarage();
    press("upgradebutton[0]");
    const int value = std::stoi(textOf("upgradeStat1Value"));
    const int increase = std::stoi(textOf("upgradeStat1Increase"));
    ASSERT_GT(increase, 0);
    tap(screenRect(requireVisibleNode("buyUpgrade/button")).center());
    std::vector<std::string> increases;
    // Once the purchase is made, the popup closes by itself. Until then each frame is sampled,
    // since a wrong sum or a "+0" might show for a single frame. With a value of 10 and an
    // increase of 4, no frame may show more than 14.
    while (shows("popup")) {
        runFrames(1);
        if (const Node* shown = findVisibleNode("upgradeStat1Increase"))
            increases.push_back(shownText(*shown));
        if (shows("upgradeStat1Value")) {
            EXPECT_LE(std::stoi(textOf("upgradeStat1Value")), value + increase);
        }
    }
    EXPECT_THAT(increases, testing::Not(testing::Contains("+0")));
    ASSERT_FALSE(increases.empty());
    EXPECT_LT(std::stoi(increases.back()), increase) << "it counts down";

    press("upgradebutton[0]");
    // Opened again, the popup has taken the increase into the value and offers a new one for the
    // next level.
    EXPECT_EQ(std::stoi(textOf("upgradeStat1Value")), value + increase);
    EXPECT_GT(std::stoi(textOf("upgradeStat1Increase")), 0);
}

TEST_F(Garage, TheLastLevelIsForSaleNoMoreButCanBeTunedDownAndUp)
{
    player().addCoins(1'000'000);
    setEngineLevel(19);
    enterGarage();
    EXPECT_EQ(textOf("upgradebutton[0]/priceLabel"), "MAX");
    press("upgradebutton[0]");
    EXPECT_FALSE(shows("buyUpgrade/button") || shows("upIcon"));
    pressBack();

    press("tunebutton");
    press("tuneDown[0]");
    EXPECT_EQ(engineStatus().level(), 18);
    // While the engine is tuned down, the button that otherwise opens the popup puts one level
    // back, from 18 to 19, and costs nothing.
    press("upgradebutton[0]");
    EXPECT_EQ(engineStatus().level(), 19);
    EXPECT_FALSE(shows("popup"));
    EXPECT_EQ(player().getCoins(), 1'000'000);
}

TEST_F(Garage, AVideoGrantsOneLevelEvenWhenItsRewardComesTwiceAndTheSelectionIsGone)
{
    setEngineLevel(3);
    // A time of 0 has long passed, so the free upgrade is due and the slot shows the video offer.
    player().getGameStatus()->set_nextfreeupgradetimestamp(0);
    enterGarage();
    ASSERT_TRUE(shows("upgradebutton[0]/priceRootVideo"));
    press("upgradebutton[0]");
    press("freeUpgrade/button");
    // The reward must find its upgrade without the garage's selection, which is dropped here
    // before the reward is reported below.
    running<GarageScene>().unselect();
    runFor(4);
    host_entry::notifyVideoAdRewardReceived(1);
    runFor(1);

    // One level on top of 3 gives 4, both on disk and in the live player; a reward counted once
    // more would give 5.
    EXPECT_EQ(savedCareer()->vehiclestatus(0).upgrades(0).maxlevel(), 4);
    EXPECT_EQ(engineStatus().maxlevel(), 4);
    EXPECT_FALSE(shows("priceRootVideo") || shows("popup"));
}

TEST_F(Garage, ReachedRanksUnlockInTurnAndTheVehicleCanThenBeBoughtAndRaced)
{
    player().setWcRank(4);
    // The coins are exactly the price of the pickup, so a correct purchase leaves 0.
    player().addCoins(Economy::getInstance()->getVehicleUnlockPrice("pickup"));
    enterGarage();
    // Entering the garage does not unlock everything at once: the pickup has its turn in the
    // queue.
    EXPECT_FALSE(player().isUnlockedVehicle("pickup"));
    ASSERT_TRUE(runUntil(queueIsEmpty, 5));
    runFor(1);
    EXPECT_TRUE(player().isUnlockedVehicle("scooter"));
    // Rank 4 does not reach the tractor. The way forward stays hidden as long as the vehicle on
    // show has not been bought.
    EXPECT_FALSE(player().isUnlockedVehicle("tractor") || shows("forward"));

    press("purchaseRoot/purchaseButton");
    press("dialog/purchaseButton");
    // Entry 0 is the jeep, so the new vehicle is entry 1.
    EXPECT_EQ(savedCareer()->vehiclestatus(1).vehicleid(), "pickup");
    EXPECT_EQ(player().getCoins(), 0);
    const Vec2 start = screenRect(requireVisibleNode("forward")).center();
    tap(start);
    // The second tap must not start another race; the stack size below would show an additional
    // scene.
    tap(start);
    runUntilScene("game_scene");
    EXPECT_EQ(TransitionManager::getInstance()->getStackSize(), 3);
    EXPECT_EQ(player().currentRace->getVehicleDefinition()->id, "pickup");
}

TEST_F(Garage, LeavingDuringRankUnlocksFinishesThemAndFreesTheQueue)
{
    player().setWcRank(7);
    enterGarage();
    bool nextActionRan = false;
    // This action lines up behind the unlocks, so it has not run yet. It can run once the garage
    // has given up the queue, which leaving must bring about.
    TransitionManager::getInstance()->startAction([&] { nextActionRan = true; });
    EXPECT_FALSE(nextActionRan);
    pressBack();
    runUntilScene("main_menu");
    EXPECT_TRUE(player().isUnlockedVehicle("scooter") && player().isUnlockedVehicle("tractor"));
    EXPECT_TRUE(nextActionRan);
}

// Beside the middle, the sign would lie under the buttons at 16:9 and run off a 4:3 screen.
TEST_F(Garage, OnlyTheVehicleInTheMiddleSaysWhichLeagueUnlocksIt)
{
    enterGarage();
    // The sign is found even while it is fully transparent, so its opacity is what tells whether
    // the player sees it.
    const auto signOf = [](const char* vehicle) {
        return requireVisibleNode(std::string("vehicles/") + vehicle + "/rankLockSign").getOpacity();
    };
    EXPECT_EQ(signOf("scooter"), 0);
    play("drag vehicles -300 0 1");
    runFor(1);
    EXPECT_EQ(signOf("scooter"), 255);
    EXPECT_EQ(signOf("pickup"), 0);
}

TEST_F(Garage, ATappedPreviewJumps)
{
    enterGarage();
    runFor(1);
    const Node& chassis = requireVisibleNode("vehicles/jeep/chassis");
    const float resting = chassis.getPositionY();
    // The point is given in the chassis's own coordinates and converted, so that the tap hits the
    // body wherever the car has come to rest.
    tap(chassis.convertToWorldSpace({1, 0.15f}));
    runFrames(6);
    EXPECT_GT(chassis.getPositionY(), resting + 0.05f);
}

// A car that has come to rest is not drawn again until it moves; when tapped it jumps, is drawn, and settles again.
TEST_F(Garage, AVehicleAtRestLeavesTheScreenStillUntilItIsTapped)
{
    enterGarage();
    const Node& chassis = requireVisibleNode("vehicles/jeep/chassis");
    // The second round shows that the car settles again after the jump of the first, and that it
    // can be woken again.
    for (int tapped = 0; tapped < 2; ++tapped) {
        SCOPED_TRACE(tapped);
        runFor(4);
        // Drawing once here leaves nothing pending, so a frame drawn in the loop below could come
        // only from something that still changes.
        capture();
        const float resting = chassis.getPositionY();
        for (int frame = 0; frame < 30; ++frame)
            ASSERT_FALSE(frameLoop().runFrame(kFrameSeconds)) << frame;
        EXPECT_EQ(chassis.getPositionY(), resting);
        tap(chassis.convertToWorldSpace({1, 0.15f}));
        // runFrame() tells whether the frame was drawn. Both frames after the tap have to be, and
        // the second runs only if the first was.
        EXPECT_TRUE(frameLoop().runFrame(kFrameSeconds) && frameLoop().runFrame(kFrameSeconds));
        EXPECT_GT(chassis.getPositionY(), resting);
    }
}

TEST_F(Garage, CustomisingIsKeptByDoneAndUndoneByBack)
{
    // One unlocked paint that the player has not looked at yet makes the count on the button 1.
    CustomizationManager::getInstance()->findPaint("jeep", "cactus")->unlock();
    enterGarage();
    EXPECT_EQ(textOf("switchbutton/count"), "1");
    EXPECT_TRUE(screenRect(requireVisibleNode("switchbutton"))
                    .contains(screenRect(requireVisibleNode("switchbutton/count")).center()));
    // The order matters: the first visit ends with Back and the second with Done. The mark for new
    // items shows on the first visit alone, hence !keep.
    for (const bool keep : {false, true}) {
        press("switchbutton");
        runUntilScene("customize_scene");
        EXPECT_EQ(shows("newIndicator"), !keep);
        press("vehiclePage/button[0]");
        // The choice is in the player's data as soon as it is tapped, so Back has to take it out
        // again.
        EXPECT_EQ(player().getCarCustomization("jeep")["chassis"], "cactus");
        keep ? press("backward") : pressBack();
        runUntilScene("garage");
        EXPECT_EQ(player().getCarCustomization("jeep").contains("chassis"), keep);
        EXPECT_FALSE(shows("switchbutton/count"));
    }
}

TEST_F(Garage, ShirtsAndTrousersLieInTheMiddleOfTheirCells)
{
    const CustomizationManager& catalogue = *CustomizationManager::getInstance();
    // Bodies and legs are of different types; the casts give both the common base pointer that the
    // list needs.
    for (const Customization* item : {static_cast<const Customization*>(&catalogue.getBodies().begin()->second),
                                      static_cast<const Customization*>(&catalogue.getLegs().begin()->second)}) {
        SCOPED_TRACE(item->id);
        auto* cell = CustomizationDelegate::create(item);
        cell->setPosition(visibleSize().center());
        scenes().getRunningScene()->addChild(cell);
        const Node& button = *cell->findDescendant("button");
        // The picture is taken to be the button's last child, so a child added after it would be
        // measured instead.
        const Node& picture = *button.getChildren().back();
        const Vec2 offset = picture.getWorldBoundingBox().center() - button.getWorldBoundingBox().center();
        EXPECT_LT(glm::length(offset), 1.0f);
        cell->removeFromParent();
    }
}

TEST_F(Garage, MenuFramesTakeFewDrawCalls)
{
    for (const char* screen : {"distance", "shop", "garage", "upgrade", "customize_driver"}) {
        play(std::string("open ") + screen);
        // The count belongs to the frame drawn last, so the screen is drawn before it is read.
        capture();
        EXPECT_LE(renderer().getDrawCallCount(), 60) << screen;
    }
}

TEST_F(Garage, ATournamentLimitsTheChoiceOfVehicleAndItsUpgrades)
{
    player().vehiclePurchased("tractor");
    setEngineLevel(10);
    enterGarage();
    GarageScene& garage = running<GarageScene>();
    // Stepping back from vehicle 0 wraps round to the last one, number 8.
    garage.NextVehicle(-1);
    EXPECT_EQ(player().selectedCar, 8);

    const auto rules = nlohmann::json::parse(Utils::getFileContents("json/tournaments.json"))["tournaments"][0];
    // The first shipped tournament provides a complete definition, of which just the allowed
    // vehicles are replaced.
    garage.tournament = std::make_shared<TournamentDefinition>(rules);
    garage.tournament->allowedVehicles = {VehicleLimit(R"({"vehicleId": "scooter"})"_json),
                                          VehicleLimit(R"({"vehicleId": "tractor"})"_json)};
    garage.SelectFirstAllowedVehicle(0);
    // The scooter comes first in the list, but the player does not have it, so the choice falls on
    // the tractor.
    EXPECT_EQ(player().getSelectedVehicle()->id, "tractor");

    // Level 0 of all four upgrades takes 5 rating points, and each further engine level 2.
    garage.tournament->allowedVehicles = {VehicleLimit(R"({"vehicleId": "jeep", "maxLevel": 12})"_json)};
    garage.limitedUpgrades(VehicleManager::getInstance()->getDefinition("jeep"));
    // Three levels take 5 + 3 * 2 = 11 of the 12 points, and a fourth would need 13. The limit,
    // not the player's own level 10, decides here.
    EXPECT_EQ(garage.getUpgradePlan().at("jeep_engine").level, 3);
}

} // namespace
