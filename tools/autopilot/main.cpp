// Records the ghosts that ship with the game, and measures vehicles for tuning.

#include "content/levels/LevelManager.h"
#include "content/vehicles/VehicleManager.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/desktop/Window.h"
#include "engine/io/Log.h"
#include "engine/physics/Box2DMath.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/render/Image.h"
#include "engine/scene/Camera.h"
#include "progress/PlayerInfo.h"
#include "race/GameContentLayer.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/autopilot/GhostRecorder.h"
#include "tools/drive/GameSession.h"
#include "vehicles/PlayerCar.h"
#include "vehicles/customization/CustomizationManager.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <set>

using namespace engine;

namespace {

struct Request {
    std::vector<std::string> levels;
    std::string ghostFolder;
    std::vector<std::string> vehicles;
    std::vector<float> upgrades{0, 1};
    float skill = 1;
    unsigned seed = 1;
    float distance = 300;
    float seconds = 120;
    float traceInterval = 0;
    std::string shotFolder;
    std::string sheetFile;
};

void trace(const TestDrive& drive, const Request& request, int index)
{
    const PlayerCar& car = drive.car();
    const b2Body& chassis = *car.getChassis();
    std::printf("  %6.2f s %7.1f m %5.1f m/s  pitch %4.0f  air %4.2f s\n", drive.race().getRaceTime(),
                chassis.GetPosition().x, chassis.GetLinearVelocity().x, chassis.GetAngle() * kDegreesPerRadian,
                car.getAirTime());
    if (request.shotFolder.empty())
        return;
    frameLoop().draw();
    display().getWindow()->readPixels().save(
        Utils::makeString("%s/%s_%03d.png", request.shotFolder.c_str(), car.getVehicleId().c_str(), index));
}

void measure(const std::string& levelId, const CarSetup& setup, const Request& request)
{
    TestDrive drive(levelId, setup);
    Autopilot pilot(request.skill, request.seed);
    const PlayerCar& car = drive.car();
    const GameContentLayer& race = drive.race();
    float topSpeed = 0;
    int traced = 0;
    while (!drive.isOver() && race.getPlayerCarX() < request.distance && race.getRaceTime() < request.seconds) {
        drive.runFrame(pilot);
        topSpeed = std::max(topSpeed, car.getChassis()->GetLinearVelocity().x);
        if (request.traceInterval > 0 && race.getRaceTime() >= request.traceInterval * static_cast<float>(traced))
            trace(drive, request, traced++);
    }
    const char* end = car.isDriverDead() ? "crashed" : car.isOutOfFuel() ? "out of fuel" : "";
    std::printf("%-15s %-10s %3.0f%% %6.0f m %6.1f s  top %4.1f m/s  air %4.1f s  %s\n", levelId.c_str(),
                setup.vehicleId.c_str(), setup.upgrades * 100, race.getRaceDistance(), race.getRaceTime(), topSpeed,
                car.getTotalAirTime(), end);
}

void measureAll(Request request)
{
    if (request.levels.empty())
        request.levels = {"amber_distance"};
    if (request.vehicles.empty())
        request.vehicles = VehicleManager::getInstance()->getVehicleIds();
    for (const std::string& level : request.levels) {
        for (const std::string& vehicle : request.vehicles) {
            for (const float upgrades : request.upgrades)
                measure(level, {vehicle, upgrades}, request);
        }
    }
}

// Each vehicle resting at the start, close up, with the next of the hats, in rows of five.
void makeSheet(const Request& request)
{
    constexpr std::size_t kMostColumns = 5;
    constexpr float kCloser = -0.45f; // of the camera's distance
    constexpr float kTileWidth = 320; // design points
    constexpr float kTileHeight = 240;
    const std::vector<std::string> vehicles =
        request.vehicles.empty() ? VehicleManager::getInstance()->getVehicleIds() : request.vehicles;
    const int columns = static_cast<int>(std::min(vehicles.size(), kMostColumns));
    const auto& hats = CustomizationManager::getInstance()->getHats();
    auto hat = hats.begin();
    Image sheet;
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        if (hat != hats.end())
            PlayerInfo::instance->getDriverCustomization()->set_hat((hat++)->first);
        if (hat == hats.end())
            hat = hats.begin();
        TestDrive drive(request.levels.empty() ? "amber_distance" : request.levels.front(), {vehicles[i], 0});
        drive.race().zoomCamera(kCloser);
        TestDrive::runFor(1);
        frameLoop().draw();
        const Image frame = display().getWindow()->readPixels();
        const float pixelsPerPoint = static_cast<float>(frame.height) / visibleSize().height;
        const b2Vec2 car = drive.car().getPhysicsPosition(true);
        const Vec2 centre = drive.race().getGameplayCamera()->project({car.x, car.y + 0.4f, 0});
        const int width = static_cast<int>(kTileWidth * pixelsPerPoint);
        const int height = static_cast<int>(kTileHeight * pixelsPerPoint);
        if (sheet.pixels.empty()) {
            const int rows = (static_cast<int>(vehicles.size()) + columns - 1) / columns;
            sheet = {columns * width, rows * height, {}};
            sheet.pixels.resize(static_cast<std::size_t>(sheet.width) * sheet.height);
        }
        const int left = static_cast<int>(centre.x * pixelsPerPoint) - width / 2;
        const int top = frame.height - static_cast<int>(centre.y * pixelsPerPoint) - height / 2;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int fromX = std::clamp(left + x, 0, frame.width - 1);
                const int fromY = std::clamp(top + y, 0, frame.height - 1);
                const int toX = static_cast<int>(i) % columns * width + x;
                const int toY = static_cast<int>(i) / columns * height + y;
                sheet.pixels[static_cast<std::size_t>(toY) * sheet.width + toX] = frame.at(fromX, fromY);
            }
        }
    }
    if (!sheet.save(request.sheetFile))
        throw std::runtime_error("could not write " + request.sheetFile);
}

void recordAll(const Request& request)
{
    std::set<std::string> recorded;
    for (const LevelDefinition* level : LevelManager::getInstance()->getLevelDefinitions()) {
        const bool wanted = request.levels.empty() || std::ranges::count(request.levels, level->id) > 0;
        if (wanted && recorded.insert(level->id).second)
            recordGhosts(*level, request.ghostFolder);
    }
}

void runInGame(const Request& request)
{
    setLogSink([](std::string_view) {});
    LaunchOptions options;
    options.size = request.sheetFile.empty() ? Size{960, 640} : Size{1920, 1280};
    options.server = "none";
    GameSession game(options);
    game.launch();
    game.runUntilScene("game_scene");
    if (!request.sheetFile.empty())
        makeSheet(request);
    else if (request.ghostFolder.empty())
        measureAll(request);
    else
        recordAll(request);
    for (const std::string& problem : game.takeProblems())
        std::cerr << problem << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    Request request;
    CLI::App program("Lets the autopilot drive: prints how each vehicle does, or records the game's ghosts.",
                     "dunewild-autopilot");
    program.add_option("--record", request.ghostFolder, "Record the ghosts into this folder, normally assets/ghosts");
    program.add_option("--level", request.levels, "Level ids (amber_distance; all of them when recording)");
    program.add_option("--vehicle", request.vehicles, "Vehicle ids (all)");
    program.add_option("--upgrades", request.upgrades, "From 0, stock, to 1 (both)")->check(CLI::Range(0.0, 1.0));
    program.add_option("--skill", request.skill, "From 0 to 1 (1)");
    program.add_option("--seed", request.seed);
    program.add_option("--distance", request.distance, "Stop after so many metres (300)");
    program.add_option("--seconds", request.seconds, "Stop after so long (120)");
    program.add_option("--trace", request.traceInterval, "Print speed, pitch and air time every so many seconds");
    program.add_option("--shots", request.shotFolder, "Save a picture with every traced line")
        ->check(CLI::ExistingDirectory);
    program.add_option("--sheet", request.sheetFile,
                       "Save a picture of the vehicles resting at the start of the first level, each with a hat");
    CLI11_PARSE(program, argc, argv);
    try {
        runInGame(request);
    } catch (const std::runtime_error& error) {
        std::cerr << "dunewild-autopilot: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
