/*
 * Checks prices, discounts and grants of packs by handing the store's reports straight to
 * IapManager. request() starts a purchase that nothing answers, and the test then reports it as
 * bought, cancelled or unknown. What the callbacks were paid collects in paid, while the saved
 * career and the host's recorded calls show the rest.
 */
#include "content/Economy.h"
#include "platform/IapManager.h"
#include "tests/support/CareerTest.h"

using namespace testing;

namespace {

class Purchases : public CareerTest {
protected:
    Purchases()
    {
        // Leaves the packs below as the only ones, so no other pack can set the poorest rate.
        Economy::getInstance()->iapItems.clear();
        gems = addPack(R"({"id": "gems", "playId": "play.gems", "gemAmount": 80})");
        coins = addPack(R"({"id": "coins", "playId": "play.coins", "coinAmount": 21})");
        moreCoins =
            addPack(R"({"id": "more", "playId": "play.more", "windowsStoreId": "win.more", "coinAmount": 100000})");
    }

    static const IAPDefinition* addPack(const char* fields)
    {
        return Economy::getInstance()->iapItems.emplace(
            patched({{"name", ""}, {"icon", ""}, {"iTunesId", ""}, {"windowsStoreId", ""}}, fields));
    }

    // Without a host the test gives the store's answers.
    void request(const IAPDefinition* pack)
    {
        // The host is away only for the request, so that it does not answer, and is back in time
        // to record the calls that the reports lead to.
        setHost(nullptr);
        store.requestIap(*pack, [this](int amount) { paid.push_back(amount); });
        setHost(&host);
    }

    IapManager& store = *IapManager::getInstance();
    const IAPDefinition* gems;
    const IAPDefinition* coins;
    const IAPDefinition* moreCoins;
    std::vector<int> paid;
};

} // namespace

TEST_F(Purchases, DiscountsStandOnThePoorestRateAndOnPricesOfAnySize)
{
    EXPECT_EQ(store.getIapPrice(*coins), "-.--");
    store.onIapPriceUpdate("play.coins", 9'000'000, "9", "KRW");
    store.onIapPriceUpdate("play.coins", 2'000'000, "2", "KRW");      // 10.5 a unit, cut to 10
    // Five billion does not fit in 32 bits.
    store.onIapPriceUpdate("win.more", 5'000'000'000, "5000", "KRW"); // 20 a unit
    EXPECT_EQ(store.getIapPrice(*coins), "2");
    // At the poorest rate of 10 a unit, 21 coins would cost 2.1, and 2 is 4.76 percent less.
    // 100,000 coins would cost 10,000, so 5,000 is half.
    EXPECT_NEAR(store.getIapDiscountPercent(*coins), 4.76f, 0.01f);
    EXPECT_FLOAT_EQ(store.getIapDiscountPercent(*moreCoins), 50);

    store.onIapPurchased("win.more");
    EXPECT_EQ(host.getCalls("trackRevenue").at(0).argument<double>(0), 5000);

    // A price of 0 gives no rate to compare with, so the other pack's discount falls to 0 as well.
    store.onIapPriceUpdate("play.coins", 0, "free", "KRW");
    EXPECT_EQ(store.getIapDiscountPercent(*moreCoins), 0);
}

TEST_F(Purchases, EachRequestIsPaidOnceAndEndsTheAds)
{
    request(gems);
    store.onIapCancelled();
    request(gems);
    store.onIapPurchased("play.gems");
    // The cancelled request and this repeated report must add nothing, so paid holds a single 80.
    store.onIapPurchased("play.gems");
    EXPECT_THAT(paid, ElementsAre(80));
    request(gems);
    store.onIapPurchased("play.gems");
    EXPECT_THAT(paid, ElementsAre(80, 80));
    // adFree is read after a restart, so it must have been saved.
    restart();
    EXPECT_TRUE(player().adFree);
}

TEST_F(Purchases, ALatePurchaseOfAnotherPackIsGrantedAndSavedInItsOwnCurrency)
{
    request(coins);
    request(gems);
    store.onIapPurchased("play.coins");
    // The last request was for gems, so no callback is paid, yet the 21 coins are in the saved
    // career.
    EXPECT_THAT(paid, IsEmpty());
    EXPECT_EQ(PlayerInfo::getCoins(savedCareer()), 21);
}

TEST_F(Purchases, AnUnknownOrEmptyProductIsAnErrorOfTheLastRequest)
{
    request(gems);
    store.onIapPurchased("other");
    store.onIapPurchased("");
    // Neither product leads to a pack, so both errors carry the id of the pack requested last.
    EXPECT_THAT(tracked("iap_error"), AllOf(SizeIs(2), Each(Contains(Pair("id", "gems")))));
    EXPECT_THAT(paid, IsEmpty());
    EXPECT_FALSE(player().adFree);
}
