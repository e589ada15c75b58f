#pragma once

#include "engine/scene/Node.h"

// The perspective camera that follows the car, and the orthographic one that draws the background behind it.
constexpr engine::CameraMask kWorldCameraMask = 2;
constexpr engine::CameraMask kBackgroundCameraMask = 4;

// The scale of what is authored in screen points, such as particles and backgrounds, when it stands in the world.
constexpr float kWorldUnitsPerPoint = 0.03f;
