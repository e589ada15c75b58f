#pragma once

#include "core/KREvent.h"
#include "engine/ui/Widget.h"
#include "progress/ServerCallbacks.h"

#include <vector>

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
    using ChallengeList = SharedList<Challenge>;

    bool initStudio(const std::string& file);
    void cancelRequests();
    // A copy of the reply's list, which the page uses up.
    static ChallengeList take(const SharedList<Challenge>& challenges);
    void addHeader(const char* title);
    // Takes the first waiting challenge; null when it names a level or vehicle that the content lacks.
    ChallengeGridItem* placeNext(std::vector<std::shared_ptr<Challenge>>& waiting, bool dismissable);
    void dismiss(const ChallengeGridItem* item);

    Node* root = nullptr;
    MainMenuSelectLevel* host = nullptr;
    GridPageDelegate* grid = nullptr;
    bool fetching = false; // until the featured challenges have come
    ChallengeList recentChallenges;
    std::vector<engine::Widget*> recentItems;
    ChallengeList featuredChallenges;
    std::vector<ChallengeGridItem*> featuredItems;
    // While a reply is awaited, so that a reply to an earlier fetch never lands in this one.
    int featuredRequest = -1;
    int recentRequest = -1;
    bool hasFeaturedHeader = false;
    bool hasRecentHeader = false;
};

// For development: a challenge with made-up counts and upgrades. Null without a replay.
std::shared_ptr<Challenge> createFakeChallenge(const std::shared_ptr<Replay>& replay);
