/*
 * Drives a three-page carousel, with a grid of eight buttons on its first page, by simulated
 * touches and frames. The fixture's constructor builds and lays out the whole tree, then runs and
 * draws it, so that a test can ask at once where a button lies. Clicks append the button's number
 * to one string, which tells both which buttons fired and in what order.
 */
#include "core/widgets/CustomButton.h"
#include "core/widgets/CustomListView.h"
#include "core/widgets/GridPageDelegate.h"
#include "core/widgets/ScrollViewCarousel.h"
#include "core/widgets/WidgetAnalytics.h"
#include "engine/input/Input.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

constexpr Size kPage{400, 400};

// A carousel of three pages in the lower left corner. The first holds a grid of buttons.
class Widgets : public EngineTest {
protected:
    Widgets()
    {
        view->setName("view");
        view->setContentSize(kPage);
        view->setAnchorPoint({0.5f, 0});
        view->setPositionX(kPage.width / 2);
        view->setInnerContainerSize(kPage);
        showScene()->addChild(view);
        carousel.emplace(view, kPage.width, 0);
        for (int i = 0; i < 3; ++i) {
            Node* page = Node::create();
            page->setContentSize(kPage);
            carousel->addItem(page);
        }
        carousel->layout();
        carousel->jumpToItem(0);
        view->schedule("carousel", {}, [this](float dt) { carousel->update(dt); });

        list->setContentSize(kPage);
        list->setAnchorPoint({});
        carousel->getItemByIndex(0)->addChild(list);
        // Cells of 200 fit twice across the page of 400, so eight buttons take four rows, 800
        // high, and leave the list something to scroll.
        GridPageDelegate* grid = GridPageDelegate::create(list, {200, 200}, 2);
        for (int i = 0; i < 8; ++i) {
            CustomButton* button = buttons.emplace_back(WidgetAnalytics<CustomButton>::create());
            button->setContentSize({180, 180});
            button->setOnClick([this, i] { clicked += std::to_string(i); });
            grid->additem(button);
        }
        runFrames();
        openWindow();
        capture(); // lists lay themselves out when they are drawn
    }

    Vec2 centreOf(int button) const { return buttons[button]->getWorldBoundingBox().center(); }

    ScrollView* view = ScrollView::create();
    CustomListView* list = CustomListView::create();
    // Empty until the constructor has sized the view that it is built from.
    std::optional<ScrollViewCarousel> carousel;
    std::vector<CustomButton*> buttons;
    std::string clicked;
};

} // namespace

TEST_F(Widgets, OneButtonAtATimeGrowsAndClicks)
{
    std::string reported;
    gWidgetAnalyticsCallback = [&](const std::string& key, const std::string& action) {
        reported = key + " " + action;
    };
    buttons[1]->setName("play");
    input().touchBegan(0, centreOf(1));
    // A second finger lands while the first button is held: button 2 must neither grow nor click.
    input().touchBegan(1, centreOf(2));
    runFor(0.5f);
    EXPECT_GT(buttons[1]->getScale(), 1.02f);
    EXPECT_EQ(buttons[2]->getScale(), 1);
    input().touchEnded(0, centreOf(1));
    input().touchEnded(1, centreOf(2));
    runFor(0.5f);
    EXPECT_EQ(clicked, "1");
    EXPECT_FLOAT_EQ(buttons[1]->getScale(), 1);
    EXPECT_TRUE(reported.find("/view/") != std::string::npos && reported.ends_with("/play pressed")) << reported;
}

TEST_F(Widgets, ADragCancelsThePressAndGoesToTheListOrTheCarousel)
{
    // 31 points of movement still make a click; the 80 and 120 below become a scroll and a turned
    // page.
    drag(centreOf(2), centreOf(2) + Vec2(0, 31));
    EXPECT_EQ(clicked, "2");

    const float restingY = centreOf(2).y;
    drag(centreOf(2), centreOf(2) + Vec2(0, 80));
    runFor(1);
    EXPECT_GT(centreOf(2).y, restingY + 20);
    EXPECT_EQ(carousel->getSelectedItem(), 0);

    drag(centreOf(3), centreOf(3) - Vec2(120, 0));
    runFor(1);
    EXPECT_EQ(carousel->getSelectedItem(), 1);
    EXPECT_EQ(clicked, "2");
    // The count is static and outlives the fixture, so a press that a drag cancels has to be taken
    // off it too.
    EXPECT_EQ(CustomButton::numButtonsDown, 0);
}

TEST_F(Widgets, TheCarouselSnapsAfterLongFramesAndTiltsItsNeighbours)
{
    carousel->setRotateParams(10, kPage.width);
    carousel->scrollToItem(1, false);
    // Four steps of half a second are far longer than a frame, yet the container must land on -400
    // exactly.
    for (int i = 0; i < 4; ++i)
        carousel->update(0.5f);
    EXPECT_EQ(view->getInnerContainer()->getPositionX(), -kPage.width);
    // One page width away tilts by the full 10 degrees: -10, 0 and 10.
    for (const int page : {0, 1, 2})
        EXPECT_FLOAT_EQ(carousel->getItemByIndex(page)->getRotation(), 10.0f * (page - 1));

    carousel->removeAllItems();
    carousel->addItem(Node::create());
    carousel->layout();
    carousel->scrollToItem(0, false);
    runFor(1);
    EXPECT_EQ(view->getInnerContainer()->getPositionX(), 0);
}
