// The tags that point to what lies ahead: fuel, the distance target, and the next cup that driving on unlocks.

#include "race/GameUiLayer.h"

#include "content/levels/LevelDefinition.h"
#include "core/Utils.h"
#include "core/screens/Screen.h"
#include "platform/NotificationManager.h"
#include "progress/RaceEventManager.h"
#include "race/GameContentLayer.h"
#include "race/ReplayManager.h"
#include "vehicles/PlayerCar.h"
#include "world/collectibles/Collectible.h"
#include "world/objects/Floater.h"

using namespace engine;

// What sets one kind of tag apart from another. The callers fill it by position in braces, so a
// change in the order of fields has to be made there too.
struct GameUiLayer::PickupStyle {
    const char* icon;
    const char* label;
    float iconSide;     // points
    float offsetX;      // metres
    float hiddenWithin; // metres; the pick-up itself is in view by then
    bool bandClamp;
};

namespace {

constexpr const char* kKeyIcon = "ui/panelkit/buttons/icon-key.png";
constexpr Size kKeySize{80, 80};
constexpr Vec2 kKeyOffset{2, 0};
constexpr int kKeyStackIndex = 4;
constexpr Vec2 kToastIconStart{-50, -200};
constexpr float kToastTime = 3; // seconds

} // namespace

void GameUiLayer::updateFuelDistanceFloater(Collectible* canister)
{
    updatePickupTag(fuelTag, canister, {"ui/panelkit/buttons/icon-fuel.png", "FUEL", 60, 1, 17, false});
}

void GameUiLayer::updateDistanceTargetFloater(Collectible* target)
{
    updatePickupTag(targetTag, target, {"ui/panelkit/elements/coin4.png", "TARGET", 90, 2, 20, true});
}

void GameUiLayer::updatePickupTag(PickupTag& tag, Collectible* pickup, const PickupStyle& style)
{
    // The exchange empties the whole tag, including the metres last shown, so the tag for a new
    // pick-up starts afresh and gets its label written.
    if (tag.floater && (!pickup || tag.floater->getTarget() != pickup))
        std::exchange(tag, {}).floater->removeFromParent();
    if (!pickup)
        return;

    if (!tag.floater) {
        tag.floater = Floater::create(pickup, layer, kWhite, style.icon, style.label, {style.offsetX, 0});
        tag.floater->setEdgeStackIndex(Floater::kNotStacked);
        tag.floater->setIconSize({style.iconSide, style.iconSide});
        tag.floater->setBandClamp(style.bandClamp);
        // One update without elapsed time before the tag is added and its remaining distance is
        // read below.
        tag.floater->update(0);
        addChild(tag.floater, Floater::kZOrder);
    }
    const float ahead = tag.floater->remainingDistance();
    // The limit itself still counts as hidden: the fuel tag shows above 17 m and disappears at 17.
    // The tag is kept while hidden, ready to show again.
    tag.floater->setVisible(ahead > style.hiddenWithin && layer->getGameState() != GameState::Intro);
    // Cut to whole metres, so 23.9 reads "23m". The label is built again only when that number
    // changes, not at every update.
    if (const int metres = static_cast<int>(ahead); std::exchange(tag.shownMetres, metres) != metres)
        tag.floater->setLabel(Utils::makeString("%dm", metres));
}

const RaceEventDefinition* GameUiLayer::findNextCup() const
{
    // This run counts as well as the stored best: with a best of 800 m and 950 m driven, the
    // search starts at 950, so a cup just unlocked is not found again.
    const float best =
        std::max(ReplayManager::getInstance()->getBestDistance(layer->getLevelId()), layer->getRaceDistance());
    return RaceEventManager::getInstance()->getNextDistanceLockedCup(layer->getLevelDefinition()->buttonId, best);
}

void GameUiLayer::createNextCupFloater()
{
    nextCup = findNextCup();
    if (!nextCup)
        return;
    // A floater needs a node to point to, and a cup has none in the world. The marker is a child
    // of the race layer, placed at the unlock distance.
    Node* marker = Node::create();
    marker->setPositionX(static_cast<float>(nextCup->eventUnlockDistance));
    layer->addChild(marker);

    nextCupFloater = Floater::create(marker, layer, kWhite, kKeyIcon, "", kKeyOffset);
    nextCupFloater->setEdgeStackIndex(kKeyStackIndex);
    nextCupFloater->setIconSize(kKeySize);
    nextCupFloater->update(0);
    addChild(nextCupFloater, Floater::kZOrder);
}

void GameUiLayer::updateNextCup()
{
    // Without a cup at the start, no floater was created, so this test also guards every use of
    // nextCupFloater below.
    if (!nextCup)
        return;
    // With an unlock at 1000 m and 940.7 m driven, 60 remain. At 1000 m the result is 0 and the
    // cup is announced.
    const int remaining = nextCup->eventUnlockDistance - static_cast<int>(layer->getRaceDistance());
    if (remaining > 0) {
        // The marker takes on the car's height, so the tag points straight ahead however the
        // ground runs.
        nextCupFloater->getTarget()->setPosition(static_cast<float>(nextCup->eventUnlockDistance),
                                                 layer->getPlayerCar()->getPhysicsPosition(true).y);
        nextCupFloater->setLabel(Utils::makeString("%dm", remaining));
        return;
    }
    NotificationManager::getInstance()->showNotification(localized("NEW CUP UNLOCKED!"), nextCup->getLocalizedName(),
                                                         kKeyIcon, kToastIconStart, kToastTime);
    playSound("unlock_message");
    // The floater is reused: the next call moves its marker to the new cup's distance and renews
    // the label. When no cup is left, it is hidden and later calls return at the top.
    nextCup = findNextCup();
    nextCupFloater->setVisible(nextCup != nullptr);
}
