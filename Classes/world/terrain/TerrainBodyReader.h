#pragma once

#include "content/levels/TerrainBlockBody.h"

#include <memory>

// One body of a terrain scene. What cannot be built is a content error and is left out; null when that is all of its
// ground.
std::unique_ptr<TerrainBlockBody> readTerrainBody(const engine::rube::Json& value);

// A smooth curve through the points, with about two points to the unit.
std::vector<b2Vec2> splineThrough(const std::vector<b2Vec2>& points);
// The same line, with points added so that no segment is longer than 2.
std::vector<b2Vec2> subdivided(const std::vector<b2Vec2>& points);
