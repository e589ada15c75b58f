#pragma once

// What the game needs beyond stock Box2D: this reader of physics scenes, and the checks of Box2DMath.h that keep bad
// numbers away from Box2D's asserts.

#include "engine/physics/RubeJson.h"

#include <box2d/box2d.h>

#include <cstdint>

namespace engine {

// A physics scene in RUBE JSON, built into a world. The world owns what was made; this object only knows its names and
// custom properties, in file order. A piece that Box2D could not take is left out and named in getErrors().
class RubeScene {
public:
    template <class Made>
    struct Item {
        Made* made = nullptr;
        std::string name;
        rube::CustomProperties properties;
    };
    struct Image : rube::Image {
        b2Body* body = nullptr;
    };
    struct Options {
        b2Vec2 offset{0, 0};
        std::uintptr_t bodyUserData = 0;
        bool keepUnboundImages = true;
    };

    RubeScene(const rube::Json& scene, b2World& world, const Options& options);

    const std::vector<std::string>& getErrors() const { return errors; }

    const std::vector<Item<b2Body>>& getBodies() const { return bodies; }
    const std::vector<Item<b2Fixture>>& getFixtures() const { return fixtures; }
    const std::vector<Item<b2Joint>>& getJoints() const { return joints; }
    const std::vector<Image>& getImages() const { return images; }

    // The first of that name, or null.
    b2Body* findBody(std::string_view name) const { return findIn(bodies, name); }
    b2Fixture* findFixture(std::string_view name) const { return findIn(fixtures, name); }
    b2Joint* findJoint(std::string_view name) const { return findIn(joints, name); }

    // An item without name or properties for something that is not of this scene.
    const Item<b2Body>& describe(const b2Body* body) const { return describeIn(bodies, body); }
    const Item<b2Fixture>& describe(const b2Fixture* fixture) const { return describeIn(fixtures, fixture); }
    const Item<b2Joint>& describe(const b2Joint* joint) const { return describeIn(joints, joint); }

private:
    template <class Made>
    static Made* findIn(const std::vector<Item<Made>>& items, std::string_view name)
    {
        for (const Item<Made>& item : items) {
            if (item.name == name)
                return item.made;
        }
        return nullptr;
    }
    template <class Made>
    static const Item<Made>& describeIn(const std::vector<Item<Made>>& items, const Made* made)
    {
        static const Item<Made> unknown;
        for (const Item<Made>& item : items) {
            if (item.made == made)
                return item;
        }
        return unknown;
    }

    b2Body* addBody(const rube::Json& value, b2World& world, const Options& options);
    void addFixture(const rube::Json& value, b2Body& body);
    void addJoint(const rube::Json& value, b2World& world);
    void addImage(const rube::Json& value, bool keepUnbound);
    b2Body* bodyAt(int fileIndex) const;
    void reject(const char* kind, const rube::Json& value, const std::string& reason);

    std::vector<b2Body*> bodiesByFileIndex; // null where one was left out
    std::vector<Item<b2Body>> bodies;
    std::vector<Item<b2Fixture>> fixtures;
    std::vector<Item<b2Joint>> joints;
    std::vector<Image> images;
    std::vector<std::string> errors;
};

} // namespace engine
