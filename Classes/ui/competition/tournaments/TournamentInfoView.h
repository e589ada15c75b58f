#pragma once

#include "engine/scene/Label.h"

class TournamentStatus;

// Lists the vehicles and missions that unlock a tournament. A tap takes it away.
class TournamentInfoView : public engine::Node {
public:
    static TournamentInfoView* create(const std::shared_ptr<TournamentStatus>& status)
    {
        return engine::makeAndInit<TournamentInfoView>(*status);
    }
    bool init(const TournamentStatus& status);
};

engine::Label* createUnlockRequirementUI(const std::string& text, bool fulfilled);
