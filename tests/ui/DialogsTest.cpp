/*
 * Opens popups and menu pages, answers them with taps, keys and typed text, and checks what stays
 * open and how often the callbacks ran. What would leave the game, such as opening a link, is read
 * from the calls that the test host recorded.
 */
#include "core/audio/AudioManager.h"
#include "engine/Engine.h"
#include "engine/scene/SceneStack.h"
#include "online/GameServer.h"
#include "online/KRAccountManager.h"
#include "progress/missions/Mission.h"
#include "progress/missions/MissionManager.h"
#include "tests/ui/PopupTest.h"
#include "ui/menus/account/CloudStatusConflictPopup.h"
#include "ui/menus/account/ConnectToTeskAccountPopup.h"
#include "ui/menus/account/ConnectingPopup.h"
#include "ui/menus/popups/CommercialBreakLayer.h"
#include "ui/menus/popups/GenericPopup.h"

#include <fstream>

using namespace engine;

using Dialogs = PopupTest;

TEST_F(Dialogs, AMessageClosesEveryWayUnlessItIsLocked)
{
    // Each way out gets a message of its own: the button, the X, a tap beside the card and the
    // back key.
    for (const char* way : {"tap okButton", "tap X", "tap 4 320", "key back"}) {
        const auto message = open(GenericPopup::createOk("Title", "Text"));
        play(way);
        EXPECT_FALSE(isOpen(message)) << way;
    }
    int presses = 0;
    // The locked message has no X, and its button runs the action without closing it. The tap
    // outside and the back key must neither close it nor count as a press.
    const auto locked = open(GenericPopup::createWithCustomButton("Title", "Text", "UPDATE", true, [&] { ++presses; }));
    EXPECT_FALSE(findVisibleNode("X"));
    play("expect-text okButton UPDATE\ntap okButton\ntap 4 320\nkey back");
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(isOpen(locked));
}

TEST_F(Dialogs, OnlyYesRunsAQuestionsAction)
{
    int yeses = 0;
    // Both answers share one counter, so an action that also ran on "no" would make it 2.
    for (const char* answer : {"no", "yes"}) {
        const auto question = open(GenericPopup::createYesNo("Title", "Text", [&] { ++yeses; }));
        tap(answer);
        EXPECT_FALSE(isOpen(question));
    }
    EXPECT_EQ(yeses, 1);

    play("open quit\ntap yes");
    EXPECT_TRUE(frameLoop().isEnding());
}

TEST_F(Dialogs, TheCommercialBreakCanBeTappedAwayAfterFiveSeconds)
{
    CommercialBreakLayer* card = CommercialBreakLayer::create();
    scenes().getRunningScene()->addChild(card, 101);
    bool shown = false;
    card->show([&] { shown = true; });
    runFor(1.5f);
    EXPECT_FALSE(shown);
    // The first tap comes about 1.5 + 3 = 4.5 seconds after the start, too early to close the
    // card. A second later the callback has run, and the card is still there for the second tap.
    play("wait 3\ntap Panel_3\nwait 1");
    EXPECT_TRUE(shown);
    tap("Panel_3");
    EXPECT_FALSE(findVisibleNode("Panel_3"));
}

TEST_F(Dialogs, SettingsSwitchSoundsAndBackClosesOneScreenAtATime)
{
    play("open settings\nexpect-text versionLabel 0.45.0 (27/49)\ntap soundMusic");
    EXPECT_TRUE(AudioManager::getInstance()->isMusicMuted());
    EXPECT_FALSE(AudioManager::getInstance()->isEffectsMuted());
    play("tap soundMusic\ntap credits\nwait 1\nkey back");
    EXPECT_FALSE(AudioManager::getInstance()->isMusicMuted());
    EXPECT_FALSE(findVisibleNode("credits_popup"));
    // This tap works only if the back key before it closed the credits and left the settings open.
    play("tap privacyPolicy\nkey back");
    EXPECT_EQ(getHost().getCalls("openURL").size(), 1u);
    EXPECT_FALSE(findVisibleNode("versionLabel"));
}

// A computer has no web site of the game: its terms and privacy policy are pages that come with it, and what has
// nothing behind it is not offered.
TEST_F(Dialogs, LinksLeadToShippedPagesAndNothingLeadsNowhere)
{
    const auto openedPage = [this] {
        const std::string url = getHost().getCalls("openURL").back().argument<std::string>(0);
        EXPECT_THAT(url, testing::StartsWith("file:///"));
        std::ifstream page(url.substr(std::string("file://").size()));
        return std::string(std::istreambuf_iterator<char>(page), {});
    };
    play("open settings\nwait 1");
    EXPECT_FALSE(findVisibleNode("korvane") || findVisibleNode("facebook"));
    // Measures from the dialog's lower edge to that of the privacy link, the lowest row.
    const auto roomBelow = [] {
        return screenRect(requireVisibleNode("privacyPolicy")).y - screenRect(requireVisibleNode("dialog")).y;
    };
    EXPECT_LT(roomBelow(), 88) << "no empty row below the last one";
    play("resize 1600 720\nwait 1");
    EXPECT_LT(roomBelow(), 88) << "nor once the window is resized";
    play("tap privacyPolicy");
    EXPECT_THAT(openedPage(),
                testing::HasSubstr("Nothing leaves the machine but the connection to the local game server"));
    play("key back\nopen first-naming\nwait 1\ntap tos");
    EXPECT_THAT(openedPage(), testing::HasSubstr("Terms of use"));
}

TEST_F(Dialogs, PickingALanguageRebuildsTheMenu)
{
    play("open languages\ntap flagGrid/button[1]\nwait 2\nuntil-scene main_menu");
    EXPECT_EQ(LocalizationManager::getInstance()->getLanguage(), Language::Pirate);
    EXPECT_FALSE(findVisibleNode("language_selection"));
}

TEST_F(Dialogs, ADailyMissionCanBeChangedWhileChangesLast)
{
    // A reference to the manager's own list, so its front shows the replacement after the repick.
    // The old id is copied for the comparison.
    const auto& missions = MissionManager::getInstance()->getActiveDailyMissions();
    ASSERT_FALSE(missions.empty());
    const std::string first = missions.front()->getId();
    play("open daily-missions\nexpect-text repicks REPICKS: 1\ntap repick[0]\nexpect-text repicks REPICKS: 0");
    EXPECT_NE(missions.front()->getId(), first);
    EXPECT_FALSE(findVisibleNode("repick"));
}

TEST_F(Dialogs, AConflictShowsBothCareersAndIsAnsweredOnce)
{
    using Response = CloudStatusConflictPopup::CloudConflictResolveResponse;
    // Adds the difference, so that the career ends up with exactly 70 coins whatever it held
    // before.
    player().addCoins(70 - player().getCoins());
    const auto cloud = std::make_shared<GameStatus>();
    cloud->set_wcrank(2.5f);
    std::vector<Response> responses;
    open(CloudStatusConflictPopup::create(player().getGameStatus(), cloud,
                                          [&](Response response) { responses.push_back(response); }));
    // Ranks are shown as points, a thousand to a rank: 2.5 reads 2500.
    play("expect-text localStatus/coins 70\nexpect-text cloudStatus/coins 0\nexpect-text cloudStatus/rankPoints 2500");
    // The position is kept because the first tap may take the button away; the second then hits
    // the same spot. The tap outside must give no answer either.
    const Vec2 cloudButton = screenRect(requireVisibleNode("cloudStatus/button")).center();
    tapOutside();
    tap(cloudButton);
    tap(cloudButton);
    EXPECT_THAT(responses, testing::ElementsAre(Response::Cloud));
}

TEST_F(Dialogs, TheConnectingSignGoesWithTheFirstOfSeveralConnections)
{
    open(ConnectingPopup::create());
    GameServer::instance->onConnected();
    runFor(1);
    // The second report finds the sign already gone and must do no harm.
    GameServer::instance->onConnected();
    EXPECT_FALSE(findVisibleNode("cancelButton"));
}

TEST_F(Dialogs, AnEmailLoginTakesAnAddressAndACodeThenSyncs)
{
    // The address is still empty at this first press, so the step that asks for a code must not
    // open.
    play("open account-buttons\nexpect-text emailAccount Disconnected\ntap emailAccount\nwait 1\ntap enterEmailButton");
    EXPECT_FALSE(findVisibleNode("validatePopup"));
    play("tap email\ntype ada@example.com\ntap enterEmailButton\ntap validationCode\ntype 1234\ntap "
         "validateButton\nwait 2");
    EXPECT_FALSE(findVisibleNode("connectingPopup"));
    play("expect-text emailAccount Connected\ntap emailAccount\nwait 1\nexpect-text emailAccount Disconnected");
}

TEST_F(Dialogs, ALoginThatOutlivesItsPopupStillSyncs)
{
    auto* popup = ConnectToTeskAccountPopup::create(ConnectToTeskAccountPopup::AccountType::Google);
    popup->show(101);
    popup->close();
    // Lets go of the closed popup before the login is answered, so the sync cannot depend on it.
    // The pointer is not used after this.
    drainReleasePool();
    runFor(1);
    EXPECT_TRUE(KRAccountManager::getInstance()->isGoogleConnected());
    EXPECT_FALSE(getHost().getCalls("fetchPrivateData").empty());
}
