/*
 * Keeps a price on a label and colours it by the player's balance. Showing a price reuses the
 * component already on the label or adds one. While the label is in the scene, a handler on the
 * player's onChanged calls priceOrCoinsChanged, which redraws text, colour and layout; leaving the
 * scene or removing the component drops that handler.
 */
#include "progress/PriceTextComponent.h"

#include "content/GameData.h"
#include "core/Utils.h"
#include "core/screens/Screen.h"
#include "engine/layout/LayoutRule.h"
#include "progress/PlayerInfo.h"

using namespace engine;

void PriceTextComponent::show(Node* root, const std::string& name, long price, bool inGems)
{
    Label* label = findNode<Label>(root, name);
    if (auto* current = label->getComponent<PriceTextComponent>()) {
        // Set before updatePrice, which redraws at once and picks the balance by this flag.
        current->inGems = inGems;
        current->updatePrice(price);
    } else {
        label->addComponent(create(price, inGems));
    }
}

void PriceTextComponent::removeFrom(Node* label)
{
    label->removeComponent(label->getComponent<PriceTextComponent>());
    label->setColor(GameData::getInstance()->priceTextColor);
}

void PriceTextComponent::updatePrice(long value)
{
    price = value;
    priceOrCoinsChanged();
}

void PriceTextComponent::priceOrCoinsChanged()
{
    auto* label = dynamic_cast<Label*>(getOwner());
    if (!label)
        return;
    const GameData& data = *GameData::getInstance();
    const int balance = inGems ? PlayerInfo::instance->getDiamonds() : PlayerInfo::instance->getCoins();
    label->setText(Utils::formatNumber(price));
    label->setCascadeColor(false);
    // An exact balance is enough: with a price of 100, 100 coins keep the normal colour and 99 do
    // not.
    label->setColor(balance < price ? data.priceTextColorNotEnoughMoney : data.priceTextColor);
    layOut(*label);
}

void PriceTextComponent::onEnter()
{
    // Drops any earlier handler, so entering again does not redraw twice per change.
    handler.dispose();
    handler.add(PlayerInfo::instance->onChanged.addHandler([this](PlayerInfo*) { priceOrCoinsChanged(); }));
    priceOrCoinsChanged();
}
