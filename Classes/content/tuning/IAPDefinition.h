#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// A shop item that is bought in the platform's store.
struct IAPDefinition {
    IAPDefinition() = default;
    explicit IAPDefinition(const nlohmann::json& json);

    std::string id;
    std::string playId; // the product id that the purchase bridge registers
    std::string iTunesId;
    std::string windowsStoreId;
    std::string name;
    std::string icon;
    int coinAmount = 0;
    int gemAmount = 0;
};
