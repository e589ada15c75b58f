#include "content/Economy.h"
#include "core/screens/Screen.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Files.h"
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

    void tapNode(const std::string& name)
    {
        runFor(0.5f);
        const Node* node = findNode(scenes().getRunningScene(), name);
        tap(node->convertToWorldSpace(node->getContentSize().toVec() / 2.0f));
        runFor(0.5f);
    }

    std::optional<std::string> readPrivateSlot(int slot)
    {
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
    store.setupIaps(packs.pointers());
    runFrames();
    for (const IAPDefinition* pack : packs)
        EXPECT_NE(store.getIapPrice(*pack), "-.--");

    const int gems = player().getDiamonds();
    store.requestIap(*packs.front(), {});
    tapNode("confirm");
    EXPECT_EQ(PlayerInfo::getDiamonds(savedCareer()), gems + packs.front()->gemAmount);
}

TEST_F(Desktop, SlotsCountFromTheCommitAndADamagedFileReadsAsEmpty)
{
    updatePrivateData(1, "career");
    EXPECT_EQ(readPrivateSlot(1), "");
    commitData();
    const DesktopHost nextRun({.reachesDesktop = false});
    EXPECT_EQ(readPrivateSlot(1), "career");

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
    validateDeviceWithCode("1234");
    EXPECT_FALSE(isConnected());
}
