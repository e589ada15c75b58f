#pragma once

#include "core/KREvent.h"
#include "engine/ui/Widget.h"

class LevelDefinition;
class MainMenuSelectLevel;
class WorldDelegate;
struct WorldDefinition;

// The main menu's page of worlds, from which distance runs start and where worlds are bought.
class DistanceTab : public engine::Widget {
public:
    static DistanceTab* create(MainMenuSelectLevel* host) { return engine::makeAndInit<DistanceTab>(host); }
    bool init(MainMenuSelectLevel* menu);

    void populateItemList();
    // Draws the eye to the world of that distance level. Null only ends the highlight.
    void highlightItem(const LevelDefinition* level);
    void setSelected(bool) {}

    void onExit() override;

    KREvent<int> pageRequested;

private:
    bool initStudio(const std::string& file);
    void offerWorld(WorldDelegate* row, const WorldDefinition* world, int price);
    static void grantWorld(WorldDelegate* row, const WorldDefinition* world, int price);

    Node* root = nullptr;
    std::vector<WorldDelegate*> rows;
    MainMenuSelectLevel* host = nullptr;
    WorldDelegate* highlighted = nullptr;
};
