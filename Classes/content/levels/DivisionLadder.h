#pragma once

#include <vector>

struct DivisionInfo {
    int division = 0; // from 1, the best
    int points = 0;
    float time = 0; // seconds
};

// Fifty divisions by race time, from a level's reference time to twice that.
namespace DivisionLadder {

std::vector<DivisionInfo> getLimits(float referenceTime);
// Never division 1. A negative time is a race that was not finished.
DivisionInfo getDivision(float referenceTime, float time);
// From 1000 down to 0.
int getPoints(float referenceTime, float time);

} // namespace DivisionLadder
