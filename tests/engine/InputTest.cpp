/*
 * Feeds touches, keys, wheel turns and typed text to the input and checks who hears them. One
 * fixture logs the phases of each touch as a string, so that order is compared as a whole; the
 * others count clicks on widgets or read how far a list has moved. Positions are in points with y
 * upwards, which is why a list of 500 in a window of 200 shows its first row at -300 and its last
 * at 0.
 */
#include "engine/input/Input.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class Touches : public EngineTest {
protected:
    // Adds a node whose listener claims each touch and logs it: + for began, ~ for moved, - for
    // ended, x for cancelled. The name is captured by value because the listener outlives this
    // call.
    TouchListener& listen(const std::string& name, int z, bool swallows)
    {
        Node* node = Node::create();
        scene->addChild(node, z);
        const auto note = [=, this](const char* phase) { return [=, this](const Touch&) { heard += name + phase; }; };
        return node->addTouchListener({[=, this](const Touch&) { return heard += name + "+ ", true; }, note("~ "),
                                       note("- "), note("x "), swallows});
    }

    Scene* scene = showScene();
    std::string heard;
};

class Widgets : public EngineTest {
protected:
    template <class Kind>
    Kind* add(Node* parent, Rect area)
    {
        Kind* widget = Kind::create();
        widget->setContentSize(area.size());
        // The position is that of the middle, so the centre of the area places a widget on it
        // exactly.
        widget->setPosition(area.center());
        widget->setOnClick([this] { ++clicks; });
        parent->addChild(widget);
        return widget;
    }

    Scene* scene = showScene();
    int clicks = 0;
};

} // namespace

TEST_F(Touches, GoFrontToBackUntilSwallowed)
{
    listen("back", -1, false);
    listen("front", 5, false);
    listen("middle", 0, true);
    // One frame long, so there is one move. The back listener hears nothing, because the middle
    // one swallows the touch.
    drag({1, 1}, {9, 9}, kFrameSeconds);
    EXPECT_EQ(heard, "front+ middle+ front~ middle~ front- middle- ");
}

TEST_F(Touches, CanBeHandedOnMidTouch)
{
    listen("list", 0, true);
    TouchListener& button = listen("button", 1, true);
    button.moved = [&](const Touch& touch) {
        // The flag goes down before the touch is sent again; otherwise the button would swallow it
        // once more. So the button hears a second began, the list its first, and the exchange
        // keeps later moves from doing this again.
        if (std::exchange(button.swallows, false))
            input().redispatchBegan(touch);
    };
    drag({1, 1}, {90, 1}, 2 * kFrameSeconds);
    EXPECT_EQ(heard, "button+ button+ list+ list~ button- list- ");
}

TEST_F(Touches, KeysCanBeStopped)
{
    Node* popup = Node::create();
    scene->addChild(popup);
    scene->addKeyListener({.released = [&](KeyEvent&) { heard += "scene "; }});
    popup->addKeyListener({.released = [&](KeyEvent& event) {
        heard += "popup ";
        popup->removeFromParent();
        // The popup hears the first release before the scene and stops it; by the second it is
        // gone, and the scene hears that one.
        event.stop();
    }});
    input().keyReleased(Key::Back);
    input().keyReleased(Key::Back);
    EXPECT_EQ(heard, "popup scene ");
}

TEST_F(Widgets, AClickNeedsAReachableWidgetAndAReleaseInside)
{
    Widget* frame = add<Widget>(scene, {0, 0, 100, 100});
    frame->setTouchEnabled(false);
    // Reaches from 50 to 150 while its frame ends at 100, so a touch at 120 is on the button but
    // outside the frame. Being transparent does not stop it from being clicked.
    Button* button = add<Button>(frame, {50, 0, 100, 100});
    button->setOpacity(0);
    const auto clicksOf = [&](Vec2 from, Vec2 to) { return drag(from, to), std::exchange(clicks, 0); };

    EXPECT_EQ(clicksOf({120, 50}, {60, 50}), 1);
    EXPECT_EQ(clicksOf({120, 50}, {300, 50}), 0);
    // What the frame clips away can no longer be touched, so 120 now misses.
    frame->setClipping(true);
    EXPECT_EQ(clicksOf({120, 50}, {120, 50}), 0);
    frame->setEnabled(false);
    EXPECT_EQ(clicksOf({60, 50}, {60, 50}), 0);
    frame->setEnabled(true);
    frame->setVisible(false);
    EXPECT_EQ(clicksOf({60, 50}, {60, 50}), 0);
    frame->setVisible(true);

    input().touchBegan(0, {60, 50});
    EXPECT_TRUE(button->isHighlighted());
    button->setEnabled(false);
    EXPECT_FALSE(button->isHighlighted());

    CheckBox* box = add<CheckBox>(scene, {300, 0, 40, 40});
    tap({320, 20});
    EXPECT_TRUE(box->isSelected());
}

TEST_F(Widgets, DraggingAnItemScrollsTheListInsteadOfClicking)
{
    ListView* list = add<ListView>(scene, {0, 0, 100, 200});
    for (int i = 0; i < 10; ++i) {
        Button* item = Button::create();
        item->setContentSize({100, 50});
        item->setOnClick([this] { ++clicks; });
        list->addItem(item);
    }
    list->arrange();
    const Node* inner = list->getInnerContainer();
    EXPECT_EQ(inner->getPositionY(), -300);

    tap({50, 180});
    // Stays inside the first row, which spans 150 to 200, yet counts as a scroll by 40 and not as
    // a click.
    drag({50, 155}, {50, 195}, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(inner->getPositionY(), -260, 0.01f);
    // A quick drag of 180 leaves 80 to go, which the view glides on by itself until it stops at
    // the end.
    drag({50, 10}, {50, 190}, 0.1f);
    runFor(1);
    EXPECT_EQ(inner->getPositionY(), 0);
    list->scrollToPercent(-50, 0.2f, false);
    runFor(0.2f);
    EXPECT_EQ(inner->getPositionY(), -300);
}

TEST_F(Widgets, ATextFieldEditsWholeCharacters)
{
    TextField* field = add<TextField>(scene, {0, 0, 200, 40});
    // Counts characters, not bytes: the four that fit take seven bytes in UTF-8, and backspace
    // removes the three of the last one together.
    field->setMaxLength(4);
    std::vector<TextField::Event> events;
    field->setOnEvent([&](TextField::Event event) { events.push_back(event); });

    input().textTyped("lost");
    tap({100, 20});
    input().textTyped("Zoë€uro");
    EXPECT_EQ(field->getText(), "Zoë€");
    input().keyPressed(Key::Backspace);
    tap({500, 500});
    input().textTyped("lost");
    EXPECT_EQ(field->getText(), "Zoë");
    using enum TextField::Event;
    EXPECT_EQ(events, (std::vector{Attached, Inserted, Deleted, Detached}));
}

namespace {

class Wheels : public Widgets {
protected:
    // Ten rows of 50 in a window 200 high: 300 points to scroll.
    ListView* addList(Node* parent, Rect area, ScrollView::Direction direction)
    {
        ListView* list = add<ListView>(parent, area);
        list->setDirection(direction);
        for (int i = 0; i < 10; ++i) {
            Button* item = Button::create();
            item->setContentSize({50, 50});
            list->addItem(item);
        }
        list->arrange();
        return list;
    }

    void turn(Vec2 at, Vec2 notches)
    {
        input().wheelTurned(at, notches);
        runFor(0.3f);
    }
};

} // namespace

TEST_F(Wheels, ScrollTheViewUnderThePointerAsADesktopDoes)
{
    ListView* rows = addList(scene, {0, 0, 100, 200}, ScrollView::Direction::Vertical);
    const Node* inner = rows->getInnerContainer();
    ASSERT_EQ(inner->getPositionY(), -300); // the first row at the top

    turn({50, 100}, {0, -1});
    EXPECT_EQ(inner->getPositionY(), -236); // down a notch shows what lies below
    // Notches that come faster than the view glides add up.
    input().wheelTurned({50, 100}, {0, -1});
    runFrames();
    turn({50, 100}, {0, -1});
    // Two more notches of 64 take it from -236 to -108.
    EXPECT_EQ(inner->getPositionY(), -108);
    // Five notches would be 320, but only 108 are left.
    turn({50, 100}, {0, -5});
    EXPECT_EQ(inner->getPositionY(), 0);
    turn({50, 100}, {0, 1.5f}); // a touchpad turns it by less than a notch
    EXPECT_EQ(inner->getPositionY(), -96);
    turn({500, 100}, {0, 1});
    EXPECT_EQ(inner->getPositionY(), -96);

    // A mouse has no wheel of its own for a row that scrolls sideways.
    ListView* strip = addList(scene, {200, 0, 200, 100}, ScrollView::Direction::Horizontal);
    turn({300, 50}, {0, -1});
    EXPECT_EQ(strip->getInnerContainer()->getPositionX(), -64);
    turn({300, 50}, {-0.5f, 0});
    EXPECT_EQ(strip->getInnerContainer()->getPositionX(), -32);
}

TEST_F(Wheels, GoToTheInnermostViewThatScrollsThatWayAndNotThroughWhatCoversIt)
{
    auto* pager = add<ScrollView>(scene, {0, 0, 200, 200});
    pager->setDirection(ScrollView::Direction::Horizontal);
    pager->setInnerContainerSize({600, 200});
    ListView* rows = addList(pager, {0, 0, 100, 200}, ScrollView::Direction::Vertical);
    const Node* inner = rows->getInnerContainer();

    turn({50, 100}, {0, -1});
    EXPECT_EQ(inner->getPositionY(), -236);
    // The rows scroll upright only, so a sideways turn passes on to the pager around them.
    turn({50, 100}, {1, 0});
    EXPECT_EQ(pager->getInnerContainer()->getPositionX(), -64);

    Widget* shade = add<Widget>(scene, {0, 0, 960, 640});
    // A widget that takes touches stops the wheel too, and further down a list that takes none
    // does not scroll by it.
    shade->setTouchEnabled(true);
    turn({50, 100}, {0, -1});
    EXPECT_EQ(inner->getPositionY(), -236);
    shade->setTouchEnabled(false);
    rows->setTouchEnabled(false);
    turn({50, 100}, {0, -1});
    EXPECT_EQ(inner->getPositionY(), -236);
}

TEST_F(Widgets, EnterPressesTheMainButtonOfWhatIsOnTop)
{
    const auto enter = [] {
        input().keyPressed(Key::Enter);
        input().keyReleased(Key::Enter);
    };
    int popupClicks = 0;
    Button* start = add<Button>(scene, {0, 0, 100, 100});
    start->setMainButton(true);
    add<Button>(scene, {200, 0, 100, 100});

    input().keyPressed(Key::Enter);
    EXPECT_TRUE(start->isHighlighted());
    input().keyReleased(Key::Enter);
    EXPECT_EQ(std::exchange(clicks, 0), 1);

    // A popup's shade covers the screen.
    Widget* shade = add<Widget>(scene, {0, 0, 960, 640});
    shade->setTouchEnabled(true);
    Button* ok = add<Button>(shade, {400, 300, 100, 60});
    // Replaces the handler that add() gave, so that the popup's clicks are counted apart.
    ok->setOnClick([&] { ++popupClicks; });
    ok->setMainButton(true);
    enter();
    EXPECT_EQ(popupClicks, 1);
    // With the popup's button hidden, Enter must not fall through the shade to the start button.
    ok->setVisible(false);
    enter();
    EXPECT_EQ(popupClicks + clicks, 1);
    shade->removeFromParent();

    TextField* field = add<TextField>(scene, {500, 0, 200, 40});
    int submitted = 0;
    field->setOnEvent([&](TextField::Event event) { submitted += event == TextField::Event::Detached; });
    tap({600, 20});
    clicks = 0;
    enter();
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(clicks, 0);

    start->setEnabled(false);
    enter();
    EXPECT_EQ(clicks, 0);
    start->setEnabled(true);
    start->setMainButton(false);
    enter();
    EXPECT_EQ(clicks, 0);
}
