#include "ui/competition/challenges/SocialTab.h"

#include "content/values/Saturate.h"
#include "core/Utils.h"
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
    Node* root = addPageLayout(this, file);
    grid = root ? createPageGrid(root, kPageCell, kPageColumns) : nullptr;
    if (!grid) {
        return false;
    }
    addChild(grid);
    blockWhileOffline(this);
    listenWhileOnStage(this, GameServer::instance->onConnected, [this] { fetchAll(); });
    return true;
}

SocialTab::~SocialTab()
{
    reset(featured);
    reset(recent);
}

void SocialTab::onEnterTransitionFinished()
{
    Widget::onEnterTransitionFinished();
    fetchAll();
    scheduleUpdate();
}

void SocialTab::reset(Section& section)
{
    if (section.request != GameServer::kNotSent && GameServer::instance) {
        GameServer::instance->cancelRequest(section.request);
    }
    section = Section();
}

void SocialTab::fetchAll()
{
    reset(featured);
    reset(recent);
    grid->removeAllItems();
    fetching = true;
    featured.request =
        GameServer::instance->requestChallenges({}, std::bind_front(&SocialTab::featuredChallengesReceived, this));
    if (const std::vector<std::string> ids = PlayerInfo::instance->getRecentChallenges(); !ids.empty()) {
        recent.request =
            GameServer::instance->requestChallenges(ids, std::bind_front(&SocialTab::recentChallengesReceived, this));
    }
}

void SocialTab::featuredChallengesReceived(const SharedList<Challenge>& challenges, int, RequestStatus status)
{
    take(featured, "Featured", challenges, status);
    fetching = false;
}

void SocialTab::recentChallengesReceived(const SharedList<Challenge>& challenges, int, RequestStatus status)
{
    take(recent, "Recent", challenges, status);
}

void SocialTab::take(Section& section, const char* kind, const SharedList<Challenge>& challenges, RequestStatus status)
{
    if (status != RequestStatus::Ok || challenges->empty()) {
        log("%s challenges request failed.", kind);
    }
    log("%s Challenges received: %d", kind, static_cast<int>(challenges->size()));
    section.request = GameServer::kNotSent;
    section.waiting.assign(challenges->begin(), challenges->end());
}

void SocialTab::update(float)
{
    if (fetching) {
        return;
    }
    if (!featured.waiting.empty()) {
        featured.hasHeader ? placeNext(featured, false) : addHeader(featured, "FEATURED CHALLENGES");
    } else if (!recent.waiting.empty()) {
        if (featured.hasHeader && !recent.hasHeader) {
            addHeader(recent, "RECENT CHALLENGES");
        }
        placeNext(recent, true);
        if (recent.waiting.empty()) {
            grid->addRow(kPageEndSpace, nullptr);
        }
    }
}

void SocialTab::addHeader(Section& section, const char* title)
{
    addGridHeader(grid, localized(title), false);
    section.hasHeader = true;
}

void SocialTab::placeNext(Section& section, bool dismissable)
{
    ChallengeGridItem* item = ChallengeGridItem::create(section.waiting.front(), host, dismissable);
    section.waiting.pop_front();
    if (item) {
        item->dismissRequested.addHandler([this](const ChallengeGridItem* dismissed) { dismiss(dismissed); });
        grid->additem(item);
    }
}

void SocialTab::dismiss(const ChallengeGridItem* item)
{
    PlayerInfo::instance->removeRecentChallenge(item->getChallenge()->challengeid());
    if (std::erase(recent.waiting, item->getChallenge()) > 0) {
        log("Dismissed challenge");
    }
    scheduleOnce("dismiss", 0, [this] { fetchAll(); });
}

void SocialTab::fakeChallenges()
{
    const auto fakes = std::make_shared<std::vector<std::shared_ptr<Challenge>>>();
    for (const char* levelId : kFakeLevels) {
        if (auto fake = createFakeChallenge(ReplayManager::getInstance()->getPersonalBest(levelId))) {
            fakes->push_back(std::move(fake));
        }
    }
    reset(recent);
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
        upgrade.set_level(saturateToInt(replay->pvalue()) / static_cast<int>(kFakeUpgrades.size()));
        upgrade.set_maxlevel(upgrade.level());
    }
    for (const auto& [part, variant] : kFakeLooks) {
        VehicleCustomization& look = *vehicle.add_customizations();
        look.set_id(part);
        look.set_value(variant);
    }
    static Utils::Random random;
    challenge->set_totallosses(random(1, kMostFakeResults));
    challenge->set_totalwins(random(1, kMostFakeResults));
    return challenge;
}
