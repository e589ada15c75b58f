#pragma once

#include "engine/scene/Label.h"

namespace engine {
class Material;
}

// The bar across the top of a menu: the league, the balances, and the ways to the profile, the ranks and the settings.
// Money that is earned while it shows flies into it.
class MenuOverlay : public engine::Node {
public:
    // How earned money flies: so many waves of so many pieces.
    struct Flight {
        int waves = 0;
        int perWave = 0;
    };
    static Flight coinFlight(int amount);
    static Flight gemFlight(int amount);
    // The "u_progress" of a ring that shows how far the rank has come towards the next league.
    static float ringProgress(float rank);

    static MenuOverlay* create() { return engine::makeAndInit<MenuOverlay>(); }
    bool init();

    // A balance that is being counted up is left alone.
    void updateAmounts();
    void setSettingsButtonVisible(bool shown);

    void onEnter() override;

private:
    void setUpButtons();
    void onCoinsAdded(int amount, engine::Vec2 from);
    void onGemsAdded(int amount, engine::Vec2 from);
    void countUp(engine::Label* label, int amount, int (*balance)());
    void launch(Flight flight, const std::string& image, engine::Vec2 from, const Node* icon);

    engine::Label* coinsText = nullptr;
    engine::Label* gemsText = nullptr;
    Node* root = nullptr;
    engine::Material* ringMaterial = nullptr;
};
