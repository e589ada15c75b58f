/*
 * Fills a scrolling list with an item for each achievement definition and pairs the items into
 * rows. Goals and texts come from AchievementManager's catalogue, while the steps taken and the
 * unlocked state come from PlayerInfo, so PlayerInfo::instance must exist before init runs. The
 * list is built once in init and does not follow later progress.
 */
#include "progress/achievements/AchievementsPopup.h"

#include "core/Utils.h"
#include "core/audio/AudioManager.h"
#include "core/render/SpriteEffects.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "progress/PlayerInfo.h"
#include "progress/achievements/AchievementManager.h"

using namespace engine;

namespace {

void greyOut(Node* item, const std::string& iconName)
{
    Node* background = findNode(item, "bg");
    // Cascading is turned off first so that the grey tint stays on the background and does not
    // darken its children.
    background->setCascadeColor(false);
    background->setColor({128, 128, 128});
    auto* icon = findNode<Sprite>(item, "icon");
    const Size size = icon->getContentSize();
    // The look is rendered at the picture's own size.
    desaturateSprite(icon, iconName + "@desaturate");
    icon->setContentSize(size);
    icon->setColor({192, 192, 192});
}

Node* createItem(const AchievementDefinition& definition)
{
    Node* item = loadLayout("achievements/achievement_item.csb");
    if (!item)
        return nullptr;
    const Achievement& progress = *PlayerInfo::instance->getAchievement(definition.id);
    const bool concealed = definition.secret && !progress.unlocked();
    setText(item, "name", concealed ? localized("Secret") : definition.getLocalizedName());
    setText(item, "description", concealed ? "?" : definition.getLocalizedDescription());
    if (concealed)
        findNode<Sprite>(item, "icon")->setImage("");
    else
        setPicture(item, "icon", definition.icon);
    if (!progress.unlocked())
        greyOut(item, definition.icon);

    // The bar needs a goal, which also keeps the division below from dividing by zero. A secret
    // achievement has no bar even once it is unlocked. With 30 of 40 steps percent is 75 and the
    // text "75.0%".
    if (setShown(item, "progressBarBg", definition.steps != 0 && !definition.secret)->isVisible()) {
        const float percent = 100.0f * progress.steps() / definition.steps;
        findNode<LoadingBar>(item, "progressBar")->setPercent(percent);
        setText(item, "progressText", Utils::makeShortString("%.1f%%", percent));
    }
    return item;
}

} // namespace

bool AchievementsPopup::init()
{
    if (!initPopup("achievements/achievements_popup.csb"))
        return false;
    setName("achievements_popup");
    layout->setLocalZOrder(-1);
    onClick(layout, "okButton", [this] { closeDialog(); });
    // The shade and the cross close it with the same sound as its button.
    for (const char* name : {"closer", "popupX"})
        Utils::findAndSetButtonListener(layout, name, [this] { closeDialog(); });

    auto* grid = findNode<ListView>(layout, "grid");
    grid->removeAllItems();
    Widget* openRow = nullptr;
    for (const AchievementDefinition* definition : AchievementManager::getInstance()->getDefinitions()) {
        Node* item = createItem(*definition);
        // The row's size is taken from the item's first child, so an item without children cannot
        // be placed.
        if (!item || item->getChildren().empty())
            return false;
        const Size size = item->getChildren().front()->getBoundingBox().size();
        // The first item of a pair opens a row and the second closes it. At a width of 200 they
        // sit at x -10 and 210 in a row 400 wide. An odd last item leaves its row half empty.
        item->setPositionX((openRow ? 1.05f : -0.05f) * size.width);
        if (openRow) {
            std::exchange(openRow, nullptr)->addChild(item);
            continue;
        }
        openRow = Widget::create();
        openRow->setContentSize({2 * size.width, size.height});
        openRow->addChild(item);
        grid->addItem(openRow);
    }
    return true;
}

// The buttons and close() all end here. Removal comes last because the popup may not outlive it.
void AchievementsPopup::closeDialog()
{
    AudioManager::getInstance()->playEffect("dialog-hide");
    removeFromParent();
}
