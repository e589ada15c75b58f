#pragma once

#include "core/screens/Popup.h"

class RaceEventStatus;
struct RaceEventResultItem;

// Closes a cup by itself, away from any race: it shows the player's place and pays its reward, exactly once.
class RaceEventResultsPopup : public Popup {
public:
    static RaceEventResultsPopup* create(std::shared_ptr<RaceEventStatus> status)
    {
        return engine::makeAndInit<RaceEventResultsPopup>(std::move(status));
    }
    bool init(std::shared_ptr<RaceEventStatus> cupStatus);
    void close() override;

    // One race of the cup, counted from 1. A position below 1 is no finish.
    engine::Widget* createRow(int raceIndex, int position, int reward) const;
    // One driver's standing.
    static engine::Widget* createRow(const RaceEventResultItem& item, int position);

private:
    void showResult();
    void payReward();

    std::shared_ptr<RaceEventStatus> status;
    int unpaidReward = 0;
};
