/*
 * Registers the competition screens by name, each with a function that brings the game to that
 * screen. The functions first put the progress managers into a suitable state, then either push a
 * scene or add a popup to the running one. They change the career and the calendar of the session
 * and do not restore them, so a screen opened later starts from what an earlier one left. Most cup
 * screens go through showCups, and the tournament screens through listTournaments.
 */
#include "content/levels/LevelDefinition.h"
#include "core/Utils.h"
#include "core/json/JsonParser.h"
#include "core/scenes/TransitionManager.h"
#include "core/widgets/GridPageDelegate.h"
#include "engine/Display.h"
#include "engine/io/Clock.h"
#include "engine/scene/SceneStack.h"
#include "engine/scene/Sprite.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "progress/RewardManager.h"
#include "progress/TournamentManager.h"
#include "tools/drive/GameSession.h"
#include "tools/drive/screens/SampleRaces.h"
#include "tools/drive/screens/Screens.h"
#include "ui/competition/CompetitionParts.h"
#include "ui/competition/TrackCard.h"
#include "ui/competition/challenges/SocialTab.h"
#include "ui/competition/cups/RaceEventDelegate.h"
#include "ui/competition/cups/SkipCupTimerPopup.h"
#include "ui/competition/leaderboards/LeaderboardScene.h"
#include "ui/competition/leaderboards/TrackLeaderboard.h"
#include "ui/competition/leagues/CupUnlockedPopup.h"
#include "ui/competition/leagues/LeagueOverviewPopup.h"
#include "ui/competition/leagues/LeaguePopup.h"
#include "ui/competition/leagues/LeagueUnlockedPopup.h"
#include "ui/competition/tournaments/TournamentInfoView.h"
#include "ui/competition/tournaments/TournamentJoinView.h"
#include "ui/competition/tournaments/TournamentListScene.h"
#include "ui/competition/tournaments/TournamentScene.h"
#include "ui/menus/MainMenuSelectLevel.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float kSampleRank = 11.5f;

// Adds to whatever scene is running at this moment, so a scene that should carry the node has to
// be pushed first.
void show(Node* node)
{
    scenes().getRunningScene()->addChild(node);
}

void push(GameSession& game, TransitionManager::SceneFactory factory)
{
    TransitionManager::getInstance()->pushScene(std::move(factory), TransitionType::None);
    // Gives the pushed scene time to become the running one, on which show and the callers rely.
    game.runFor(0.5f);
}

void showCups(GameSession& game, int gridRow)
{
    // Needs a screen with this button in view, so the cups can be opened from the main menu but
    // not from an arbitrary scene.
    game.tap("modeEvents");
    game.runFor(1);
    Node* list = game.runUntilNode("leagueButton");
    // Climbs from a button known to be in the list to the list around it. The button must have a
    // ListView above it, as the loop has no other end.
    while (!dynamic_cast<ListView*>(list)) {
        list = list->getParent();
    }
    auto* grid = static_cast<ListView*>(list);
    // Turns a row into a share of the list: row 5 of 20 items gives 25 percent. The factor is a
    // float, so the division does not round down to 0.
    grid->jumpToPercent(100.0f * gridRow / grid->getItems().size());
    game.runFrames(2);
}

void showSuperCups(GameSession& game)
{
    RewardManager* rewards = RewardManager::getInstance();
    const std::vector<RewardStatus*> chests = rewards->getSpecialCupRewards();
    // Puts three chests into three different states, one with a running timer, one open and one
    // won. This comes before showCups, so that the list is opened on the finished state. At least
    // three special cups are needed.
    rewards->startCupTimer(chests.at(0)->id());
    chests.at(1)->set_vehicleid("jeep");
    rewards->setRewardState(chests.at(1), RewardState::Open);
    rewards->setRewardState(chests.at(2), RewardState::Won);
    showCups(game, 1);
}

// Returns the first that the server offers.
TournamentManager::Status listTournaments(GameSession& game)
{
    // The manager is filled from the JSON file before the scene is created, and the list must hold
    // at least one available tournament for the result below.
    TournamentManager::getInstance()->initTournaments(getJsonString("json/tournaments.json", false));
    push(game, TournamentListScene::create);
    return TournamentManager::getInstance()->getAvailableTournaments().at(0);
}

TournamentManager::Status enterTournament(GameSession& game)
{
    TournamentManager::Status status = listTournaments(game);
    // Captures the status by value, because the factory is handed over to the TransitionManager
    // and must not refer to a local variable of this function.
    push(game, [status] { return TournamentScene::create(status); });
    return status;
}

void showChallenges(GameSession& game)
{
    // Created outside the factory so that the pointer is still at hand after the push, when the
    // challenges are delivered to it.
    SocialTab* page = SocialTab::create(nullptr);
    push(game, [page] {
        Scene* scene = Scene::create();
        Sprite* backdrop = Sprite::create("ui/panelkit/kit/backdrop.png");
        backdrop->setPosition(visibleSize().center());
        page->setPosition(visibleSize().center());
        scene->addChild(backdrop);
        scene->addChild(page);
        return scene;
    });
    // The list is built with a count and a value, so it holds one sample challenge.
    const auto recent = std::make_shared<std::vector<std::shared_ptr<Challenge>>>(1, sampleChallenge(kSampleTrack));
    // Calls the handler directly with a successful result, so the tab fills without a request
    // being made.
    page->recentChallengesReceived(recent, 0, RequestStatus::Ok);
}

void showTrackCards(GameSession&)
{
    float x = visibleSize().width / 2 - 272;
    for (const char* levelId : {kSampleTrack, "rust_track3"}) {
        TrackCard* card = TrackCard::create(sampleLevel(levelId));
        // std::exchange returns the old x and moves on by 288 for the next card. On a screen 960
        // wide the cards stand at 208 and 496.
        card->setPosition(std::exchange(x, x + 288), 150);
        show(card);
        // The method of the card, not the function above, which has just added the card to the
        // scene.
        card->show(true);
    }
}

// The track list of the cup with the most tracks, which may be locked: the row that opens it stays out of sight.
void showLongestCupInfo(GameSession& game)
{
    // Also brings up the menu scene that the cast below takes for granted.
    showCups(game, 0);
    // The projection compares the cups by their number of tracks; among equals the first is taken.
    // The definitions must not be empty.
    const auto& cups = RaceEventManager::getInstance()->getDefinitions().pointers();
    RaceEventDefinition* longest = *std::ranges::max_element(
        cups, {}, [](const RaceEventDefinition* cup) { return cup->levelDefinitions.size(); });
    auto* menu = static_cast<MainMenuSelectLevel*>(scenes().getRunningScene());
    RaceEventDelegate* row = RaceEventDelegate::create(longest, menu, false);
    row->setVisible(false);
    show(row);
    // Called directly in place of a tap on the row, so neither its being hidden nor a lock on the
    // cup stands in the way.
    row->populateRaceInfo();
}

void addCupScreens(Screens& screens)
{
    screens["cups"] = [](GameSession& game) { showCups(game, 0); };
    screens["cups-super"] = showSuperCups;
    screens["cups-normal"] = [](GameSession& game) { showCups(game, 5); };
    screens["cup-info"] = [](GameSession& game) {
        showCups(game, 3);
        game.tap("infoButton");
    };
    screens["cup-info-longest"] = showLongestCupInfo;
    // The popup closes itself once no timer runs.
    screens["cup-skip-timer"] = [](GameSession&) {
        RewardManager* rewards = RewardManager::getInstance();
        const std::string cupId = rewards->getSpecialCupRewards().at(0)->id();
        rewards->startCupTimer(cupId);
        show(SkipCupTimerPopup::create(cupId, nullptr));
    };
    screens["cup-unlocked"] = [](GameSession&) {
        show(CupUnlockedPopup::create(RaceEventManager::getInstance()->getDefinitions().front()));
    };
    screens["track-card"] = showTrackCards;
}

// Serves the popups whose create takes no argument. The rank is set first, so that it is already
// in place when the popup is built, and it stays set afterwards.
template <class Kind>
void showAtSampleRank(GameSession&)
{
    PlayerInfo::instance->setWcRank(kSampleRank);
    show(Kind::create());
}

void addTournamentScreens(Screens& screens)
{
    screens["tournament-list"] = listTournaments;
    screens["tournament-info"] = [](GameSession& game) { show(TournamentInfoView::create(listTournaments(game))); };
    screens["tournament-join"] = [](GameSession& game) { show(TournamentJoinView::create(listTournaments(game))); };
    screens["tournament"] = enterTournament;
    screens["tournament-final"] = [](GameSession& game) {
        // Jumps to one second past the end: with 3600 seconds left the calendar moves by 3601. The
        // tournament is entered while it still runs, and the second that follows lets the open
        // scene react to its end.
        clock::jumpCalendar(std::chrono::seconds(enterTournament(game)->endtimestamp() - Utils::getTimeStampNow() + 1));
        game.runFor(1);
    };
}

} // namespace

// Assigning to a name that is already in the map replaces its function, so the names have to
// differ from those of the other screens.
void addCompetitionScreens(Screens& screens)
{
    addCupScreens(screens);
    addTournamentScreens(screens);
    screens["league-overview"] = showAtSampleRank<LeagueOverviewPopup>;
    screens["league-reached"] = showAtSampleRank<LeagueUnlockedPopup>;
    screens["league-card"] = showAtSampleRank<LeaguePopup>;
    screens["leaderboard-track"] = [](GameSession&) { show(TrackLeaderboard::create(sampleLevel(kSampleTrack))); };
    // The same class as above, created without a track.
    screens["leaderboard-points"] = [](GameSession&) { show(TrackLeaderboard::create(nullptr)); };
    screens["leaderboard-scene"] = [](GameSession& game) {
        push(game, [] { return LeaderboardScene::create(kSampleTrack); });
    };
    screens["challenges"] = showChallenges;
}
