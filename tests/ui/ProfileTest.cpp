/*
 * Drives the profile screen with scripted taps and typing, then compares what the player's record
 * holds with what the screen shows. The screen has two forms: create(false) asks for a first name
 * and ends by its next button, while create(true) is the full form with flag, statistics and an ok
 * button. Where a test depends on the old name or flag, it sets it in the record before creating
 * the screen.
 */
#include "engine/Display.h"
#include "engine/input/Input.h"
#include "engine/ui/ListView.h"
#include "online/GameServer.h"
#include "tests/ui/PopupTest.h"
#include "ui/menus/profile/PlayerProfileScreen.h"

using namespace engine;

using Profile = PopupTest;

TEST_F(Profile, FirstNamingEndsOnlyWithAName)
{
    player().setPlayerName("");
    const auto screen = open(PlayerProfileScreen::create(false));
    int exits = 0;
    screen->setOnExit([&] { ++exits; });
    EXPECT_EQ(textOf("next"), "Enter Name");
    // A tap outside must not dismiss this form; the exit count of 1 at the end covers this tap
    // too.
    tapOutside();
    play("tap next\ntype Sh1t\nwait 1\ntap next\nwait 1");
    EXPECT_EQ(player().getPlayerName(), "");
    EXPECT_EQ(textOf("nickname"), localized("<censored>"));
    // The field now holds the placeholder, which must not pass as a name either.
    tap("next");
    ASSERT_TRUE(isOpen(screen));

    // A lone space counts as no name: the first tap on next must leave the form open, or there
    // would be no field left to type in.
    findNode<TextField>(screen, "nickname")->setText(" ");
    play("tap next\ntap nickname\ntype Jörð\nwait 1\ntap next");
    EXPECT_EQ(player().getPlayerName(), "Jörð");
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(countEvents("tutorial_profile_ok"), 1);
}

TEST_F(Profile, TheFullFormStaysOnBackButLeavesByItsButtonsWithTheOldName)
{
    player().setPlayerName("Ada");
    const auto screen = open(PlayerProfileScreen::create(true));
    findNode<TextField>(screen, "nickname")->setText("Sh1t");
    play("key back\nwait 1");
    ASSERT_TRUE(isOpen(screen));
    EXPECT_EQ(textOf("nickname"), localized("<censored>"));

    // The refused text was replaced by the placeholder, so it has to be entered again to try the
    // other way out.
    findNode<TextField>(screen, "nickname")->setText("Sh1t");
    play("tap ok\nwait 1");
    EXPECT_FALSE(isOpen(screen));
    EXPECT_EQ(player().getPlayerName(), "Ada");
}

TEST_F(Profile, ALongNameLosesWholeCharacters)
{
    player().setPlayerName("");
    open(PlayerProfileScreen::create(true));
    play("tap nickname\ntype ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ\nwait 1\nkey back");
    // The letter takes two bytes in UTF-8, so a cut inside one would leave a stray byte and fail
    // the match. The group makes the count apply to both bytes: 8 to 16 letters are 16 to 32
    // bytes.
    EXPECT_THAT(player().getPlayerName(), testing::MatchesRegex("(Ж){8,16}"));
}

TEST_F(Profile, APickedFlagOutlastsTheServersSuggestion)
{
    // Without a connection there would be no suggestion to outlast, and the test would pass for
    // nothing.
    ASSERT_TRUE(GameServer::instance->connected);
    player().setPlayerName("Ada");
    player().setPlayerFlag("default");
    PlayerProfileScreen::create(true)->show(101);
    // Changed after the screen is shown but before any frame runs, so a suggestion arriving in the
    // next second meets a flag that is already picked.
    player().setPlayerFlag("fi");
    runFor(1);
    EXPECT_EQ(player().getPlayerFlag(), "fi");

    // The picker opens at the player's flag, so its neighbour is in view.
    play("tap flagButton\nwait 1\ntap flag_fj");
    EXPECT_EQ(player().getPlayerFlag(), "fj");
    EXPECT_FALSE(findVisibleNode("flagGrid"));
}

TEST_F(Profile, AHeldFlagShowsItsCountrysNameAboveIt)
{
    player().setPlayerFlag("se");
    PlayerProfileScreen::create(true)->show(101);
    play("tap flagButton\nwait 1");
    EXPECT_FALSE(findVisibleNode("flagNameTag"));
    // The picker opens at the player's flag: flags of its top row, of the middle and of the bottom row.
    for (const auto& [flag, country] : {std::pair{"se", "Sweden"}, {"sg", "Singapore"}, {"sd", "Sudan"}}) {
        const Rect held = screenRect(requireVisibleNode(std::string("flag_") + flag));
        // The touch is left down, since the name tag shows only while a flag is held.
        input().touchBegan(0, held.center());
        runFrames();
        EXPECT_EQ(textOf("flagNameTag/flagName"), country);
        const Rect tag = screenRect(requireVisibleNode("flagNameTag"));
        const Rect grid = screenRect(requireVisibleNode("flagGrid"));
        EXPECT_FALSE(tag.overlaps(held)) << flag << "'s name leaves it in view";
        // Two opposite corners inside the grid put the whole upright rectangle inside it.
        EXPECT_TRUE(grid.contains({tag.x, tag.y}) && grid.contains({tag.maxX(), tag.maxY()})) << flag;
        // Let go away from it, which picks nothing.
        input().touchEnded(0, held.center() + Vec2(0, 2 * held.height));
        runFrames();
        EXPECT_FALSE(findVisibleNode("flagNameTag")) << flag;
        EXPECT_EQ(player().getPlayerFlag(), "se");
    }
    tap(screenRect(requireVisibleNode("flag_sg")).center());
    runFor(0.5f);
    EXPECT_EQ(player().getPlayerFlag(), "sg");
}

TEST_F(Profile, StatisticsFillRowsByTheirWidths)
{
    career().set_maxwcrank(12.3456f);
    career().mutable_vehiclestatus(0)->clear_vehiclestats();
    const auto screen = open(PlayerProfileScreen::create(true));
    const Node::Children& rows = findNode<ListView>(screen, "listView")->getItems();
    std::vector<std::size_t> cells;
    for (const Node* row : rows)
        cells.push_back(row->findDescendant("header") ? 0 : row->getChildren().size());
    // A 0 stands for a header row, other numbers for the cells in a row. Row 2 is thus the first
    // one below the first header.
    EXPECT_THAT(cells, testing::ElementsAre(1, 0, 3, 3, 2, 2, 0, 1));
    // The rank is shown in thousandths, rounded and grouped: 12.3456 becomes 12345.6, then 12 346.
    EXPECT_EQ(findNode<Label>(rows[2], "value")->getText(), "12 346");
}

TEST_F(Profile, TheDialogStaysOnTheScreenWhileTheNameIsTyped)
{
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full);
        const auto screen = open(PlayerProfileScreen::create(full));
        play("tap nickname\nwait 1");
        for (const char* name : {"dialog", "title", "ok"}) {
            SCOPED_TRACE(name);
            const Rect box = findNode(screen, name)->getWorldBoundingBox();
            EXPECT_GE(box.x, 0);
            EXPECT_GE(box.y, 0);
            EXPECT_LE(box.maxX(), visibleSize().width);
            EXPECT_LE(box.maxY(), visibleSize().height);
        }
        // Both forms have a node called nickname, so the first form goes before the second opens.
        screen->removeFromParent();
    }
}
