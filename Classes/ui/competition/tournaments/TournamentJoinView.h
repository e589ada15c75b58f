#pragma once

#include "core/KREvent.h"
#include "engine/scene/Node.h"

class TournamentStatus;

// Asks whether to join a tournament. The joining itself is left to the tournament's scene.
class TournamentJoinView : public engine::Node {
public:
    static TournamentJoinView* create(const std::shared_ptr<TournamentStatus>& status)
    {
        return engine::makeAndInit<TournamentJoinView>(*status);
    }
    bool init(const TournamentStatus& status);

    KREvent<> joined;
};
