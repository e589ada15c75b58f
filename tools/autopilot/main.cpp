// Records the ghosts that ship with the game, and measures vehicles for tuning.

#include "content/levels/LevelManager.h"
#include "content/levels/WorldDefinition.h"
#include "content/levels/WorldManager.h"
#include "content/vehicles/VehicleManager.h"
#include "core/scenes/TransitionManager.h"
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
#include "race/RaceInfo.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/autopilot/GhostRecorder.h"
#include "tools/drive/GameSession.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/garage/GarageScene.h"
#include "vehicles/PlayerCar.h"
#include "vehicles/customization/CustomizationManager.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>
#include <optional>
#include <set>

using namespace engine;

namespace {

// Drives vehicles through real races in one launched game and turns the result into a table of
// figures, a set of ghosts or a picture of the vehicles. `main` fills one `Request` from the
// command line, and `runInGame` launches the game and hands the request to exactly one job:
// `makeSheet` when a sheet file is named, else `recordAll` when a ghost folder is, else
// `measureAll`. Measuring and the sheet build a new `TestDrive` for each picture or row. They
// share the global `PlayerInfo`, so what a job sets there, such as dress or unlocks, must be in
// place before the `TestDrive` that is to use it.
struct Request {
    // Empty means the job's own default: amber_distance for measuring and for the sheet, every
    // level for recording.
    std::vector<std::string> levels;
    std::string ghostFolder;
    std::vector<std::string> vehicles;
    // Shares of the full upgrades, each driven separately, so the default gives two rows for each
    // level and vehicle.
    std::vector<float> upgrades{0, 1};
    std::string upgrade;
    // Read only when `upgrade` names one.
    std::vector<int> upgradeLevels{0, 1, 2, 3, 4, 5};
    std::map<std::string, int> upgradeLevelsById;
    float skill = 1;
    bool throttle = false;
    // 0 means no cruising speed; the option itself takes only positive numbers, so 0 can't be
    // asked for.
    float cruise = 0;
    unsigned seed = 1;
    float distance = 300;
    float seconds = 120;
    float traceInterval = 0;
    std::string shotFolder;
    std::string sheetFile;
    bool dressed = false;
    bool inGarage = false;
};

// Prints the car's state and, with a shot folder, saves the picture that belongs to it; `index`
// numbers the picture files.
void trace(const TestDrive& drive, const Request& request, int index)
{
    const PlayerCar& car = drive.car();
    const b2Body& chassis = *car.getChassis();
    std::printf("  %6.2f s %7.1f m %5.1f m/s  pitch %4.0f  air %4.2f s\n", drive.race().getRaceTime(),
                chassis.GetPosition().x, chassis.GetLinearVelocity().x, chassis.GetAngle() * kDegreesPerRadian,
                car.getAirTime());
    if (request.shotFolder.empty())
        return;
    // The frames of a `TestDrive` are updated but not drawn, so without this the window would not
    // show the moment just printed.
    frameLoop().draw();
    display().getWindow()->readPixels().save(
        Utils::makeString("%s/%s_%03d.png", request.shotFolder.c_str(), car.getVehicleId().c_str(), index));
}

// Drives one setup until the race is over or a limit is reached, then prints one row. The limits
// are checked before each frame, so the car can end up to a frame's travel beyond the distance.
void measure(const std::string& levelId, const CarSetup& setup, const Request& request)
{
    TestDrive drive(levelId, setup);
    // Holding the throttle uses neither the skill nor the seed.
    Autopilot pilot = request.throttle ? Autopilot::holdingTheThrottle() : Autopilot(request.skill, request.seed);
    if (request.cruise > 0)
        pilot.keepTo(request.cruise);
    const PlayerCar& car = drive.car();
    const GameContentLayer& race = drive.race();
    float topSpeed = 0;
    int traced = 0;
    while (!drive.isOver() && race.getPlayerCarX() < request.distance && race.getRaceTime() < request.seconds) {
        drive.runFrame(pilot);
        // Speed along x only. It starts from 0, so rolling backwards never shows up as a top
        // speed.
        topSpeed = std::max(topSpeed, car.getChassis()->GetLinearVelocity().x);
        // The next line is due at interval times lines printed, so the times don't drift: with 0.5
        // they fall at 0, 0.5, 1.0 and so on, each on the first frame at or past its mark. At most
        // one line is printed per frame.
        if (request.traceInterval > 0 && race.getRaceTime() >= request.traceInterval * static_cast<float>(traced))
            trace(drive, request, traced++);
    }
    // A dead driver counts first, even when the tank is empty too. The text stays empty when the
    // run stopped for another reason, such as the distance or time limit.
    const char* end = car.isDriverDead() ? "crashed" : car.isOutOfFuel() ? "out of fuel" : "";
    std::string upgrades = Utils::makeString("%3.0f%%", setup.upgrades * 100);
    // These are the levels asked for; `selectCar` clamps them to what the upgrade has.
    for (const auto& [id, level] : setup.levels)
        upgrades += Utils::makeString(" %s %d", id.c_str(), level);
    std::printf("%-15s %-10s %s %6.0f m %6.1f s  top %4.1f m/s  air %4.1f s  %s\n", levelId.c_str(),
                setup.vehicleId.c_str(), upgrades.c_str(), race.getRaceDistance(), race.getRaceTime(), topSpeed,
                car.getTotalAirTime(), end);
}

// Takes the request by value because it fills in the defaults. The drives multiply: one level, two
// vehicles and two upgrade shares make 4, and trying one upgrade at six levels makes 24.
void measureAll(Request request)
{
    if (request.levels.empty())
        request.levels = {"amber_distance"};
    if (request.vehicles.empty())
        request.vehicles = VehicleManager::getInstance()->getVehicleIds();
    for (const std::string& level : request.levels) {
        for (const std::string& vehicle : request.vehicles) {
            for (const float upgrades : request.upgrades) {
                if (request.upgrade.empty()) {
                    measure(level, {vehicle, upgrades, request.upgradeLevelsById}, request);
                    continue;
                }
                for (const int upgradeLevel : request.upgradeLevels) {
                    CarSetup setup{vehicle, upgrades, request.upgradeLevelsById};
                    // Replaces a level given for the same upgrade with `--set`. A vehicle without
                    // this upgrade ignores the entry, since `selectCar` looks up only the
                    // vehicle's own upgrades.
                    setup.levels[request.upgrade] = upgradeLevel;
                    measure(level, setup, request);
                }
            }
        }
    }
}

// The vehicle as it comes, or with the n-th of its other paints, drivers and hats.
void dress(const std::string& vehicleId, std::optional<std::size_t> n, const DriverCustomization& stockDriver)
{
    constexpr const char* kStockPaint = "default";
    const CustomizationManager& catalogue = *CustomizationManager::getInstance();
    DriverCustomization& driver = *PlayerInfo::instance->getDriverCustomization();
    auto& car = PlayerInfo::instance->getCarCustomization(vehicleId);
    // Back to stock first, so that nothing the previous vehicle's driver wore carries over to this
    // one.
    driver = stockDriver;
    car["chassis"] = kStockPaint;
    if (!n)
        return;
    // Picks the n-th item besides the stock one, starting again after the last: with three others,
    // n = 4 gives index 1. With no others, the stock one stays.
    const auto nth = [n](const auto& items, const std::string& otherThan) {
        std::vector<std::string> ids;
        for (const auto& item : items) {
            if (item.first != otherThan)
                ids.push_back(item.first);
        }
        return ids.empty() ? otherThan : ids[*n % ids.size()];
    };
    driver.set_head(nth(catalogue.getHeads(), stockDriver.head()));
    driver.set_body(nth(catalogue.getBodies(), stockDriver.body()));
    // Legs take the id of the body just chosen, so the two always match.
    driver.set_legs(driver.body());
    driver.set_hat(nth(catalogue.getHats(), ""));
    car["chassis"] = nth(catalogue.getPaints(vehicleId), kStockPaint);
}

// Of a frame, in design points from its lower left.
struct Tile {
    Vec2 centre;
    Size size;
};

// Cuts the tile out of the frame and puts it in cell `index` of the sheet, counted row by row from
// the top left.
void copyTile(const Image& frame, Tile tile, Image& sheet, std::size_t index, int columns, int rows)
{
    // Design points to pixels: a frame 1280 pixels high that shows 640 points gives 2, and a tile
    // of 340 by 244 points becomes 680 by 488 pixels.
    const float pixelsPerPoint = static_cast<float>(frame.height) / visibleSize().height;
    const int width = static_cast<int>(tile.size.width * pixelsPerPoint);
    const int height = static_cast<int>(tile.size.height * pixelsPerPoint);
    // The first tile fixes the size of the whole sheet, so all later ones must have the same size
    // in pixels.
    if (sheet.pixels.empty()) {
        sheet = {columns * width, rows * height, {}};
        sheet.pixels.resize(static_cast<std::size_t>(sheet.width) * sheet.height);
    }
    const int left = static_cast<int>(tile.centre.x * pixelsPerPoint) - width / 2;
    // Points count up from the bottom but image rows count down from the top, hence the flip. A
    // centre at 410 points, at 2 pixels each, with a tile 680 pixels high in a frame of 1280,
    // starts at row 1280 - 820 - 340 = 120.
    const int top = frame.height - static_cast<int>(tile.centre.y * pixelsPerPoint) - height / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Where the tile reaches past the frame, the pixels at the edge are repeated instead
            // of reading outside the image.
            const int fromX = std::clamp(left + x, 0, frame.width - 1);
            const int fromY = std::clamp(top + y, 0, frame.height - 1);
            // With five columns, index 7 lands in column 2 of row 1, both counted from 0.
            const int toX = static_cast<int>(index) % columns * width + x;
            const int toY = static_cast<int>(index) / columns * height + y;
            sheet.pixels[static_cast<std::size_t>(toY) * sheet.width + toX] = frame.at(fromX, fromY);
        }
    }
}

// The garage shows the selected vehicle in the middle, standing on its floor.
Tile showInGarage(GameSession& game)
{
    constexpr float kFloor = 264; // design points
    constexpr Size kTile{440, 340};
    constexpr float kBelowTheFloor = 24;
    // The garage keeps its vehicles from one visit to the next, and so the looks that they had.
    if (auto* garage = dynamic_cast<GarageScene*>(TransitionManager::getInstance()->getCachedScene("garage")))
        garage->forgetVehicles();
    const WorldDefinition* world = WorldManager::getInstance()->getDefinitions().front();
    // The race is there only to open the garage with. The vehicle shown is the one that
    // `selectCar` put in the career, so a `TestDrive` must have been set up before.
    openGarageFor(RaceInfo::createSinglePlayerDistanceRace(world, world->getDistanceLevel()));
    game.runUntilScene("garage");
    game.runFor(1);
    // The tile's lower edge lies 24 points below the floor, which puts its centre at 264 - 24 +
    // 170 = 410.
    return {{visibleSize().width / 2, kFloor - kBelowTheFloor + kTile.height / 2}, kTile};
}

// Each vehicle close up, resting at the start of a level or standing in the garage, in rows of five.
void makeSheet(GameSession& game, const Request& request)
{
    constexpr std::size_t kMostColumns = 5;
    constexpr float kCloser = -0.45f; // of the camera's distance
    const std::vector<std::string> vehicles =
        request.vehicles.empty() ? VehicleManager::getInstance()->getVehicleIds() : request.vehicles;
    const int columns = static_cast<int>(std::min(vehicles.size(), kMostColumns));
    // Rounded up: seven vehicles in five columns need (7 + 4) / 5 = 2 rows.
    const int rows = (static_cast<int>(vehicles.size()) + columns - 1) / columns;
    constexpr Size kTile{340, 244};           // design points, with room for the name tag
    constexpr float kAboveTheChassis = 0.55f; // metres
    // A copy, because `dress` writes into the career's own driver and needs the original look for
    // every vehicle.
    const DriverCustomization stockDriver = *PlayerInfo::instance->getDriverCustomization();
    // Before the first drive, because `startAfresh` copies the game status then and puts that copy
    // back for each later one.
    for (const std::string& vehicle : vehicles)
        PlayerInfo::instance->vehicleUnlocked(vehicle);
    Image sheet;
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        // Dressed before the drive is made, since its constructor builds the scene with the car
        // and driver in it.
        dress(vehicles[i], request.dressed ? std::optional(i) : std::nullopt, stockDriver);
        TestDrive drive(request.levels.empty() ? "amber_distance" : request.levels.front(), {vehicles[i], 0});
        drive.race().zoomCamera(kCloser);
        // No pilot drives here, so the car is left to settle on its wheels.
        TestDrive::runFor(1);
        Tile tile;
        if (request.inGarage) {
            tile = showInGarage(game);
        } else {
            const b2Vec2 car = drive.car().getPhysicsPosition(true);
            tile = {drive.race().getGameplayCamera()->project({car.x, car.y + kAboveTheChassis, 0}), kTile};
        }
        frameLoop().draw();
        copyTile(display().getWindow()->readPixels(), tile, sheet, i, columns, rows);
    }
    if (!sheet.save(request.sheetFile))
        throw std::runtime_error("could not write " + request.sheetFile);
}

void recordAll(const Request& request)
{
    // Guards against recording a level twice when its id comes up more than once among the
    // definitions; `insert` reports true only the first time.
    std::set<std::string> recorded;
    for (const LevelDefinition* level : LevelManager::getInstance()->getLevelDefinitions()) {
        const bool wanted = request.levels.empty() || std::ranges::count(request.levels, level->id) > 0;
        if (wanted && recorded.insert(level->id).second)
            recordGhosts(*level, request.ghostFolder);
    }
}

void runInGame(const Request& request)
{
    // Drops the log, so that the output holds just the rows and the problems printed at the end.
    setLogSink([](std::string_view) {});
    LaunchOptions options;
    // The sheet's window is twice as large each way, which gives its tiles more pixels.
    options.size = request.sheetFile.empty() ? Size{960, 640} : Size{1920, 1280};
    options.server = "none";
    GameSession game(options);
    game.launch();
    // A `TestDrive` needs a game that has finished loading, so no job may start before this.
    game.runUntilScene("game_scene");
    if (!request.sheetFile.empty())
        makeSheet(game, request);
    else if (request.ghostFolder.empty())
        measureAll(request);
    else
        recordAll(request);
    // Problems are only printed; they don't change the exit code.
    for (const std::string& problem : game.takeProblems())
        std::cerr << problem << '\n';
}

} // namespace

// What the handlers below let through is a fault, best seen where it was thrown.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv)
{
    Request request;
    CLI::App program("Lets the autopilot drive: prints how each vehicle does, or records the game's ghosts.",
                     "dunewild-autopilot");
    program.add_option("--record", request.ghostFolder, "Record the ghosts into this folder, normally assets/ghosts");
    program.add_option("--level", request.levels, "Level ids (amber_distance; all of them when recording)");
    program.add_option("--vehicle", request.vehicles, "Vehicle ids (all)");
    program.add_option("--upgrades", request.upgrades, "From 0, stock, to 1 (both)")->check(CLI::Range(0.0, 1.0));
    program.add_option("--upgrade", request.upgrade,
                       "An upgrade id, such as jeep_engine, to try at each of the levels below, the others as above");
    program.add_option("--upgrade-levels", request.upgradeLevels, "Of that upgrade, from 0 (0 to 5)");
    program.add_option("--set", request.upgradeLevelsById,
                       "Upgrade ids, each followed by its level from 0, such as jeep_tires 3");
    program.add_option("--skill", request.skill, "From 0 to 1 (1)");
    program.add_flag("--throttle", request.throttle, "Only hold the gas, instead of driving at a skill");
    program.add_option("--cruise", request.cruise, "On the ground, let go of the gas above this speed, m/s (about 32)")
        ->check(CLI::PositiveNumber);
    program.add_option("--seed", request.seed);
    program.add_option("--distance", request.distance, "Stop after so many metres (300)");
    program.add_option("--seconds", request.seconds, "Stop after so long (120)");
    program.add_option("--trace", request.traceInterval, "Print speed, pitch and air time every so many seconds");
    // Checked while parsing, so a missing folder is reported before any driving starts.
    program.add_option("--shots", request.shotFolder, "Save a picture with every traced line")
        ->check(CLI::ExistingDirectory);
    program.add_option("--sheet", request.sheetFile,
                       "Save a picture of the vehicles resting at the start of the first level");
    program.add_flag("--dressed", request.dressed, "On the sheet, give each vehicle a paint, and its driver a hat");
    program.add_flag("--garage", request.inGarage, "On the sheet, show each vehicle in the garage");
    // Returns from `main` by itself after `--help` or a wrong argument, before the game is
    // launched.
    CLI11_PARSE(program, argc, argv);
    try {
        runInGame(request);
    } catch (const std::runtime_error& error) {
        std::cerr << "dunewild-autopilot: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
