#pragma once

#include "core/KREvent.h"
#include "engine/ui/Widget.h"
#include "online/ServerCallbacks.h"

#include <deque>

class ChallengeGridItem;
class GridPageDelegate;
class MainMenuSelectLevel;

// A page for the main menu with the server's featured challenges and those that have reached the player. It places one
// item a frame, so that a long list does not stall the menu.
class SocialTab : public engine::Widget {
public:
    static SocialTab* create(MainMenuSelectLevel* host) { return engine::makeAndInit<SocialTab>(host); }
    bool init(MainMenuSelectLevel* mainMenu);
    ~SocialTab() override;

    // Every page has one; this page never asks for another.
    KREvent<int> pageRequested;

    // Drops all that is shown and asks the server again.
    void fetchAll();
    void featuredChallengesReceived(const SharedList<Challenge>& challenges, int requestId, RequestStatus status);
    void recentChallengesReceived(const SharedList<Challenge>& challenges, int requestId, RequestStatus status);
    // For development: fills the recent section from the player's own best runs.
    void fakeChallenges();

    // The page fills itself frame by frame, so these have no effect.
    void setSelected(bool) {}
    void populateChallenges() {}

    void onEnterTransitionFinished() override;
    void update(float dt) override;

private:
    struct Section {
        std::deque<std::shared_ptr<Challenge>> waiting;
        int request = -1; // while one is under way
        bool hasHeader = false;
    };

    bool initStudio(const std::string& file);
    static void reset(Section& section);
    static void take(Section& section, const char* kind, const SharedList<Challenge>& challenges, RequestStatus status);
    void addHeader(Section& section, const char* title);
    void placeNext(Section& section, bool dismissable);
    void dismiss(const ChallengeGridItem* item);

    MainMenuSelectLevel* host = nullptr;
    GridPageDelegate* grid = nullptr;
    bool fetching = false; // until the featured challenges have come
    Section featured;
    Section recent;
};

// For development: a challenge with made-up counts and upgrades. Null without a replay.
std::shared_ptr<Challenge> createFakeChallenge(const std::shared_ptr<Replay>& replay);
