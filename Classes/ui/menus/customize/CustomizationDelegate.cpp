/*
 * Builds one cell of the grid: a button with the item's picture, a badge while the item is new and
 * a frame while it is selected. The picture is either the cell's own icon sprite or a node made by
 * the item, and both are scaled and placed by the same rule. A tap clears the badge and raises
 * clicked; the cell doesn't select itself, but waits for its owner to call setSelected.
 */
#include "ui/menus/customize/CustomizationDelegate.h"

#include "core/Utils.h"
#include "core/screens/Screen.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "ui/menus/customize/NewItemBadges.h"
#include "vehicles/customization/CustomizationManager.h"

using namespace engine;

namespace {

// How an item's picture lies in the button.
struct Fit {
    float longerSide; // points
    Vec2 position;
};

constexpr float kButtonSide = 90;
// Half of the button's side of 90 on both axes.
constexpr Vec2 kMiddle{45, 45};

// The sizes may exceed the button. Attachments get 0.9 * 130 = 117 points, hats 1.2 * 90 = 108,
// and types without a case 1.5 * 90 = 135.
Fit fitOf(Unlock_Type type)
{
    switch (type) {
    case Unlock::CAR_SPRITE:
        return {0.9f * kButtonSide, kMiddle};
    case Unlock::CAR_ATTACHMENT:
        return {0.9f * 130, kMiddle};
    case Unlock::DRIVER_LEGS:
        return {kButtonSide, kMiddle};
    case Unlock::DRIVER_HAT:
        return {1.2f * kButtonSide, {55, 30}};
    default:
        return {1.5f * kButtonSide, kMiddle};
    }
}

// A paint and a head are single images, which the cell's own sprite shows.
bool showOn(Sprite* icon, const Customization& item)
{
    if (const auto* paint = dynamic_cast<const CarSprite*>(&item)) {
        Utils::setTextureOrFrame(icon, paint->texture);
        paint->applyTransform(icon, paint->texture);
        return true;
    }
    if (const auto* head = dynamic_cast<const DriverHead*>(&item)) {
        Utils::setTextureOrFrame(icon, head->getImages().at("head"));
        return true;
    }
    return false;
}

} // namespace

bool CustomizationDelegate::init(const Customization* item)
{
    customization = item;
    root = addSizedLayout(this, "VehicleCustomizationDelegate.csb");
    if (!root)
        return false;
    setAnchorPoint({0.5f, 0});
    onClick(root, "button", [this] { onTap(); });
    setShown(root, "noneIcon", !item);
    setShown(root, "icon", false);
    // The cell for wearing nothing ends here. It has no item, and showPicture and isNew both need
    // one.
    if (!item)
        return true;
    showPicture();
    // Each round grows the badge by 1.2 and shrinks it by 1 / 1.2, which multiply to 1, so the
    // size doesn't drift however long it runs.
    if (NewItemBadges::isNew(*item))
        setShown(root, "newIndicator", true)
            ->runAction(
                act::forever(act::sequence(act::scaleBy(0.5f, 1.2f), act::scaleBy(0.5f, 1 / 1.2f, ease::bounceOut))));
    return true;
}

void CustomizationDelegate::showPicture()
{
    auto* icon = findNode<Sprite>(root, "icon");
    icon->setVisible(showOn(icon, *customization));
    Node* picture = icon->isVisible() ? icon : customization->getNode();
    const Size size = picture ? picture->getContentSize() : Size();
    // An item without a picture, or with one of no size, leaves the button bare. Going on would
    // divide by zero below.
    if (size == Size())
        return;
    const Fit fit = fitOf(customization->getType());
    // Scaling by the longer side keeps the proportions. A paint of 200 by 100 gets 81 / 200 =
    // 0.405 and shows as 81 by 40.5 points.
    picture->setScale(fit.longerSide / std::max(size.width, size.height));
    // A driver part's preview is a layout, which would otherwise hang up and to the right from its corner.
    if (picture != icon && dynamic_cast<const DriverPart*>(customization))
        picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(fit.position);
    if (picture != icon)
        findNode(root, "button")->addChild(picture);
}

void CustomizationDelegate::onTap()
{
    if (customization && NewItemBadges::isNew(*customization)) {
        setShown(root, "newIndicator", false);
        NewItemBadges::markSeen(*customization);
    }
    // Passes the selection as it was before this tap, since it is the handlers that may change it.
    clicked(isSelected);
}

void CustomizationDelegate::setSelected(bool value)
{
    isSelected = value;
    setShown(root, "selected", value);
}
