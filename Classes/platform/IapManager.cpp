/*
 * Carries a purchase from request to payment. requestIap stores the pack's id and callback and
 * counts an open request; onIapPurchased later finds the pack, drops repeated reports, grants the
 * contents and then flushes the data. A cancellation or error closes the open request instead.
 * Price updates run independently and fill storeInfos, from which the price texts, discounts and
 * logged revenue are taken.
 */
#include "platform/IapManager.h"

#include "content/Economy.h"
#include "core/DataManager.h"
#include "engine/io/Log.h"
#include "platform/Lumentrack.h"
#include "platform/PlatformTools.h"

#include <cmath>

using namespace engine;

namespace {

constexpr double kMicrosPerUnit = 1e6;

const IAPDefinition* findDefinition(const std::string& productId)
{
    return Economy::getInstance()->iapItems.find(
        [&](const IAPDefinition* item) { return IapManager::matchesId(*item, productId); });
}

} // namespace

IapManager* IapManager::getInstance()
{
    static IapManager instance;
    return &instance;
}

void IapManager::setupIaps(const std::vector<IAPDefinition*>& definitions)
{
    ::setupIaps(definitions);
}

void IapManager::requestIap(const IAPDefinition& definition, std::function<void(int)> callback)
{
    // Only the latest request keeps its id and callback, while openRequests counts per pack. If
    // pack A is requested and then B, a late payment for A still counts as requested but is
    // granted through career.grant.
    pendingId = definition.id;
    ++openRequests[pendingId];
    onPurchased = std::move(callback);
    log("requestIap id=%s, platform-id=%s", definition.id.c_str(), definition.playId.c_str());
    ::requestIap(definition.playId);
}

bool IapManager::matchesId(const IAPDefinition& definition, const std::string& productId)
{
    // A pack need not have an id in every store.
    if (productId.empty())
        return false;
    return productId == definition.id || productId == definition.iTunesId || productId == definition.windowsStoreId ||
           productId == definition.playId;
}

// For example, 5000 coins at 2000000 micros cost 2 units and give 2500. An unknown product or a
// price of zero gives 0.
float IapManager::getCoinsPerUnit(const std::string& productId, std::int64_t priceMicros)
{
    const IAPDefinition* definition = findDefinition(productId);
    return definition && priceMicros > 0 ? static_cast<float>(definition->coinAmount / (priceMicros / kMicrosPerUnit))
                                         : 0;
}

const IapStoreInfo* IapManager::getStoreInfo(const std::string& productId) const
{
    const auto info = std::ranges::find(storeInfos, productId, &IapStoreInfo::productId);
    return info == storeInfos.end() ? nullptr : &*info;
}

// Matches any of the pack's store ids, whereas getStoreInfo wants the exact id that the store
// reported.
const IapStoreInfo* IapManager::findStoreInfo(const IAPDefinition& definition) const
{
    const auto info =
        std::ranges::find_if(storeInfos, [&](const IapStoreInfo& i) { return matchesId(definition, i.productId); });
    return info == storeInfos.end() ? nullptr : &*info;
}

std::string IapManager::getIapPrice(const IAPDefinition& definition) const
{
    const IapStoreInfo* info = findStoreInfo(definition);
    return info ? info->priceText : "-.--";
}

float IapManager::getIapDiscountPercent(const IAPDefinition& definition) const
{
    const IapStoreInfo* info = findStoreInfo(definition);
    // Finding an entry also proves that storeInfos is not empty, which std::ranges::min requires.
    if (!info)
        return 0;
    // The pack with the fewest coins per unit is the baseline. With a lowest rate of 1000.9, cut
    // to 1000, a pack at 1250 gives 100 - 100 / 1.25 = 20 percent. A baseline of 0 gives no
    // discount and avoids the division.
    const float lowest = std::trunc(std::ranges::min(storeInfos, {}, &IapStoreInfo::coinsPerUnit).coinsPerUnit);
    return lowest > 0 ? 100 - 100 / (info->coinsPerUnit / lowest) : 0;
}

void IapManager::onIapPriceUpdate(const std::string& productId, std::int64_t priceMicros, const std::string& priceText,
                                  const std::string& currency)
{
    const auto known = std::ranges::find(storeInfos, productId, &IapStoreInfo::productId);
    // A known product is overwritten in place, so each product id has one entry.
    IapStoreInfo& info = known == storeInfos.end() ? storeInfos.emplace_back() : *known;
    info = {productId, priceMicros, priceText, getCoinsPerUnit(productId, priceMicros), currency};
    if (const auto callback = onPricesUpdated)
        callback();
}

void IapManager::onIapPurchased(const std::string& productId)
{
    const IAPDefinition* definition = findDefinition(productId);
    if (!definition) {
        log("ERROR: IAP definition not found: %s", productId.c_str());
        onIapError();
        return;
    }
    // Checked by the pack's own id, so reports under different store ids share one count. It must
    // come before the grant, since it also uses up the open request.
    if (isRepeatedReport(definition->id)) {
        log("Ignoring a repeated report of the purchase %s", productId.c_str());
        return;
    }
    grant(*definition);
    Lumentrack::getInstance()->logEvent("iap_purchased")->set("id", definition->id);
    if (career.setAdFree)
        career.setAdFree();
    // After the grant and the ad-free switch, so that the flush comes when both have been made.
    DataManager::getInstance()->flush();
    if (const IapStoreInfo* info = getStoreInfo(productId))
        Lumentrack::getInstance()->logRevenue(info->priceMicros / kMicrosPerUnit, info->currency);
}

// The store names no transaction. Each request may be paid once, and so may one that an earlier run left open.
bool IapManager::isRepeatedReport(const std::string& id)
{
    // Inserted even when a request is open. After one request, the first report is paid and lowers
    // the count to 0; a second finds the id present and no open request, and is ignored.
    const bool firstOfThisRun = granted.insert(id).second;
    if (openRequests[id] == 0)
        return !firstOfThisRun;
    --openRequests[id];
    return false;
}

void IapManager::grant(const IAPDefinition& definition)
{
    // The callback gets a bare amount, so it must know itself whether the pack holds coins or
    // gems. It is copied first, as it may request another purchase and so replace onPurchased.
    if (const auto callback = onPurchased; callback && definition.id == pendingId) {
        callback(definition.coinAmount >= 1 ? definition.coinAmount : definition.gemAmount);
        return;
    }
    log("Giving IAP reward without callback");
    const bool gems = definition.gemAmount >= 1;
    // Gems come first: a pack of 50 gems calls grant(50, 0), one of 5000 coins grant(0, 5000).
    if (career.grant)
        career.grant(gems ? definition.gemAmount : 0, gems ? 0 : definition.coinAmount);
}

void IapManager::onIapCancelled()
{
    endRequest("iap_cancelled");
}

void IapManager::onIapError()
{
    endRequest("iap_error");
}

void IapManager::endRequest(const char* eventName)
{
    // Stays at 0 when nothing is open, as after an error for an unknown product. At -1,
    // isRepeatedReport would take the pack for one with an open request.
    openRequests[pendingId] = std::max(openRequests[pendingId] - 1, 0);
    Lumentrack::getInstance()->logEvent(eventName)->set("id", pendingId);
}
