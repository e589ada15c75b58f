#pragma once

#include "content/levels/UnlockablesManager.h"
#include "core/KREvent.h"
#include "engine/ui/Widget.h"

class TournamentStatus;
struct TournamentDefinition;

// A tournament's card in the list: locked, open, joined or over, with its countdown.
class TournamentDelegate : public engine::Widget {
public:
    static TournamentDelegate* create(const TournamentDefinition* definition)
    {
        return engine::makeAndInit<TournamentDelegate>(definition);
    }
    bool init(const TournamentDefinition* tournament);

    // The list listens to it, but picks cards through its carousel.
    KREvent<TournamentDelegate*> selected;

    const TournamentDefinition& getDefinition() const { return *definition; }
    // Null while the tournament manager has none.
    const std::shared_ptr<TournamentStatus>& getStatus() const { return status; }
    bool isLocked() const { return lockState == UnlockablesManager::LockState::Locked; }
    bool isJoined() const;

    void updateStatus();
    void tick(float);

private:
    bool initStudio(const std::string& file);

    const TournamentDefinition* definition = nullptr;
    std::shared_ptr<TournamentStatus> status;
    Node* root = nullptr;
    bool timerRunning = false;
    // Also locked while the player owns none of its vehicles.
    UnlockablesManager::LockState lockState = UnlockablesManager::LockState::Locked;
};
