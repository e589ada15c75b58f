/*
 * Tries the desktop host's own videos, store, sharing, private slots and email login in an open
 * window, and checks what they pay, save or show. Requests go through the same managers the game
 * uses, and popups are answered with real taps on their nodes. Two tests create a second
 * DesktopHost: one to play without a store or ads, the other to read a slot as a later run would.
 */
#include "content/Economy.h"
#include "core/screens/Screen.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Files.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Label.h"
#include "engine/scene/SceneStack.h"
#include "online/KRAccountManager.h"
#include "platform/AdManager.h"
#include "platform/IapManager.h"
#include "platform/PlatformTools.h"
#include "tests/support/CareerTest.h"

using namespace engine;

namespace {

class Desktop : public CareerTest {
protected:
    Desktop() { openWindow(); }

    // Taps the middle of the node: for a size of 200 by 80 that is the point 100, 40 in its own
    // space, turned into world space. The first wait lets a popup requested just before appear,
    // and the second lets the tap take effect. The node must exist, as the result is used
    // directly.
    void tapNode(const std::string& name)
    {
        runFor(0.5f);
        const Node* node = findNode(scenes().getRunningScene(), name);
        tap(node->convertToWorldSpace(node->getContentSize().toVec() / 2.0f));
        runFor(0.5f);
    }

    std::optional<std::string> readPrivateSlot(int slot)
    {
        // The callback writes into this local while frames run. No value means that nothing
        // answered, which differs from a slot that answered as empty.
        std::optional<std::string> answer;
        KRAccountManager::getInstance()->fetchPrivateData(
            slot, [&](int, const std::string&, const std::string& value) { answer = value; });
        runFrames();
        return answer;
    }
};

} // namespace

TEST_F(Desktop, AVideoPaysOnlyWhenItIsWatchedToTheEnd)
{
    int rewards = 0;
    const auto play = [&] {
        AdManager::getInstance()->playVideoAd([&](int) { ++rewards; }, {}, VideoGroup::BonusReward);
    };
    showScene();
    play();
    runFor(1);
    // Changing the scene after one second cuts the video short. The ten seconds that follow would
    // have been enough, as the second round shows.
    showScene();
    runFor(10);
    EXPECT_EQ(rewards, 0);

    play();
    runFor(10);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(tracked("video_ad_completed").at(0).at("placement"), "bonus_reward");
}

TEST_F(Desktop, TheStorePricesEveryPackAndSellsOnConfirmation)
{
    IapManager& store = *IapManager::getInstance();
    const auto& packs = Economy::getInstance()->iapItems;
    showScene();
    // The prices arrive with a frame, and until then a pack's price reads "-.--".
    store.setupIaps(packs.pointers());
    runFrames();
    for (const IAPDefinition* pack : packs)
        EXPECT_NE(store.getIapPrice(*pack), "-.--");

    const int gems = player().getDiamonds();
    store.requestIap(*packs.front(), {});
    tapNode("confirm");
    // Read from the saved career, so the gems must have reached the save and not just the running
    // game.
    EXPECT_EQ(PlayerInfo::getDiamonds(savedCareer()), gems + packs.front()->gemAmount);
}

// The host of the desktop game, which has neither a store nor adverts.
TEST_F(Desktop, WithoutAStoreOrAdsNothingIsPricedShownOrGranted)
{
    // The calls made from here on are recorded by this host, not by the fixture's.
    const DesktopHost plain({.reachesDesktop = false, .recordsCalls = true});
    // Hides the fixture's tracked() in this test and counts in the calls of plain, whose first
    // argument is the event's name.
    const auto tracked = [&](const std::string& name) {
        return std::ranges::count_if(plain.getCalls("trackEvent"),
                                     [&](const HostCall& call) { return call.argument<std::string>(0) == name; });
    };
    IapManager& store = *IapManager::getInstance();
    AdManager& ads = *AdManager::getInstance();
    const auto& packs = Economy::getInstance()->iapItems;
    showScene();
    store.setupIaps(packs.pointers());
    ads.loadInterstitial();
    runFrames(2);
    for (const IAPDefinition* pack : packs) {
        EXPECT_EQ(store.getIapPrice(*pack), "-.--");
        EXPECT_EQ(store.getIapDiscountPercent(*pack), 0);
    }
    for (const VideoGroup group : {VideoGroup::SkipCupTimer, VideoGroup::FreeUpgrade, VideoGroup::BonusReward})
        EXPECT_FALSE(ads.hasVideoAdsAvailable(group));
    // Even a whole day brings no interstitial, so this is not a matter of waiting.
    passTime(24 * 3600);
    EXPECT_FALSE(ads.hasInterstitialAvailable());

    int rewards = 0;
    int failures = 0;
    ads.playVideoAd([&](int) { ++rewards; }, [&] { ++failures; }, VideoGroup::BonusReward);
    runFor(5);
    EXPECT_EQ(rewards, 0);
    // The caller still gets its answer, as one failure.
    EXPECT_EQ(failures, 1);

    const int gems = player().getDiamonds();
    const int coins = player().getCoins();
    int granted = 0;
    store.requestIap(*packs.front(), [&](int) { ++granted; });
    runFor(0.5f);
    Node* popup = scenes().getRunningScene()->findDescendant("hostPopup");
    // An ASSERT, because the title is looked up inside the popup.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(findNode<Label>(popup, "title")->getText(), "NO STORE");
    // Opening the popup is not yet an error. It is tracked once "confirm" is tapped, so the count
    // goes from 0 to 1.
    EXPECT_EQ(tracked("iap_error"), 0);
    tapNode("confirm");
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(tracked("iap_error"), 1);
    EXPECT_EQ(tracked("iap_purchased"), 0);
    // Both the saved and the running career are compared, so a grant would show in either.
    EXPECT_EQ(PlayerInfo::getDiamonds(savedCareer()), gems);
    EXPECT_EQ(player().getDiamonds(), gems);
    EXPECT_EQ(player().getCoins(), coins);
}

TEST_F(Desktop, SharedTextSaysOnScreenThatItWentToTheClipboard)
{
    spriteFrames().addSheet("game.plist");
    Scene* scene = showScene();
    shareText("Dunewild 2", "Beat my run");
    runFor(0.5f);
    EXPECT_EQ(findNode<Label>(scene, "title")->getText(), "COPIED TO THE CLIPBOARD");
    EXPECT_EQ(host.getCalls("shareText").size(), 1u);
    EXPECT_TRUE(PlatformTools::lacksMoreFromKorvane());
}

TEST_F(Desktop, SlotsCountFromTheCommitAndADamagedFileReadsAsEmpty)
{
    // An update alone cannot be read back; the slot still answers as empty until commitData().
    updatePrivateData(1, "career");
    EXPECT_EQ(readPrivateSlot(1), "");
    commitData();
    // A new host has seen none of the calls above, so the value has to come from what the commit
    // stored.
    const DesktopHost nextRun({.reachesDesktop = false});
    EXPECT_EQ(readPrivateSlot(1), "career");

    // Broken JSON must read like an empty slot instead of stopping the game.
    writeFileAtomically(files().getWritablePath() + "account_slots.json", "[1, {");
    EXPECT_EQ(readPrivateSlot(1), "");
}

TEST_F(Desktop, AnEmailLoginNeedsItsCode)
{
    connectWithEmail("ada@example.org");
    EXPECT_FALSE(isConnected());
    validateDeviceWithCode("1234");
    EXPECT_TRUE(isEmailConnected());
    disconnectEmail();
    // The code that worked before must not connect again, since no email login is waiting for it
    // any more.
    validateDeviceWithCode("1234");
    EXPECT_FALSE(isConnected());
}
