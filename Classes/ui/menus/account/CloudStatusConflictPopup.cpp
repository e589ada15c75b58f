/*
 * Fills one panel for each of the two careers and reports the player's choice. All three buttons
 * lead to respond, which hands the answer to the callback and then closes the popup.
 */
#include "ui/menus/account/CloudStatusConflictPopup.h"

#include "content/GameData.h"
#include "core/Utils.h"
#include "core/utils/Saturate.h"
#include "engine/protobuf/MessageTypes.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"

using namespace engine;

namespace {

constexpr int kZOrder = 20;

} // namespace

bool CloudStatusConflictPopup::init(const std::shared_ptr<GameStatus>& local, const std::shared_ptr<GameStatus>& cloud,
                                    Callback onResponse)
{
    if (!initPopup("CloudStatusConflictPopup.csb", Dismissal::None))
        return false;
    callback = std::move(onResponse);
    setLocalZOrder(kZOrder);
    onClick(layout, "popupOk", [this] { respond(CloudConflictResolveResponse::Dismissed); });

    const auto offer = [this](const char* panelName, const auto& career, const char* label,
                              CloudConflictResolveResponse response) {
        Node* panel = findNode(layout, panelName);
        setGameStatus(panel, career);
        setText(panel, "buttonText", localized(label));
        // The response is captured by value because offer has long returned when the button is
        // pressed.
        onClick(panel, "button", [this, response] { respond(response); });
    };
    offer("localStatus", local, "LOCAL", CloudConflictResolveResponse::Local);
    offer("cloudStatus", cloud, "CLOUD", CloudConflictResolveResponse::Cloud);
    return true;
}

void CloudStatusConflictPopup::setGameStatus(Node* panel, const std::shared_ptr<GameStatus>& career)
{
    setText(panel, "name", career->playername());
    // A rank that has no league leaves the layout's own picture in place.
    if (const LeagueDefinition* league = GameData::getInstance()->getLeagueByRank(saturateToInt(career->wcrank())))
        setPicture(panel, "league", league->icon);
    // The rank is multiplied before it is made a whole number, so that a part of a rank still
    // shows in the points.
    setText(panel, "rankPoints", std::to_string(saturateToInt(career->wcrank() * kPointsPerRank)));
    setText(panel, "coins", std::to_string(PlayerInfo::getCoins(*career)));
    setText(panel, "gems", std::to_string(PlayerInfo::getDiamonds(*career)));
    setText(panel, "upgradeCount", std::to_string(Utils::getUpgradeCount(career)));
}

void CloudStatusConflictPopup::respond(CloudConflictResolveResponse response)
{
    // The member is emptied before the answer is given, so a second press, or one that comes while
    // the callback runs, finds nothing to call and only closes.
    if (const Callback answer = std::exchange(callback, {}))
        answer(response);
    close();
}
