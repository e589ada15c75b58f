#pragma once

#include "core/KREvent.h"
#include "engine/scene/Node.h"

// Makes its label a live price, coloured by whether the player can pay it.
class PriceTextComponent : public engine::Component {
public:
    static PriceTextComponent* create(long price, bool inGems)
    {
        return engine::make<PriceTextComponent>(price, inGems);
    }
    PriceTextComponent(long amount, bool gems) : price(amount), inGems(gems) {}

    // On the named label below the root, in place of any price that it had.
    static void showCoins(engine::Node* root, const std::string& name, long price) { show(root, name, price, false); }
    static void showGems(engine::Node* root, const std::string& name, long price) { show(root, name, price, true); }
    // Leaves the label free for a plain text.
    static void removeFrom(engine::Node* label);

    void updatePrice(long value);
    void priceOrCoinsChanged();

    void onAdd() override { priceOrCoinsChanged(); }
    void onRemove() override { handler.dispose(); }
    void onEnter() override;
    void onExit() override { handler.dispose(); }

private:
    static void show(engine::Node* root, const std::string& name, long price, bool inGems);

    KRCompositeDisposable handler;
    long price;
    bool inGems;
};
