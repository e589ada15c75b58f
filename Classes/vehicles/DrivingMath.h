#pragma once

// The arithmetic of driving.

// The share of the torque that is left at that wheel speed: from 1 at rest to 0 at the target.
float speedLimiter(float targetSpeed, float wheelSpeed);
// The same, but full until the last rad/s.
float hardSpeedLimiter(float targetSpeed, float wheelSpeed);
float reverseLimiter(float targetSpeed, float wheelSpeed);

// A turn counts from 311 degrees.
int countFlips(float degreesTurned);

struct Launch {
    float quality;      // 0 to 1
    float gripExponent; // of the progress with which the tyres regain their grip
};
Launch rateLaunch(float rpm);

// The part of the air-control torque that is left, and its sign, at that share of the greatest turning speed.
float airTorqueShare(float direction, float turnRatio);
// Grows with the square of the speed, and is 1 at 20 m/s.
float downforceFactor(float speedSquared);
// One physics step of a turbo.
float nextTurboPressure(float pressure, float maxPressure, float rate, bool spooling, float dt);
