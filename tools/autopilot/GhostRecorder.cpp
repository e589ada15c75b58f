#include "tools/autopilot/GhostRecorder.h"

#include "content/GameData.h"
#include "content/levels/LevelDefinition.h"
#include "engine/io/AtomicFile.h"
#include "engine/protobuf/FinishingStatus.h"
#include "engine/protobuf/ReplayFrames.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "race/GameContentLayer.h"
#include "tools/autopilot/Autopilot.h"
#include "vehicles/PlayerCar.h"
#include "vehicles/customization/CustomizationManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

constexpr int kAttempts = 12;
constexpr float kLongestRunSeconds = 150;
// Of the time between the end of a run and its results, in which the car rolls out.
constexpr float kRollOutShare = 0.9f;

struct Rung {
    const char* vehicleId;
    float upgrades;
    float skill;
};

// What players of rising rank would bring.
constexpr Rung kOpponents[] = {
    {"jeep", 0, 0.1f},          {"jeep", 0, 0.35f},      {"scooter", 0.1f, 0.4f},   {"jeep", 0.15f, 0.55f},
    {"pickup", 0.2f, 0.55f},    {"jeep", 0.4f, 0.65f},   {"motocross", 0.4f, 0.7f}, {"superjeep", 0.5f, 0.75f},
    {"sportscar", 0.6f, 0.85f}, {"monster", 0.8f, 0.9f}, {"superjeep", 1, 1},
};
// What a player may have in the first hours. The fastest of them that finishes while only holding the throttle is the
// floor that the later cups' rivals must beat.
constexpr const char* kEarlyVehicles[] = {"jeep", "scooter", "pickup", "tractor", "motocross"};
constexpr float kEarlyUpgrades[] = {0, 0.25f, 0.5f};
constexpr float kTutorialSkills[] = {0.1f, 0.05f, 0};
// How far apart the tutorial's rivals wait at the start, the slowest furthest ahead.
constexpr float kTutorialStartSpacing = 3.5f; // metres

template <class Items>
std::string pickId(const Items& items, Utils::Random& random)
{
    return items.empty() ? "" : std::next(items.begin(), random(0, static_cast<int>(items.size()) - 1))->first;
}

void dressAtRandom(const std::string& vehicleId, Utils::Random& random)
{
    const CustomizationManager& catalogue = *CustomizationManager::getInstance();
    DriverCustomization& driver = *PlayerInfo::instance->getDriverCustomization();
    driver.set_head(pickId(catalogue.getHeads(), random));
    driver.set_body(pickId(catalogue.getBodies(), random));
    driver.set_legs(driver.body());
    driver.set_hat(random(0.5f) ? pickId(catalogue.getHats(), random) : "");
    PlayerInfo::instance->getCarCustomization(vehicleId)["chassis"] = pickId(catalogue.getPaints(vehicleId), random);
}

Replay driveOnce(const LevelDefinition& level, const CarSetup& car, Autopilot pilot)
{
    TestDrive drive(level.id, car);
    drive.driveTo(pilot, std::numeric_limits<float>::max(), kLongestRunSeconds);
    if (!drive.isOver())
        drive.race().eject();
    TestDrive::runFor(kRollOutShare * GameData::getInstance()->gameOverTime);

    Replay run = *drive.race().getRaceReplay();
    run.set_playerid("autopilot");
    run.clear_capturetimestamp();
    return run;
}

// Cuts off the start of the run, up to where its car has come so far, so that the ghost waits there when the race
// begins and is seen beside the player's car.
void startAhead(Replay& run, float metres)
{
    unpackZippedFrames(run);
    auto& frames = *run.mutable_framedata()->mutable_frames();
    const auto chassisX = [](const ReplayFrame& frame) {
        const auto& bodies = frame.transform().bodytransforms();
        const auto chassis = std::ranges::find(bodies, "chassis", &BodyTransform::bodyid);
        return chassis == bodies.end() ? 0.0f : chassis->position().x() / 100;
    };
    const auto first =
        std::ranges::find_if(frames, [&](const ReplayFrame& frame) { return chassisX(frame) >= metres; });
    if (first == frames.begin() || first == frames.end())
        return;
    const float skipped = first->timestamp();
    frames.erase(frames.begin(), first);
    for (ReplayFrame& frame : frames)
        frame.set_timestamp(frame.timestamp() - skipped);
    run.set_time(run.time() - skipped);
}

// Where none finishes, the first: then every rival that finishes beats it.
Replay holdTheThrottle(const LevelDefinition& level, Utils::Random& random)
{
    std::optional<Replay> fastest;
    for (const char* vehicle : kEarlyVehicles) {
        for (const float upgrades : kEarlyUpgrades) {
            dressAtRandom(vehicle, random);
            Replay run = driveOnce(level, {vehicle, upgrades}, Autopilot::holdingTheThrottle());
            if (!fastest || (reachedFinish(run) && (!reachedFinish(*fastest) || run.time() < fastest->time())))
                fastest = std::move(run);
        }
    }
    return *std::move(fastest);
}

Replay driveGhost(const LevelDefinition& level, const GhostOrder& order, Utils::Random& random)
{
    if (order.onlyThrottle)
        return holdTheThrottle(level, random);
    dressAtRandom(order.car.vehicleId, random);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Whoever keeps crashing takes it more gently, and where that does not help, more boldly: too slow a car falls
        // short of a gap.
        constexpr int kGentleAttempts = kAttempts / 2;
        const auto step = static_cast<float>(attempt < kGentleAttempts ? -attempt : attempt - kGentleAttempts + 1);
        const float skill = std::min(1.0f, order.skill * (1 + 0.05f * step));
        Replay run = driveOnce(level, order.car, Autopilot(skill, random(1, 1'000'000)));
        if (level.levelType == LevelType::Distance || reachedFinish(run)) {
            startAhead(run, order.startAhead);
            return run;
        }
    }
    throw std::runtime_error("the " + order.car.vehicleId + " of " + order.file + " does not reach the finish");
}

} // namespace

std::vector<GhostOrder> listGhosts(const LevelDefinition& level)
{
    std::vector<GhostOrder> orders;
    // Its ground changes with the day.
    if (level.levelType == LevelType::DailyRace)
        return orders;
    if (level.id + ".json" == GameData::getInstance()->firstStartLevel) {
        for (const float skill : kTutorialSkills) {
            const std::size_t number = orders.size() + 1;
            orders.push_back({.file = "tutorial" + std::to_string(number) + ".dat",
                              .skill = skill,
                              .startAhead = kTutorialStartSpacing * static_cast<float>(number)});
        }
        return orders;
    }
    for (const Rung& rung : kOpponents) {
        const std::string file = Utils::makeString("opponents/%s_%02zu.dat", level.id.c_str(), orders.size() + 1);
        orders.push_back({file, {rung.vehicleId, rung.upgrades}, rung.skill});
    }
    if (level.levelType == LevelType::FixedShort) {
        orders.push_back({"references/" + level.id + ".dat", {"jeep", 0.5f}, 0.8f});
        orders.push_back({.file = "throttle/" + level.id + ".dat", .onlyThrottle = true});
    }
    return orders;
}

void recordGhosts(const LevelDefinition& level, const std::filesystem::path& folder)
{
    // The server renames its opponents, but the tutorial's and the references keep these, flags and all.
    constexpr struct {
        const char* name;
        const char* flag;
    } kDrivers[] = {{"Pebble", "ie"}, {"Mossy", "fi"}, {"Lupe", "mx"}};
    std::size_t count = 0;
    Utils::Random random(static_cast<std::uint32_t>(level.blockRandomSeed));
    for (const GhostOrder& order : listGhosts(level)) {
        Replay run = driveGhost(level, order, random);
        const auto& driver = kDrivers[count++ % std::size(kDrivers)];
        run.set_playername(driver.name);
        run.set_flag(driver.flag);
        packFrames(run);
        const std::filesystem::path path = folder / order.file;
        std::filesystem::create_directories(path.parent_path());
        if (!engine::writeFileAtomically(path, run.SerializePartialAsString()))
            throw std::runtime_error("cannot write " + path.string());
        std::printf("%-36s %-10s %6.2f s %5.0f m\n", order.file.c_str(), run.vehicle().c_str(), run.time(),
                    run.distance());
    }
}
