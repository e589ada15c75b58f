/*
 * Gathers the building steps that the menu pages share and the two ways out of a menu, quitting
 * and going to the garage.
 */
#include "ui/menus/MenuParts.h"

#include "core/scenes/TransitionManager.h"
#include "core/widgets/GridPageDelegate.h"
#include "core/widgets/ScrollViewCarousel.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "platform/NotificationBadge.h"
#include "progress/PlayerInfo.h"
#include "race/RaceInfo.h"

using namespace engine;

namespace {

// A share of the button's size: on a button of 200 by 100 the badge sits at (180, 80).
constexpr Vec2 kBadgeCorner{0.9f, 0.8f};
constexpr float kFullPageWidth = 960;

// Shrinks a page's grid to the width of a narrow screen. It keeps its height on screen, or its rows would be cut off
// short of the bars.
class PageGridFit : public Component {
public:
    // The height on screen is taken once, before the first fit, so that repeated fits start from
    // the same value and do not add up.
    explicit PageGridFit(Node& list) : layoutHeight(list.getContentSize().height * list.getScale()) {}

    void onAdd() override { onRefit(); }
    void onRefit() override
    {
        Node& list = *getOwner();
        // A visible width of 720 gives a scale of 0.75, and a list 600 points high then gets a
        // content height of 800, which is drawn as 600 again. Wider screens stay at 1.
        const float scale = std::min(1.0f, visibleSize().width / kFullPageWidth);
        list.setContentSize({list.getContentSize().width, layoutHeight / scale});
        list.setScale(scale);
    }

private:
    float layoutHeight; // points on screen
};

} // namespace

void letTouchesThrough(Widget* widget)
{
    widget->setSwallowTouches(false);
    widget->setPropagateTouches(true);
}

Node* addBadge(Node* button, NotificationCategory category)
{
    Node* badge = NotificationBadge::create(category);
    if (badge) {
        badge->setPosition(button->getContentSize().toVec() * kBadgeCorner);
        button->addChild(badge);
    }
    return badge;
}

std::unique_ptr<ScrollViewCarousel> createPager(Node* root, const std::string& name)
{
    auto* view = findNode<ScrollView>(root, name);
    const float width = view->getContentSize().width;
    auto pager = std::make_unique<ScrollViewCarousel>(view, width, 0);
    pager->setScaleParams(0, width, 1);
    pager->setPaged(true);
    return pager;
}

Node* addPageLayout(Node* page, const std::string& file)
{
    page->setContentSize(visibleSize());
    return addFullScreenLayout(page, file);
}

GridPageDelegate* createPageGrid(Node* root, Size cell, int columns)
{
    auto* list = findNode<CustomListView>(root, "grid");
    list->addComponent(make<PageGridFit>(*list));
    return GridPageDelegate::create(list, cell, columns);
}

void quitGame()
{
    // Calling an empty std::function throws, hence the test; the suspend work has to run before
    // the loop is told to end.
    if (suspendGame)
        suspendGame();
    frameLoop().end();
}

void openGarageFor(std::unique_ptr<RaceInfo> race)
{
    // The race is stored before the push because the garage comes from the scene cache and is
    // handed no race.
    PlayerInfo::instance->currentRace = std::move(race);
    TransitionManager::getInstance()->pushScene(
        [] { return TransitionManager::getInstance()->getCachedScene("garage"); }, TransitionType::Scene);
}
