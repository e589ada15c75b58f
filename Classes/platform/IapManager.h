#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

struct IAPDefinition;

struct IapStoreInfo {
    std::string productId;
    std::int64_t priceMicros = 0; // millionths of the currency's unit
    std::string priceText;
    float coinsPerUnit = 0;
    std::string currency;
};

// Purchases of the economy's packs. The store itself is the host's.
class IapManager {
public:
    static IapManager* getInstance();

    // The career that purchases reach, which fills this in while it exists (PlayerInfo): any purchase makes the game
    // ad-free, and a pack that no callback waits for is granted to it, as gems or else as coins, and saved.
    struct Career {
        std::function<void()> setAdFree;
        std::function<void(int gems, int coins)> grant;
    };
    static inline Career career;

    // Whoever sets one of these empties it before going away.
    std::function<void(int amount)> onPurchased;
    std::function<void()> onPricesUpdated;

    void setupIaps(const std::vector<IAPDefinition*>& definitions);
    // The callback grants the amount. Without one, or for another pack, the manager does.
    void requestIap(const IAPDefinition& definition, std::function<void(int amount)> callback);

    static bool matchesId(const IAPDefinition& definition, const std::string& productId);
    static float getCoinsPerUnit(const std::string& productId, std::int64_t priceMicros);
    const IapStoreInfo* getStoreInfo(const std::string& productId) const;
    // "-.--" until the store has named a price.
    std::string getIapPrice(const IAPDefinition& definition) const;
    // Against the pack with the poorest rate.
    float getIapDiscountPercent(const IAPDefinition& definition) const;

    // The host's answers.
    void onIapPriceUpdate(const std::string& productId, std::int64_t priceMicros, const std::string& priceText,
                          const std::string& currency);
    void onIapPurchased(const std::string& productId);
    void onIapCancelled();
    void onIapError();

private:
    const IapStoreInfo* findStoreInfo(const IAPDefinition& definition) const;
    bool isRepeatedReport(const std::string& id);
    void endRequest(const char* eventName);
    void grant(const IAPDefinition& definition);

    std::vector<IapStoreInfo> storeInfos;
    std::string pendingId;
    // By the id of the pack.
    std::map<std::string, int> openRequests;
    std::set<std::string> granted;
};
