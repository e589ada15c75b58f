#pragma once

#include "core/KREvent.h"
#include "engine/ui/Widget.h"

class LevelDefinition;

// A grid tile for one level, with its stars and its lock as they were when the tile was made.
class FixedRaceDelegate : public engine::Widget {
public:
    static FixedRaceDelegate* create(LevelDefinition* level, bool enabled)
    {
        return engine::makeAndInit<FixedRaceDelegate>(level, enabled);
    }
    bool init(LevelDefinition* definition, bool selectable);

    LevelDefinition* getLevel() const { return level; }

    KREvent<FixedRaceDelegate*> selected;

private:
    bool initStudio(const std::string& file, bool selectable);
    void onButtonTouch(TouchPhase phase, bool selectable);

    LevelDefinition* level = nullptr;
    Node* root = nullptr;
    bool unlocked = false;
    bool pressed = false;
};
