/*
 * Shows the available tournaments as cards and opens the one that is tapped or chosen with the
 * next button. Entering the scene requests the list, and the answer rebuilds the carousel, whose
 * selection then drives the info panel at the bottom. Taps, the next button and the cards' own
 * events all end in tournamentSelected, which picks the view or scene to open from the card's
 * state.
 */
#include "ui/competition/tournaments/TournamentListScene.h"

#include "core/Utils.h"
#include "core/scenes/TransitionManager.h"
#include "engine/actions/Actions.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "progress/TournamentManager.h"
#include "ui/competition/CompetitionParts.h"
#include "ui/competition/tournaments/TournamentDelegate.h"
#include "ui/competition/tournaments/TournamentInfoView.h"
#include "ui/competition/tournaments/TournamentJoinView.h"
#include "ui/competition/tournaments/TournamentScene.h"
#include "ui/menus/MenuOverlay.h"

using namespace engine;

namespace {

constexpr float kCardWidth = 960;
constexpr float kCardOverlap = 0.2f;
constexpr float kPanelSlideSeconds = 0.15f;
constexpr float kPanelHiddenHeights = 1.5f;

void enterTournament(const std::shared_ptr<TournamentStatus>& status)
{
    // The lambda holds its own shared pointer, so the status lives at least until the scene has
    // been created from it.
    TransitionManager::getInstance()->pushScene([status] { return TournamentScene::create(status); },
                                                TransitionType::Scene);
}

} // namespace

bool TournamentListScene::init()
{
    setName("tournament_list");
    root = addFullScreenLayout(this, "tournament_list_screen.csb");
    MenuOverlay* topBar = root ? MenuOverlay::create() : nullptr;
    // One check covers both failures, as topBar is also null when the layout didn't load.
    if (!topBar) {
        return false;
    }
    addChild(topBar);

    carousel = std::make_unique<ScrollViewCarousel>(findNode<ScrollView>(root, "list"), kCardWidth, kCardOverlap);
    carousel->itemTapped.addHandler([this](int index) { tournamentSelected(cardAt(index)); });
    carousel->selectionChanged.addHandler([this](int) { updateBottomBarInfo(); });
    onClick(root, "backButton", [] { TransitionManager::getInstance()->popScene(TransitionType::Scene); });
    onClick(root, "nextButton", [this] { tournamentSelected(cardAt(carousel->getSelectedItem())); });

    listenWhileOnStage(this, TournamentManager::getInstance()->onAvailableTournaments,
                       [this](const TournamentManager::StatusList& statuses) { populateTournamentList(statuses); });
    watchConnection(this, [] { TournamentManager::getInstance()->refreshAvailableTournaments(); });
    // update() uses the carousel without a null check, so updates are scheduled after it has been
    // made.
    scheduleUpdate();
    return true;
}

void TournamentListScene::onEnter()
{
    Scene::onEnter();
    spinner = replaceSpinner(spinner, root);
    // The cards of an earlier visit stay until the new list arrives, but the button and panel that
    // act on them are hidden meanwhile.
    setShown(root, "nextButton", false);
    setShown(root, "infoPanel", false);
    TournamentManager::getInstance()->refreshAvailableTournaments();
}

void TournamentListScene::populateTournamentList(const std::vector<std::shared_ptr<TournamentStatus>>& statuses)
{
    // Clearing the member with the removal keeps a later list or onEnter from touching a spinner
    // that is gone.
    if (Node* waiting = std::exchange(spinner, nullptr)) {
        waiting->removeFromParent();
    }
    carousel->removeAllItems();
    for (const std::shared_ptr<TournamentStatus>& status : statuses) {
        const TournamentDefinition* tournament =
            TournamentManager::getInstance()->getDefinition(status->tournamentid());
        // A status whose tournament has no definition here gets no card, so a card's index can
        // differ from its index in statuses.
        if (TournamentDelegate* card = tournament ? TournamentDelegate::create(tournament) : nullptr) {
            card->selected.addHandler([this](TournamentDelegate* chosen) { tournamentSelected(chosen); });
            carousel->addItem(card);
        }
    }
    carousel->layout();
    setShown(root, "nextButton", true);
    // Runs last because it reads the selected card, which must come from the new set. With an
    // empty list it finds none and leaves the panel as it was.
    updateBottomBarInfo();
}

TournamentDelegate* TournamentListScene::cardAt(int index) const
{
    // Guards the carousel against an index outside its items: with 3 cards, 0 to 2 are valid, and
    // -1 or 3 gives null.
    const bool exists = index >= 0 && index < carousel->getItemCount();
    return exists ? static_cast<TournamentDelegate*>(carousel->getItemByIndex(index)) : nullptr;
}

void TournamentListScene::tournamentSelected(TournamentDelegate* card)
{
    const std::shared_ptr<TournamentStatus> status = card ? card->getStatus() : nullptr;
    if (!status) {
        return;
    }
    // Locked is tested first, so a locked card shows its requirements even if it is also joined.
    if (card->isLocked()) {
        addToSceneOf(this, TournamentInfoView::create(status));
    } else if (card->isJoined()) {
        enterTournament(status);
    } else if (TournamentJoinView* question = TournamentJoinView::create(status)) {
        question->joined.addHandler([status] { enterTournament(status); });
        addChild(question);
    }
}

void TournamentListScene::updateBottomBarInfo()
{
    const TournamentDelegate* card = cardAt(carousel->getSelectedItem());
    if (!card) {
        return;
    }
    Node* panel = setShown(root, "infoPanel", true);
    setText(panel, "title", card->getDefinition().name);
    // Other cards skip this, so the panel keeps its last standing while it slides out.
    if (card->isJoined()) {
        showStanding(panel, *card);
    }
    // Joined rests at 0; otherwise the panel goes one and a half heights down, for example to -300
    // for a height of 200.
    const float y = card->isJoined() ? 0 : -kPanelHiddenHeights * panel->getContentSize().height;
    // A quick change of selection can come during a slide; stopping it keeps two moves from
    // pulling at the panel together.
    panel->stopAllActions();
    panel->runAction(act::moveTo(kPanelSlideSeconds, {root->getContentSize().width / 2, y}));
}

void TournamentListScene::showStanding(Node* panel, const TournamentDelegate& card)
{
    const TournamentDefinition& tournament = card.getDefinition();
    const int position =
        TournamentManager::getTournamentPosition(PlayerInfo::instance->getPlayerId(), card.getStatus());
    setText(panel, "position", Utils::makeShortString("%d/%d", position, card.getStatus()->participants_size()));

    int attempts = 0;
    // Sums what is left over all races: 3, 2, 0 and 1 left of 3 attempts in each of 4 races shows
    // as 6/12.
    for (int race = 0; race < tournament.raceCount; ++race) {
        attempts += TournamentManager::getInstance()->getRemainingAttempts(tournament.id, race);
    }
    setText(panel, "attempts",
            Utils::makeShortString("%d/%d", attempts, tournament.raceCount * tournament.raceAttempts));
}
