/*
 * Fills a level's tile and turns a tap into either the selected event or a popup with the unlock
 * requirements. The level is stored before the layout loads, because title, lock and stars are
 * read from it.
 */
#include "ui/menus/worlds/FixedRaceDelegate.h"

#include "content/levels/LevelDefinition.h"
#include "content/levels/UnlockablesManager.h"
#include "engine/scene/Scene.h"
#include "progress/PlayerInfo.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/popups/ItemLockedPopup.h"

using namespace engine;

namespace {

constexpr Size kTileSize{150, 0};
constexpr int kMaxStars = 3;

} // namespace

bool FixedRaceDelegate::init(LevelDefinition* definition, bool selectable)
{
    level = definition;
    return initStudio("FixedRaceDelegate.csb", selectable);
}

bool FixedRaceDelegate::initStudio(const std::string& file, bool selectable)
{
    setContentSize(kTileSize);
    root = addFullScreenLayout(this, file);
    if (!root)
        return false;
    setText(root, "title", level->getLocalizedTitle());
    unlocked =
        UnlockablesManager::getInstance()->getLockState(level->getId()) == UnlockablesManager::LockState::Unlocked;
    // An unlocked level that is not selectable shows the lock too, but a tap on it does nothing.
    setShown(root, "locked", !unlocked || !selectable);
    const int stars = PlayerInfo::instance->getStarsForLevel(level->getId());
    // Two stars show star1 and star2 and hide star3.
    for (int star = 1; star <= kMaxStars; ++star)
        setShown(root, "star" + std::to_string(star), stars >= star);

    auto* button = findNode<Widget>(root, "selectButton");
    letTouchesThrough(button);
    letTouchesThrough(this);
    button->setOnTouch([=, this](TouchPhase phase, const Touch&) { onButtonTouch(phase, selectable); });
    return true;
}

void FixedRaceDelegate::onButtonTouch(TouchPhase phase, bool selectable)
{
    // Only an Ended directly after a Began is a tap. Any phase between them clears pressed, so a
    // drag that ends here selects nothing.
    const bool tapped = std::exchange(pressed, phase == TouchPhase::Began) && phase == TouchPhase::Ended;
    if (tapped && !unlocked)
        getScene()->addChild(
            ItemLockedPopup::create(UnlockablesManager::getInstance()->getUnlockRequirements(level->getId())));
    else if (tapped && selectable)
        selected(this);
}
