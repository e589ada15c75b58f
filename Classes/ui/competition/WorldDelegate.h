#pragma once

#include "core/KREvent.h"
#include "engine/ui/Widget.h"

class LevelDefinition;
struct WorldDefinition;

// One world on the distance page, with the player's record there.
class WorldDelegate : public engine::Widget {
public:
    static WorldDelegate* create(const WorldDefinition* world) { return engine::makeAndInit<WorldDelegate>(world); }
    bool init(const WorldDefinition* definition);

    // A selected row pulses.
    void setSelected(bool selected);
    LevelDefinition* getLevelDefinition() const;
    // The record is short of the distance that opens the world's races.
    bool isRaceLocked() const;
    void refreshRaceButton(bool touchable);
    // Shows the world as owned or not, and its record.
    void refresh();
    void startLevel();

    void onEnter() override;

    KREvent<WorldDelegate*> rowEvent;

private:
    bool initStudio(const std::string& file);
    float getRecordDistance() const;

    Node* root = nullptr;
    const WorldDefinition* world = nullptr;
    bool started = false;
};
