#pragma once

#include "core/KREvent.h"

#include <map>
#include <string>

class DivisionStatus;

// The player's division on each level, as the server reports it. A lower number is a higher division.
class DivisionManager {
public:
    using Status = std::shared_ptr<DivisionStatus>;

    static DivisionManager* getInstance();

    // When a refresh ends; with null when there is no personal best or no server.
    KREvent<Status> onDivisionStatus;

    // No request is outstanding.
    bool isReady() const { return ready; }
    // An empty one when none has been received.
    Status getStatus(const std::string& levelId) const;
    // Where the personal best would stand; 99 without one.
    static int getPlayerPosition(const Status& status);
    void refreshDivisionStatus(const std::string& levelId);
    void statusReceived(const Status& status);
    // The ghosts of a division race: runs of the division, and the times or distances of stars not yet earned.
    void getDivisionRaceReplayInfo(const std::string& levelId, std::vector<std::string>& replayIds,
                                   std::vector<float>& values) const;
    void createHack(int, int, float) {}

private:
    void request(const std::string& levelId, int division);

    std::map<std::string, Status> statuses;
    std::string lastLevelId;
    bool ready = true;
};
