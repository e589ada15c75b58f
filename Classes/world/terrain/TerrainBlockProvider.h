#pragma once

#include "content/levels/TerrainBlockBody.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>

// Reads a level's terrain scene, one file at a time. Each body is a hand-made kind of block, except those with a
// "path": they are level objects, and are regrouped into one small scene for each path.
class TerrainBlockProvider {
public:
    static TerrainBlockProvider* getInstance();

    // Nothing when that file is the one loaded. Otherwise every record handed out so far is gone.
    void loadFile(const std::string& path);
    // Makes the next loadFile read its file again.
    void clear();

    // By row, then by x.
    const std::vector<std::unique_ptr<TerrainBlockBody>>& getBodies() const { return bodies; }
    // These give null when there is none.
    TerrainBlockBody* getBody(const std::string& name) const;
    const ObjectMetadata* getObjectMetadata(const std::string& name) const;
    const nlohmann::json* getObjectScene(const std::string& path) const;

    bool hasCustomProps(const TerrainBlockBody* body) const { return !body->images.empty(); }
    const std::vector<engine::rube::Image>& getCustomProps(const TerrainBlockBody* body) const { return body->images; }

private:
    // What became of a body of the file.
    struct BodySlot {
        TerrainBlockBody* terrain = nullptr;
        nlohmann::json* objectScene = nullptr;
        int indexInScene = 0;
    };
    using BodySlots = std::vector<BodySlot>;

    BodySlots parseBodies(const nlohmann::json& document);
    void parseObjects(const nlohmann::json& document);
    static const BodySlot* slotOf(const nlohmann::json& owner, const char* key, const BodySlots& slots);
    static void assignJoint(nlohmann::json joint, const BodySlots& slots);
    static void assignImage(nlohmann::json image, const BodySlots& slots);

    std::map<std::string, nlohmann::json> objectScenes;
    std::vector<std::unique_ptr<TerrainBlockBody>> bodies;
    std::vector<ObjectMetadata> objectMetadata;
    std::string loadedFile;
};
