// A JSON override of the game data or the economy, as the server's game parameters bring it and as the cache keeps it
// for the next start. The first byte chooses which: 'e' the economy, anything else the game data. Each input starts
// from the shipped files again.

#include "GameApplication.h"
#include "content/Economy.h"
#include "content/GameData.h"
#include "core/Utils.h"
#include "core/json/JsonCache.h"
#include "tests/fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameSession& game = fuzzGame();
    static const std::string shippedGameData = Utils::getFileContents("json/gamedata.json");
    static const std::string shippedEconomy = Utils::getFileContents("json/economy.json");
    if (size == 0)
        return 0;
    const std::string name = data[0] == 'e' ? "economy" : "gamedata";
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    GameApplication::getInstance()->updateJson(name, text);
    game.runFrames(2);
    // As the next start finds it.
    const std::string cached = JsonCache::getJson("json/" + name + ".json");
    if (!cached.empty() && cached != text)
        fuzzFailure("the cache gave back another text");
    GameData::getInstance()->init(JsonCache::getJson("json/gamedata.json"), true);
    Economy::getInstance()->init(JsonCache::getJson("json/economy.json"), true);
    game.runFrames(2);

    JsonCache::clearCache();
    GameData::getInstance()->init(shippedGameData, false);
    Economy::getInstance()->init(shippedEconomy, false);
    return 0;
}
