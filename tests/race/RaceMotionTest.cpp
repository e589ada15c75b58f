#include "engine/scene/Camera.h"
#include "race/GameContentLayer.h"
#include "tests/race/RaceTest.h"
#include "vehicles/GhostCar.h"

#include <algorithm>
#include <cmath>

namespace {

struct Track {
    std::vector<float> car, camera, ghost;
};

// The largest change of speed from one frame to the next, against the mean speed. A car that the physics moves only on
// some frames scores near 1 or more; a smoothly drawn one, whatever the frame rate, scores a few hundredths.
float judder(const std::vector<float>& positions, float dt)
{
    std::vector<float> speeds;
    for (std::size_t i = 1; i < positions.size(); ++i)
        speeds.push_back((positions[i] - positions[i - 1]) / dt);
    float mean = 0;
    float worst = 0;
    for (std::size_t i = 1; i < speeds.size(); ++i) {
        mean += std::abs(speeds[i]) / static_cast<float>(speeds.size() - 1);
        worst = std::max(worst, std::abs(speeds[i] - speeds[i - 1]));
    }
    return mean > 0 ? worst / mean : INFINITY;
}

} // namespace

class RaceMotionTest : public RaceTest, public testing::WithParamInterface<int> {
protected:
    // A second at full gas on the gentle track, after three to get going.
    Track record()
    {
        setFrameRate(GetParam());
        open(sampleRace(GameMode::TimeTrial));
        startRun(layer());
        hud().controlButtonDown(ButtonType::Gas);
        runFor(3);
        Track track;
        for (int frame = 0; frame < GetParam(); ++frame) {
            runFrames();
            track.car.push_back(car().getChassisNode()->getPositionX());
            track.camera.push_back(layer().getCameraCenter().x);
            track.ghost.push_back(layer().getGhosts().front()->getNode()->getPositionX());
        }
        hud().controlButtonUp(ButtonType::Gas);
        return track;
    }
};

TEST_P(RaceMotionTest, CarCameraAndGhostsMoveEvenlyFromFrameToFrame)
{
    const Track track = record();
    const float dt = getFrameSeconds();
    EXPECT_GT(track.car.back() - track.car.front(), 5);
    EXPECT_LT(judder(track.car, dt), 0.15f);
    EXPECT_LT(judder(track.camera, dt), 0.15f);
    EXPECT_LT(judder(track.ghost, dt), 0.15f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RaceMotionTest, testing::Values(30, 60, 144));
