/*
 * Fills a main menu page with challenges from the server, the featured ones first and the recent
 * ones after them. fetchAll() drops what is shown or still requested and asks again; the reply
 * handlers store the lists and clear the request ids. update() then moves challenges from those
 * lists into the grid, but holds back until the featured reply has come, even a failed one.
 * Entering the page, a new connection and a dismissal lead back to fetchAll(). The development
 * code at the end builds recent challenges from the player's own replays and passes them in as a
 * reply.
 */
#include "ui/competition/challenges/SocialTab.h"

#include "core/Utils.h"
#include "core/utils/Saturate.h"
#include "core/widgets/GridPageDelegate.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "online/GameServer.h"
#include "progress/PlayerInfo.h"
#include "race/ReplayManager.h"
#include "ui/competition/CompetitionParts.h"
#include "ui/competition/challenges/ChallengeGridItem.h"
#include "ui/menus/MainMenuSelectLevel.h"
#include "ui/menus/MenuParts.h"

using namespace engine;

namespace {

constexpr const char* kFakeLevels[] = {
    "starter_cup_01_01",   "starter_cup_02_01", "high_jump_cup_01_01", "high_jump_cup_02_01",
    "high_jump_cup_03_01", "night_cup_01_02",   "night_cup_02_02",     "night_cup_03_04",
};
constexpr std::array kFakeUpgrades{"jeep_engine", "jeep_grip", "jeep_springs", "jeep_power_distribution"};
constexpr std::pair<const char*, const char*> kFakeLooks[] = {{"chassis", "jeep_splash"},
                                                              {"wheel", "jeep_tire-motorcycle"}};
constexpr int kMostFakeResults = 1000;

} // namespace

bool SocialTab::init(MainMenuSelectLevel* mainMenu)
{
    host = mainMenu;
    return initStudio("SocialTab.csb");
}

bool SocialTab::initStudio(const std::string& file)
{
    grid = addCompetitionPage(this, file, root);
    if (!grid) {
        return false;
    }
    // Registered last, because fetchAll() uses the grid and would crash without one.
    listenWhileOnStage(this, GameServer::instance->onConnected, [this] { fetchAll(); });
    return true;
}

SocialTab::~SocialTab()
{
    // The reply handlers hold a bare pointer to this page, so no request may stay open after it is
    // gone.
    cancelRequests();
}

void SocialTab::onEnterTransitionFinished()
{
    Widget::onEnterTransitionFinished();
    fetchAll();
    scheduleUpdate();
}

void SocialTab::cancelRequests()
{
    for (int* request : {&featuredRequest, &recentRequest}) {
        // The server object is checked too, since the destructor also comes here and may run when
        // that object no longer exists.
        if (*request != GameServer::kNotSent && GameServer::instance) {
            GameServer::instance->cancelRequest(*request);
        }
        *request = GameServer::kNotSent;
    }
}

void SocialTab::fetchAll()
{
    cancelRequests();
    // These lists hold bare pointers to grid items, so they are emptied before the grid lets the
    // items go.
    featuredItems.clear();
    recentItems.clear();
    grid->removeAllItems();
    featuredChallenges = nullptr;
    recentChallenges = nullptr;
    hasFeaturedHeader = false;
    hasRecentHeader = false;
    fetching = true;
    featuredRequest =
        GameServer::instance->requestChallenges({}, std::bind_front(&SocialTab::featuredChallengesReceived, this));
    // An empty id list is what the featured request sends, so with no recent challenges nothing
    // more is asked. recentChallenges then stays null and update() passes over it.
    if (const std::vector<std::string> ids = PlayerInfo::instance->getRecentChallenges(); !ids.empty()) {
        recentRequest =
            GameServer::instance->requestChallenges(ids, std::bind_front(&SocialTab::recentChallengesReceived, this));
    }
}

void SocialTab::featuredChallengesReceived(const SharedList<Challenge>& challenges, int, RequestStatus status)
{
    if (status != RequestStatus::Ok || !challenges || challenges->empty()) {
        log("Featured challenges request failed.");
    }
    // A failed reply goes on as an empty list. fetching must still end here, or update() would
    // never place the recent challenges.
    featuredChallenges = take(challenges);
    log("Featured Challenges received: %d", static_cast<int>(featuredChallenges->size()));
    featuredRequest = GameServer::kNotSent;
    fetching = false;
}

void SocialTab::recentChallengesReceived(const SharedList<Challenge>& challenges, int, RequestStatus status)
{
    if (status != RequestStatus::Ok || !challenges || challenges->empty()) {
        log("Recent challenges request failed.");
    }
    // May arrive before the featured reply; the list then waits until fetching is false.
    recentChallenges = take(challenges);
    log("Recent Challenges received: %d", static_cast<int>(recentChallenges->size()));
    recentRequest = GameServer::kNotSent;
}

SocialTab::ChallengeList SocialTab::take(const SharedList<Challenge>& challenges)
{
    // Copies the list but shares the challenges in it, so placeNext() can erase entries without
    // changing the reply. The result is never null, which lets the handlers read its size at once.
    return challenges ? std::make_shared<std::vector<std::shared_ptr<Challenge>>>(*challenges)
                      : std::make_shared<std::vector<std::shared_ptr<Challenge>>>();
}

// One step a frame: the featured header, each featured item, the recent header, each recent item, the end space.
void SocialTab::update(float)
{
    // A null list has had no reply yet; an empty one failed or is used up.
    const auto waiting = [](const ChallengeList& list) { return list && !list->empty(); };
    if (fetching) {
        return;
    }
    if (waiting(featuredChallenges)) {
        if (!hasFeaturedHeader) {
            return addHeader("FEATURED CHALLENGES");
        }
        if (ChallengeGridItem* item = placeNext(*featuredChallenges, false)) {
            featuredItems.push_back(item);
        }
    } else if (waiting(recentChallenges)) {
        // The featured items may have come before or after the recent reply; either way a header parts them.
        if (hasFeaturedHeader && !hasRecentHeader) {
            // Without a featured section the recent items get no header. There is no return here,
            // so the first recent item follows in the same frame.
            addHeader("RECENT CHALLENGES");
        }
        if (ChallengeGridItem* item = placeNext(*recentChallenges, true)) {
            item->dismissRequested.addHandler([this](const ChallengeGridItem* dismissed) { dismiss(dismissed); });
            recentItems.push_back(item);
        }
        if (recentChallenges->empty()) {
            grid->addRow(kPageEndSpace, nullptr);
        }
    }
}

void SocialTab::addHeader(const char* title)
{
    addGridHeader(grid, localized(title), false);
    (title == std::string_view("FEATURED CHALLENGES") ? hasFeaturedHeader : hasRecentHeader) = true;
}

ChallengeGridItem* SocialTab::placeNext(std::vector<std::shared_ptr<Challenge>>& waiting, bool dismissable)
{
    ChallengeGridItem* item = ChallengeGridItem::create(waiting.front(), host, dismissable);
    // Erased even when no item could be made, or the same challenge would be tried again in each
    // frame and block those behind it.
    waiting.erase(waiting.begin());
    if (item) {
        grid->additem(item);
    }
    return item;
}

// Only an item that this fetch placed may answer.
void SocialTab::dismiss(const ChallengeGridItem* item)
{
    if (std::ranges::find(recentItems, item) == recentItems.end()) {
        return;
    }
    PlayerInfo::instance->removeRecentChallenge(item->getChallenge()->challengeid());
    if (recentChallenges && std::erase(*recentChallenges, item->getChallenge()) > 0) {
        log("Dismissed challenge");
    }
    // Put off by a zero delay because fetchAll() removes the grid's items, among them the one
    // whose event is still being handled here.
    scheduleOnce("dismiss", 0, [this] { fetchAll(); });
}

void SocialTab::fakeChallenges()
{
    const auto fakes = std::make_shared<std::vector<std::shared_ptr<Challenge>>>();
    for (const char* levelId : kFakeLevels) {
        // A level without a personal best gives null and is left out, so there may be fewer fakes
        // than levels.
        if (auto fake = createFakeChallenge(ReplayManager::getInstance()->getPersonalBest(levelId))) {
            fakes->push_back(std::move(fake));
        }
    }
    // The real reply would otherwise replace the fakes when it came.
    if (recentRequest != GameServer::kNotSent) {
        GameServer::instance->cancelRequest(std::exchange(recentRequest, GameServer::kNotSent));
    }
    recentChallengesReceived(fakes, 0, RequestStatus::Ok);
}

std::shared_ptr<Challenge> createFakeChallenge(const std::shared_ptr<Replay>& replay)
{
    if (!replay) {
        log("FAKING FAILED, NO REPLAY IN starter_cup_01_01");
        return nullptr;
    }
    auto challenge = std::make_shared<Challenge>();
    challenge->set_challengeid(replay->playername());
    *challenge->mutable_challengerreplay() = *replay;

    VehicleStatus& vehicle = *challenge->mutable_vehiclestatus();
    vehicle.set_vehicleid(replay->vehicle());
    for (const char* id : kFakeUpgrades) {
        UpgradeStatus& upgrade = *vehicle.add_upgrades();
        upgrade.set_upgradeid(id);
        // Shares the replay's value evenly among the upgrades by whole-number division: a value of
        // 10 over four upgrades gives level 2 each, and the remainder is lost. The maximum is set
        // to the same level, so each upgrade counts as complete.
        upgrade.set_level(saturateToInt(replay->pvalue()) / static_cast<int>(kFakeUpgrades.size()));
        upgrade.set_maxlevel(upgrade.level());
    }
    for (const auto& [part, variant] : kFakeLooks) {
        VehicleCustomization& look = *vehicle.add_customizations();
        look.set_id(part);
        look.set_value(variant);
    }
    // Static, so that one generator serves all calls and the counts differ from one fake to the
    // next.
    static Utils::Random random;
    challenge->set_totallosses(random(1, kMostFakeResults));
    challenge->set_totalwins(random(1, kMostFakeResults));
    return challenge;
}
