/*
 * Shows the tournament's title with a yes and a no button; both close the view, and yes first
 * fires the event that its opener listens to.
 */
#include "ui/competition/tournaments/TournamentJoinView.h"

#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/TournamentManager.h"
#include "ui/competition/CompetitionParts.h"

using namespace engine;

bool TournamentJoinView::init(const TournamentStatus& status)
{
    const TournamentDefinition* tournament = TournamentManager::getInstance()->getDefinition(status.tournamentid());
    if (!tournament || !addFullScreenLayout(this, "tournament_join.csb")) {
        return false;
    }
    setText(this, "title", tournament->name);
    onBouncingClick(this, "noButton", [this] { removeFromParent(); });
    onBouncingClick(this, "yesButton", [this] {
        // The event belongs to this view, so it fires before the removal, which may destroy the
        // view.
        joined();
        removeFromParent();
    });
    return true;
}
