/*
 * Reads the cups from json and gathers their level files in a set, so a file raced in two cups is
 * loaded once for them.
 */
#include "content/levels/RaceEventList.h"

#include "content/RecordListJson.h"
#include "core/json/JsonParser.h"

RaceEventList* RaceEventList::getInstance()
{
    static RaceEventList instance;
    return &instance;
}

void RaceEventList::reload()
{
    cleanup();
    init(getJsonString("json/events.json", false));
}

void RaceEventList::init(const std::string& text)
{
    const nlohmann::json document = parseJsonString(text);
    JsonParser("RaceEventManager", document).get("raceEvents", definitions);
    for (const RaceEventDefinition* cup : definitions)
        levelFiles.insert(cup->levels.begin(), cup->levels.end());
    // Added by hand so that the tutorial is loaded even if no cup races it.
    levelFiles.insert("tutorial.json");
}
