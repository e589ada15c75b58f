#pragma once

#include "engine/Color.h"

#include <string>

class b2Body;
class KRPhysicsNode;

namespace engine {
class Sprite;
}

// One picture of a car's scene.
struct CarPartInfo {
    engine::Sprite* sprite = nullptr;
    std::string imageName;
    std::string spriteFile; // without folder and extension
    std::string bodyName;
    std::string partType; // "wheel", "driver" or empty
    b2Body* body = nullptr;
    float scale = 1; // the picture's height in metres
    float aspectScale = 1;
    float angle = 0;
    float centerX = 0;
    float centerY = 0;
    float opacity = 1;
    bool flip = false;
    engine::Color4 colorTint;
    KRPhysicsNode* node = nullptr;
};
