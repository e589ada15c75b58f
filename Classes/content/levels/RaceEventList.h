#pragma once

#include "content/RecordList.h"
#include "content/levels/RaceEventDefinition.h"

#include <set>
#include <string>

// The cups that "json/events.json" lists, read on first use, and the files of the levels that they race, which the
// levels load after the worlds' own. The career's RaceEventManager keeps what becomes of them.
class RaceEventList {
public:
    // It must not touch the levels while it is built: they load its files.
    static RaceEventList* getInstance();

    void cleanup() { definitions.clear(); }
    void reload();
    void init(const std::string& text);

    RecordList<RaceEventDefinition> definitions;
    // Every level file of every cup, and the tutorial's.
    std::set<std::string> levelFiles;

private:
    RaceEventList() { reload(); }
};
