#pragma once

#include <string>

namespace engine {
class ListView;
class Node;
} // namespace engine

class GameStatus;
class VehicleStatus;

// Fills a list with the statistics of a career and of each of its vehicles.
class StatsPage {
public:
    explicit StatsPage(engine::ListView& target) : list(target) {}

    void createStatsPage(const GameStatus& career);

private:
    void addDriving(long racesWon, long metres, long backflips, long flips, long neckFlips);
    void addCollections(const GameStatus& career);
    void addVehicle(const VehicleStatus& vehicle);
    void addHeader(const std::string& text);
    // The width is a share of a row.
    void addKeyValue(const std::string& key, const std::string& value, float width);

    engine::ListView& list;
    engine::Node* row = nullptr;
    float usedWidth = 0;
};
