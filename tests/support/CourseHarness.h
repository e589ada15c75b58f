#pragma once

#include "content/graphics/LevelGfxDefinition.h"
#include "content/levels/LevelDefinition.h"
#include "race/GameContentLayer.h"
#include "tests/support/GameTest.h"
#include "tests/support/LogCapture.h"
#include "vehicles/PlayerCar.h"
#include "world/Level.h"
#include "world/LevelBlockManager.h"

#include <nlohmann/json.hpp>

#include <set>

// The real game in a race on a made-up level: flat ground at y = 0 in blocks of 50, with the look of Amber Dunes.
class CourseHarness : public GameSession {
public:
    static constexpr float kFlyingHeight = 40;

    CourseHarness();

    // The changes are merged into the level's file. A terrain scene is given as the text of its file.
    LevelDefinition& defineLevel(const char* changes = "{}", const char* terrainScene = nullptr);
    // Returns with the race running and the car at rest at the start.
    void race(LevelDefinition& definition, const ReplayList& ghosts = {});
    void race(const char* changes = "{}", const char* terrainScene = nullptr)
    {
        race(defineLevel(changes, terrainScene));
    }

    // Puts the car there, at rest, and the camera with it.
    void placeCar(b2Vec2 position);
    // Takes the car along, high above everything and with a full tank, so many units in each frame.
    void flyTo(float x, float stride = 1);
    // Lets the autopilot drive until the car has passed x, with the tank kept full. False when it does not get there.
    bool driveTo(float x, float mostSeconds = 60);

    GameContentLayer& layer() const { return *GameContentLayer::mInstance; }
    PlayerCar& car() const { return *layer().getPlayerCar(); }
    Level& level() const { return *layer().getLevel(); }
    LevelBlockManager& ground() const { return *layer().getLevelBlockManager(); }
    // Shared by all made-up levels, and free to be changed before a race.
    static LevelGfxDefinition& graphics();

    // Anywhere in the race's world, or below the given node.
    template <class T>
    std::vector<T*> findAll(engine::Node* root = nullptr) const
    {
        std::vector<T*> found;
        for (engine::Node* child : (root ? root : layer().getContentNode())->getChildren()) {
            if (auto* wanted = dynamic_cast<T*>(child))
                found.push_back(wanted);
            std::ranges::copy(findAll<T>(child), std::back_inserter(found));
        }
        return found;
    }

private:
    engine::TempFolder sceneFolder;
};

// A content error or a missing asset that the test has not taken makes it fail.
class CourseTest : public testing::Test, public LogCapture, public CourseHarness {
protected:
    void TearDown() override { EXPECT_THAT(takeProblems(), testing::IsEmpty()); }
};
