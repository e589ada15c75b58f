#pragma once

// Chests. DailyRewardPopup opens one of any kind and pays it out, with the arithmetic of ChestRules.h. The two toolbox
// badges on the cups page count down to their chests and open them.

#include "core/screens/Popup.h"

class Customization;
class RewardStatus;
struct DailyRewardDefinition;
struct SpecialCupRewardDefinition;

// Shows up to three slots, which the player claims one by one. Set its exit callback to go on when it closes.
class DailyRewardPopup : public Popup {
public:
    enum class RewardType { CupReward, Tutorial, DailyToolbox, FreeReward };

    // The status names the special cup that the chest belongs to, and may be null. It is read only while building.
    static DailyRewardPopup* create(RewardType type, const RewardStatus* status = nullptr)
    {
        return engine::makeAndInit<DailyRewardPopup>(type, status);
    }
    static DailyRewardPopup* create(const RewardStatus* status) { return create(RewardType::CupReward, status); }
    bool init(RewardType type, const RewardStatus* status);

    // Does nothing for a slot that is locked or has been opened.
    void openReward(int index);
    void updateDoneButton();
    void updateVideoAdLocks();

    void onExit() override;

private:
    struct RewardChoice {
        Node* root = nullptr;
        Customization* item = nullptr;
        int coins = 0;
        int gems = 0;
        engine::Widget* closedBox = nullptr;
        Node* rewardNode = nullptr;
        Node* itemNode = nullptr;
        engine::Widget* videoLock = nullptr;
        bool unlocked = false;

        bool isWaiting() const { return unlocked && closedBox->isEnabled(); }
    };

    bool initStudio(const std::string& layoutFile);

    // Filling, in DailyRewardPopupSlots.cpp
    void fill(const RewardStatus* status);
    void fillToolbox(const DailyRewardDefinition& definition, float coinMultiplier, const std::vector<int>& gemAmounts);
    void fillCupChest(const DailyRewardDefinition& definition, const SpecialCupRewardDefinition* specialCup);
    void showChest(const std::string& openImage, const std::string& closedImage);
    void addReward(const DailyRewardDefinition& definition, float coinMultiplier);
    void addFixedReward(Customization* item, int coins, int gems, bool videoLocked);
    void wireSlot(int index);
    static void replaceUnusableItem(RewardChoice& choice);
    static void showItem(const RewardChoice& choice);
    static void showCurrency(const RewardChoice& choice);
    void offerVideo(int index, const std::function<void()>& afterUnlock);
    void unlockSlot(int index);

    int getWaitingCount() const;
    void resetRewardSource();
    void payOut(const RewardChoice& choice);
    void openNextOrOfferDone();
    void openAllAndClose();
    void askForRatingIfDue();

    std::vector<RewardChoice> choices;
    std::vector<int> preRolledCoins; // taken from the back
    RewardType kind = RewardType::CupReward;
    std::string rewardId;
    bool timedOut = false;
};

const std::string& enumToString(DailyRewardPopup::RewardType type);
