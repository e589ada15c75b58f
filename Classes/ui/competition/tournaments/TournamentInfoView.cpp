/*
 * Fills a full-screen panel with what a tournament asks for, one list line per vehicle and then
 * one per mission, white when fulfilled and red when not. init finds the definition through the
 * status's tournament id and hands the list to two helpers, which skip ids that their managers
 * can't resolve. Without a definition or a layout, init returns false before it fills in anything.
 */
#include "ui/competition/tournaments/TournamentInfoView.h"

#include "content/levels/UnlockablesManager.h"
#include "content/vehicles/VehicleManager.h"
#include "core/Utils.h"
#include "core/screens/Screen.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ListView.h"
#include "progress/PlayerInfo.h"
#include "progress/TournamentManager.h"
#include "progress/missions/MissionManager.h"

using namespace engine;

namespace {

constexpr float kFontPoints = 22;
constexpr float kOutlineWidth = 3;
constexpr Color3 kUnfulfilledColor{255, 0, 0};
constexpr float kCheckScale = 0.25f;

void addVehicles(ListView* list, const TournamentDefinition& tournament)
{
    for (const VehicleLimit& limit : tournament.allowedVehicles) {
        if (const VehicleDefinition* vehicle = VehicleManager::getInstance()->getDefinition(limit.vehicleId)) {
            list->addItem(createUnlockRequirementUI(vehicle->getLocalizedName(),
                                                    PlayerInfo::instance->isOwnedVehicle(vehicle->id)));
        }
    }
}

void addMissions(ListView* list, const UnlockRequirements& requirements)
{
    for (const UnlockCriteria& criterion : requirements.criterias) {
        if (const auto mission = MissionManager::getInstance()->getMission(criterion.missionId)) {
            const std::string text =
                Utils::makeString("%s %d", mission->getName().c_str(), criterion.requiredLevel + 1);
            // requiredLevel counts from zero and the text from one: a value of 2 reads as 3 and is
            // fulfilled once the mission's level is 2.
            list->addItem(createUnlockRequirementUI(text, mission->getLevel() >= criterion.requiredLevel));
        }
    }
}

} // namespace

bool TournamentInfoView::init(const TournamentStatus& status)
{
    const TournamentDefinition* tournament = TournamentManager::getInstance()->getDefinition(status.tournamentid());
    if (!tournament || !addFullScreenLayout(this, "tournament_info.csb")) {
        return false;
    }
    onClick(this, "panel", [this] { removeFromParent(); });
    setText(this, "title", tournament->name);
    auto* list = findNode<ListView>(this, "requirements");
    addVehicles(list, *tournament);
    if (const UnlockRequirements* requirements =
            UnlockablesManager::getInstance()->getUnlockRequirements(tournament->id)) {
        // A tournament without unlock requirements lists just its vehicles.
        addMissions(list, *requirements);
    }
    return true;
}

Label* createUnlockRequirementUI(const std::string& text, bool fulfilled)
{
    Label* line = make<Label>();
    line->setFont("AgencyFB-SuperBold.ttf", kFontPoints);
    line->setText(text);
    line->setOutline(withAlpha(kBlack), kOutlineWidth);
    line->setTextColor(withAlpha(fulfilled ? kWhite : kUnfulfilledColor));
    // check is null for an unfulfilled requirement and also when create yields no sprite; the line
    // is then plain text.
    if (Sprite* check = fulfilled ? Sprite::create("ui/panelkit/elements/check.png") : nullptr) {
        check->setScale(kCheckScale);
        // Anchored at its left middle and placed at the label's right middle, the mark begins
        // where the text ends, however long the text is.
        check->setAnchorPoint({0, 0.5f});
        line->addChild(check);
        check->setNormalizedPosition({1, 0.5f});
    }
    return line;
}
