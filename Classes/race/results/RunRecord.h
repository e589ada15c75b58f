#pragma once

class RaceInfo;
class Replay;

// Which of the bests from before the race a run has beaten.
struct RunRecord {
    bool allTime = false;
    bool withVehicle = false;

    RunRecord(const RaceInfo& race, const Replay& run, bool byDistance);
};
