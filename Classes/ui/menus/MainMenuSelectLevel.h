#pragma once

#include "core/KRTimer.h"
#include "core/widgets/ScrollViewCarousel.h"
#include "ui/menus/MainMenu.h"

namespace engine {
class Button;
}

class DistanceTab;
class RaceEventDelegate;

// The main menu: three pages in a carousel, and the checks that greet a player who reaches it.
class MainMenuSelectLevel : public MainMenu {
public:
    // The pages, in order.
    enum class ContentFilter { Distance, Events, Shop };
    static constexpr int kShopPage = static_cast<int>(ContentFilter::Shop);

    static MainMenuSelectLevel* create() { return engine::makeAndInit<MainMenuSelectLevel>(); }
    bool init();

    // Scrolls to that page.
    void selectEvent(int page);
    void selectMode(ContentFilter page);
    // Opens the garage for the index-th world or cup of the current page.
    void startEvent(int index);
    void updateEventUnlocks();

    // A page that opens a popup leaves the way to close it here for BACK, and takes it back if the popup closes itself.
    void pushCloseable(std::function<void()> close) { closeables.push_back(std::move(close)); }
    void popCloseable();

    void logTabChanged(int tab);
    void onBackground();
    void onForeground();

    void onEnter() override;
    void onEnterTransitionFinished() override;
    void onExit() override;
    void update(float dt) override;

    // The cup rows that startEvent and updateEventUnlocks act on. The cups page keeps its own and adds none.
    std::vector<RaceEventDelegate*> eventDelegates;

private:
    static constexpr int kBackgroundTab = 3;
    static constexpr int kNoTab = 4;

    void setUpCarousel();
    void setUpTabs();
    bool populateWorldList();
    bool populateEventList();
    bool populateShopView();
    void showPageSoon(int page);
    void onBackPressed();

    void welcomeBack();
    void checkPlayerName();
    void reportDamagedSave();

    Node* root = nullptr;
    std::unique_ptr<ScrollViewCarousel> carousel;
    DistanceTab* distanceTab = nullptr;
    ContentFilter selectedMode = ContentFilter::Distance;
    std::vector<engine::Button*> tabButtons;
    std::vector<std::function<void()>> closeables;
    KRTimer tabTimer;
    int previousTab = kNoTab;
};
