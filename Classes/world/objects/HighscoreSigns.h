#pragma once

#include <box2d/b2_math.h>

#include <deque>
#include <memory>
#include <string>

class RaceLayer;
class Signpost;
class VehicleTransform;

// A record that is to be marked along the track.
struct SignpostData {
    float distance = 0;
    std::string text;
    std::string secondText;
    std::string vehicleId;
    std::shared_ptr<VehicleTransform> carTransform; // null shows no wreck
};

inline bool DistanceSortPredicate(const SignpostData& a, const SignpostData& b)
{
    return a.distance < b.distance;
}

// Puts up a level's signposts as the car comes near them, and takes them down behind it.
class HighscoreSigns {
public:
    explicit HighscoreSigns(RaceLayer& layer);
    ~HighscoreSigns();

    void add(SignpostData data);
    void createNextHighscoreSign(b2Vec2 carPosition);
    void removeOldHighscoreSign(float carX);

private:
    RaceLayer& layer;
    std::deque<SignpostData> waiting;
    std::deque<std::unique_ptr<Signpost>> signposts;
};
