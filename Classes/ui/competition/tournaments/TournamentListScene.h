#pragma once

#include "core/widgets/ScrollViewCarousel.h"
#include "engine/scene/Scene.h"

class TournamentDelegate;
class TournamentStatus;

// The tournaments that the server offers, as a carousel of cards.
class TournamentListScene : public engine::Scene {
public:
    static TournamentListScene* create() { return engine::makeAndInit<TournamentListScene>(); }
    bool init();

    void populateTournamentList(const std::vector<std::shared_ptr<TournamentStatus>>& statuses);
    // Enters it, asks whether to, or says what unlocks it. Null does nothing.
    void tournamentSelected(TournamentDelegate* card);
    void updateBottomBarInfo();

    void onEnter() override;
    void update(float dt) override { carousel->update(dt); }

private:
    // Null when there is no such card.
    TournamentDelegate* cardAt(int index) const;
    static void showStanding(Node* panel, const TournamentDelegate& card);

    Node* root = nullptr;
    Node* spinner = nullptr;
    std::unique_ptr<ScrollViewCarousel> carousel;
};
