#pragma once

#include "engine/protobuf/Unlock.pb.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>

namespace engine {
class Node;
}

enum class Rarity { Default, Common, Rare, Epic };
Rarity getRarity(const std::string& text);
const std::string& enumToString(Rarity value);
// The folder of that rarity's items, ending in "/".
std::string getRarityPath(Rarity value);

const std::string& enumToString(Unlock_Type value);

// Image files, by the name of the sprite that shows them.
using SpriteMap = std::map<std::string, std::string>;

// Something to dress the driver or a vehicle with. Whether it is owned is the career's to know.
class Customization {
public:
    virtual ~Customization() = default;

    // A new picture of the item.
    virtual engine::Node* getNode() const = 0;
    // Not yet localised.
    virtual std::string getUnlockString() const = 0;
    virtual void equip() const = 0;
    virtual Unlock_Type getType() const = 0;

    void unlock() const;
    // Items of the default rarity always are.
    bool isUnlocked() const;
    // 0 seen, 1 new, 2 locked.
    int getUnlockState() const;
    int price() const;

    std::string id;
    Rarity rarity = Rarity::Default;
    std::string name;

protected:
    Customization(const std::string& itemId, Rarity itemRarity) : id(itemId), rarity(itemRarity), name(itemId) {}
    explicit Customization(const nlohmann::json& json);
};
