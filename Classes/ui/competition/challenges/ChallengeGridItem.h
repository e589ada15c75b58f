#pragma once

#include "core/KREvent.h"
#include "engine/ui/Widget.h"

class Challenge;
class LevelDefinition;
class MainMenuSelectLevel;

// One challenge on the social page. A tap starts its race.
class ChallengeGridItem : public engine::Widget {
public:
    // Null when the challenge names an unknown level or vehicle.
    static ChallengeGridItem* create(std::shared_ptr<Challenge> challenge, MainMenuSelectLevel* host, bool dismissable)
    {
        return engine::makeAndInit<ChallengeGridItem>(std::move(challenge), host, dismissable);
    }
    bool init(std::shared_ptr<Challenge> shown, MainMenuSelectLevel*, bool dismissable);

    // After the player has confirmed it.
    KREvent<ChallengeGridItem*> dismissRequested;

    const std::shared_ptr<Challenge>& getChallenge() const { return challenge; }
    // The item looks the same whether or not it is selected.
    void setSelected(bool) {}

private:
    bool initStudio(const std::string& file, bool dismissable);
    bool hasPlayerWon(const LevelDefinition& level) const;
    void startChallenge() const;
    void askToDismiss();

    std::shared_ptr<Challenge> challenge;
};
