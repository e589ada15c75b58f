#pragma once

#include "engine/ui/Widget.h"

class LevelDefinition;

// A track in the frame of a result card: its best result, its lock, and a button that starts a division race on it.
class TrackCard : public engine::Widget {
public:
    static TrackCard* create(LevelDefinition* level) { return engine::makeAndInit<TrackCard>(level); }
    bool init(LevelDefinition* track);

    // Plays its entrance.
    void show(bool);
    // Its buttons take touches only while it is selected.
    void setSelected(bool selected);
    void startLevel();

    void onEnter() override;

private:
    bool makeTrackCard();
    void showBestResult();
    bool isLocked() const;

    Node* root = nullptr;
    LevelDefinition* level = nullptr;
};
