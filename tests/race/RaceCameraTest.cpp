/*
 * Lets the race camera settle on a fixed shot and measures where points of the track land on the
 * screen. The fixture sets the ranges and speeds in the shared GameData before it starts the
 * camera; a test then alters the shot or the data and calls settle again.
 */
#include "race/view/RaceCamera.h"

#include "content/GameData.h"
#include "engine/Display.h"
#include "engine/scene/Camera.h"
#include "tests/support/EngineTest.h"

using namespace engine;

class RaceCameraTest : public EngineTest {
protected:
    void SetUp() override
    {
        data.defaultCarScreenPos = 0.3f;
        data.cameraSmoothing = {5, 5};
        data.cameraZoomSpeed = 4;
        data.minVisibleRange = 20;
        data.maxVisibleRange = 40;
        data.killCamZoom = -0.25f;
        camera.init(*showScene(), data);
        camera.zoomBy(1);
    }

    // The camera eases towards its goal, so it gets 600 frames to come to rest before anything is
    // measured.
    void settle(RaceCamera::Shot shot)
    {
        for (int frame = 0; frame < 600; ++frame)
            camera.follow(shot, kFrameSeconds);
    }

    // As a fraction of the screen's width.
    float screenX(float metres) const
    {
        return camera.getGameplayCamera()->project({metres, 0, 0}).x / visibleSize().width;
    }

    // All positions are 100, so nothing but the car draws the view until a test changes a field.
    static RaceCamera::Shot carAt100(float zoom) { return {{100, 0}, {100, 0}, zoom, 100, 100}; }

    GameData& data = *GameData::getInstance();
    RaceCamera camera;
};

TEST_F(RaceCameraTest, KeepsTheCarInItsPlaceAtEveryZoom)
{
    struct Case {
        float zoom;
        float visibleMetres;
    };
    // The visible range is 20 metres times the zoom, held at the maximum: zoom 9 would give 180
    // but stays at 40.
    for (const Case c : {Case{1, 20}, {1.5f, 30}, {9, 40}}) {
        SCOPED_TRACE(c.zoom);
        settle(carAt100(c.zoom));
        EXPECT_NEAR(screenX(100), 0.3f, 0.001f);
        EXPECT_NEAR(screenX(100 + c.visibleMetres) - screenX(100), 1, 0.001f);
    }
}

TEST_F(RaceCameraTest, KillCamClosesInOnTheCentre)
{
    RaceCamera::Shot shot = carAt100(0.8f);
    shot.killCam = true;
    settle(shot);
    EXPECT_NEAR(screenX(100), 0.5f, 0.001f);
    // The kill cam's -0.25 is added to the shot's 0.8.
    EXPECT_NEAR(camera.getZoom(), 0.55f, 0.001f);
}

TEST_F(RaceCameraTest, PauseHoldsTheZoomButNotThePosition)
{
    RaceCamera::Shot shot = carAt100(2);
    shot.paused = true;
    settle(shot);
    EXPECT_EQ(camera.getZoom(), 1);
    // With the car left of the centre, the camera itself comes to rest ahead of 100.
    EXPECT_GT(camera.getGameplayCamera()->getPositionX(), 100);
}

TEST_F(RaceCameraTest, GhostsShiftTheViewOnlyWhenAskedFor)
{
    RaceCamera::Shot shot = carAt100(1);
    shot.foremostGhost = 500;
    settle(shot);
    EXPECT_NEAR(screenX(100), 0.3f, 0.001f);

    // The ghost counts as 8 m ahead, and the focus moves a quarter of that.
    data.showMoreGhostsMode = true;
    settle(shot);
    // The view moves on by 8 / 4 = 2 metres, so the point at 102 now stands where the car stood.
    EXPECT_NEAR(screenX(102), 0.3f, 0.001f);
}
