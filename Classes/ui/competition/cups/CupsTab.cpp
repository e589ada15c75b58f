/*
 * Builds the cups page and decides what happens when the player comes to it or leaves it. init()
 * puts the league summary into the grid first, then the super cups and the normal cups, and keeps
 * the cup rows in a list that the unlocking and the league ripple go through. On entering, unlocks
 * are queued with the TransitionManager before the latest cup result is handed to the summary.
 * Leaving cuts a running rank animation short and settles its outcome.
 */
#include "ui/competition/cups/CupsTab.h"

#include "core/scenes/TransitionManager.h"
#include "core/widgets/GridPageDelegate.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/render/Program.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "progress/RewardManager.h"
#include "ui/competition/CompetitionParts.h"
#include "ui/competition/cups/RaceEventDelegate.h"
#include "ui/menus/MainMenuSelectLevel.h"
#include "ui/menus/MenuParts.h"

using namespace engine;

namespace {

constexpr int kCupsPage = static_cast<int>(MainMenuSelectLevel::ContentFilter::Events);
// The summary and the headers lie above the cups, and the list scrolls by share, not by row.
constexpr int kUnlockScrollRows = 4;

} // namespace

bool CupsTab::init(MainMenuSelectLevel* mainMenu)
{
    host = mainMenu;
    return initStudio("CupsTab.csb");
}

bool CupsTab::initStudio(const std::string& file)
{
    grid = addCompetitionPage(this, file, root);
    if (!grid) {
        return false;
    }
    progressShader = programs().find("progressbar_circle");
    // Without the program the location stays -1, and refreshProgressBar() then leaves the ring
    // alone.
    progressUniform = progressShader ? progressShader->getUniformLocation("u_progress") : -1;
    // Has to follow the shader lookup, which the ring's material needs, and precede the cups, so
    // that the summary lies above them.
    refreshLeagueSummary(nullptr);
    populateEventList();
    return true;
}

void CupsTab::populateEventList()
{
    const RaceEventManager* cups = RaceEventManager::getInstance();
    rows.clear();
    RewardManager::getInstance()->refresh();

    addGridHeader(grid, localized("SUPER CUPS"), true);
    for (const RewardStatus* reward : RewardManager::getInstance()->getSpecialCupRewards()) {
        // The reward's id doubles as the cup's id. An id without a definition gives null, which
        // addCupRow() skips.
        addCupRow(cups->getDefinition(reward->id()), true);
    }
    addGridHeader(grid, localized("NORMAL CUPS"), false);
    for (RaceEventDefinition* cup : cups->getDefinitions()) {
        if (cup->id != RaceEventManager::kTestCup || PlayerInfo::instance->debugMode) {
            addCupRow(cup, false);
        }
    }
    grid->addRow(kPageEndSpace, nullptr);
}

void CupsTab::addCupRow(RaceEventDefinition* cup, bool special)
{
    RaceEventDelegate* row = cup ? RaceEventDelegate::create(cup, host, special) : nullptr;
    // Nothing is stored for a missing cup or row, so code that walks the rows needs no null check.
    if (!row) {
        return;
    }
    row->levelRequested.addHandler([this](LevelDefinition* level) { levelRequested(level); });
    grid->additem(row);
    rows.push_back(row);
}

void CupsTab::updateEventUnlocks()
{
    for (int i = 0; i < std::ssize(rows); ++i) {
        if (!rows[i]->isEventLocked() || !rows[i]->canBeUnlocked()) {
            continue;
        }
        // Turns the index into a grid row: with two columns, cup 5 would be in row 5 / 2 + 4 = 6.
        grid->scrollToRow(i / kPageColumns + kUnlockScrollRows);
        // The action may run much later, hence the weak references. Each path through it must end
        // in done, or the queue would stay on this action.
        TransitionManager::getInstance()->startAction([tab = Weak(this), row = Weak(rows[i])] {
            const auto done = [] { TransitionManager::getInstance()->actionCompleted(); };
            // By its turn the page may be gone, or an earlier visit's action may have unlocked the cup.
            if (!tab || !row || !row->isEventLocked()) {
                return done();
            }
            tab->pageRequested(kCupsPage);
            row->unlock(true, done);
        });
    }
}

void CupsTab::onEnterTransitionFinished()
{
    Widget::onEnterTransitionFinished();
    updateEventUnlocks();
    const std::shared_ptr<RaceEventStatus> lastCup = RaceEventManager::getInstance()->handleLatestRaceEventResult();
    if (lastCup) {
        // Comes after the unlock scrolling so that the list ends at the top, where the rank change
        // plays.
        grid->scrollToRow(0);
    }
    refreshLeagueSummary(lastCup);
}

void CupsTab::onExit()
{
    using State = RankAnimation::State;
    if (rank.getState() != State::Idle) {
        const bool rowsWereTold = rank.getState() == State::LeagueChanged;
        // If the change of league was still to come or under way, the rows are told now, as the
        // callback that ends it will do nothing once the animation is over.
        if (rank.changesLeague() && !rowsWereTold) {
            rippleRows(0);
        }
        endRankAnimation();
    }
    Widget::onExit();
}
