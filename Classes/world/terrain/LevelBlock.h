#pragma once

#include "engine/scene/Node.h"

#include <box2d/b2_math.h>

class LevelGfxDefinition;
struct LevelTheme;

// A piece of the track, as the things that stand on it see it.
class LevelBlock : public engine::Node {
public:
    virtual b2Vec2 getStartPos() const = 0;
    virtual b2Vec2 getEndPos() const = 0;
    virtual void setPaused(bool) {}
    virtual bool isValidPickupLocation(float /*x*/) const { return true; }
    virtual float getHeightAt(float x) const = 0;
    virtual float getHeightAt(float x, float z) const = 0;
    virtual engine::Vec2 getNormalAt(float x) const = 0;
    // Clockwise radians.
    virtual float getAngleAt(float x) const = 0;
    virtual float getWidth() const = 0;
    // A node that lives elsewhere in the scene and is to leave with the block.
    virtual void addObject(engine::Node* node) = 0;
    virtual float getTerrainOffsetAfterComponent() const { return 0; }
    virtual float getTerrainOffset(float /*x*/) const { return 0; }
    virtual const LevelTheme* getTheme() const = 0;
    virtual const LevelGfxDefinition* getGfxDefinition() const = 0;
};
