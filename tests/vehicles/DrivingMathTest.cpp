/*
 * Pins the driving formulas to worked values at and around their limits, without a world or a car.
 * The last test does the same for the gap closing of the shadow.
 */
#include "vehicles/DrivingMath.h"
#include "vehicles/parts/CarShadow.h"

#include <gtest/gtest.h>

TEST(DrivingMath, ATurnCountsFrom311Degrees)
{
    // The next turn counts a full 360 degrees after the first: 311 + 360 = 671.
    const std::pair<float, int> cases[] = {{0, 0}, {310.9f, 0}, {311, 1}, {-310, 0}, {-311, -1}, {670, 1}, {671, 2}};
    for (const auto& [degrees, flips] : cases)
        EXPECT_EQ(countFlips(degrees), flips) << degrees;
}

TEST(DrivingMath, TheLaunchIsPerfectInItsWindowOfRevs)
{
    // Quality climbs from 0.6 to 0.7, so 0.65 gives a half.
    const std::pair<float, float> cases[] = {{0.59f, 0}, {0.65f, 0.5f}, {0.7f, 1}, {0.85f, 1}, {0.9f, 0}};
    for (const auto& [rpm, quality] : cases)
        EXPECT_NEAR(rateLaunch(rpm).quality, quality, 1e-4) << rpm;
    EXPECT_FLOAT_EQ(rateLaunch(0.75f).gripExponent, 1.0f / 3);
    EXPECT_FLOAT_EQ(rateLaunch(0.2f).gripExponent, 1);
}

TEST(DrivingMath, LimitersFadeTheTorqueTowardsTheTarget)
{
    // The sign of the speed is ignored: 1 - 10 / 40 = 0.75.
    EXPECT_FLOAT_EQ(speedLimiter(40, -10), 0.75f);
    EXPECT_EQ(speedLimiter(40, 50), 0);
    EXPECT_EQ(speedLimiter(0, 0), 0) << "a car without an engine";
    EXPECT_EQ(hardSpeedLimiter(40, -39), 1);
    // This limiter acts within the last unit of speed: 40 - 39.75 leaves 0.25.
    EXPECT_FLOAT_EQ(hardSpeedLimiter(40, -39.75f), 0.25f);
    EXPECT_NEAR(reverseLimiter(40, 39.5f), 0.0604f, 1e-4);
}

TEST(DrivingMath, TheTurboRisesByStepsAndFallsByTime)
{
    // The huge time changes nothing while rising.
    EXPECT_FLOAT_EQ(nextTurboPressure(1, 2, 6, true, 99), 1.11f);
    EXPECT_FLOAT_EQ(nextTurboPressure(1, 2, 6, false, 0.1f), 0.5f);
    EXPECT_EQ(nextTurboPressure(1, 1.05f, 6, true, 0.1f), 1.05f);
    EXPECT_EQ(nextTurboPressure(0.01f, 2, 6, false, 0.1f), 0);
}

TEST(CarShadow, DoesNotHangDownAChasm)
{
    // Low samples at either end take the nearest kept point.
    CarShadow::Samples samples{{{0, -9}, {1, 0}, {2, -5}, {3, -9}, {4, -9}}};
    CarShadow::closeGaps(samples);
    EXPECT_EQ(samples, (CarShadow::Samples{{{1, 0}, {1, 0}, {2, -5}, {2, -5}, {2, -5}}}));
}
