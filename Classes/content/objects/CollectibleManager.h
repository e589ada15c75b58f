#pragma once

#include "content/RecordList.h"
#include "content/objects/CollectibleDefinition.h"
#include "content/objects/HighscoreDefinition.h"

#include <map>
#include <string>
#include <vector>

class Collectible;
class RaceLayer;
struct b2Vec2;

// The pickups of json/collectibles.json, and the sign of json/highscore_sign.json.
class CollectibleManager {
public:
    static CollectibleManager* getInstance();

    // The pickup of the definition's type. The caller adds it to the layer, or the engine releases it. It is defined
    // in world/collectibles/, with the pickups.
    static Collectible* create(const CollectibleDefinition* definition, RaceLayer& layer, b2Vec2 position);

    // In file order.
    const RecordList<CollectibleDefinition>& getDefinitions() const { return definitions; }
    // Null for an unknown id.
    const CollectibleDefinition* getDefinition(const std::string& id) const;
    // The largest amount first.
    const std::vector<const CollectibleDefinition*>& getCoinDefinitions() const { return coins; }
    const HighscoreDefinition* getHighscoreDefinition() const { return &highscore; }

private:
    CollectibleManager();

    void loadCollectibles();

    RecordList<CollectibleDefinition> definitions;
    std::map<std::string, const CollectibleDefinition*> definitionsById;
    std::vector<const CollectibleDefinition*> coins;
    HighscoreDefinition highscore;
};
