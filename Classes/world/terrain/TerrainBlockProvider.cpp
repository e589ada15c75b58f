/*
 * Turns a level's terrain file into lookup tables that stay in memory until another file is
 * loaded. loadFile parses the bodies first, because joints and images refer to them by their
 * position in the file and are resolved through the slots that parseBodies returns. A body with a
 * "path" goes as raw JSON into the scene kept under that path, while the others become terrain
 * blocks. The getters then search these tables and hand out pointers into them, so a reload leaves
 * such pointers dangling.
 */
#include "world/terrain/TerrainBlockProvider.h"

#include "core/ContentError.h"
#include "core/Utils.h"
#include "engine/io/Log.h"
#include "engine/scene/ModelSprite.h"
#include "world/terrain/TerrainBodyReader.h"

#include <algorithm>

using namespace engine::rube;

TerrainBlockProvider* TerrainBlockProvider::getInstance()
{
    static TerrainBlockProvider instance;
    return &instance;
}

void TerrainBlockProvider::loadFile(const std::string& path)
{
    if (path == loadedFile)
        return;
    // Also forgets loadedFile, which is set again only once everything has been parsed.
    clear();
    bodies.clear();
    objectMetadata.clear();

    const Json document = Json::parse(Utils::getFileContents(path), nullptr, false, true);
    const BodySlots slots = parseBodies(document);
    parseObjects(document);
    for (const Json& joint : list(document, "joint"))
        assignJoint(joint, slots);
    for (const Json& image : list(document, "image"))
        assignImage(image, slots);

    loadedFile = path;
    // Sorting moves the owning pointers and not the bodies, so the order may change freely once
    // the slots are done with.
    std::ranges::stable_sort(bodies, BodySortPredicate, [](const auto& body) { return body.get(); });
}

// Bodies and metadata stay valid here and lose only their images, but pointers from getObjectScene
// dangle from now on.
void TerrainBlockProvider::clear()
{
    loadedFile.clear();
    objectScenes.clear();
    for (const auto& body : bodies)
        body->images.clear();
}

TerrainBlockProvider::BodySlots TerrainBlockProvider::parseBodies(const Json& document)
{
    BodySlots slots;
    for (const Json& value : list(document, "body")) {
        // Every body takes a slot, even one that readTerrainBody rejects, since the slot's index
        // must equal the body's index in the file.
        BodySlot& slot = slots.emplace_back();
        if (value.contains("path")) {
            // A std::map never moves its values, so this pointer survives the scenes added after
            // it.
            slot.objectScene = &objectScenes[text(value, "path")];
            Json& sceneBodies = (*slot.objectScene)["body"];
            // The index is taken before the push. If bodies 0 and 2 share a path, they become 0
            // and 1 in that scene.
            slot.indexInScene = static_cast<int>(sceneBodies.size());
            sceneBodies.push_back(value);
        } else if (auto body = readTerrainBody(value)) {
            slot.terrain = bodies.emplace_back(std::move(body)).get();
        }
    }
    return slots;
}

void TerrainBlockProvider::parseObjects(const Json& document)
{
    for (const Json& value : list(document, "object")) {
        const CustomProperties properties(value);
        objectMetadata.push_back(
            {text(value, "name"), properties.getFloat("rangeStart"), properties.getFloat("rangeEnd")});
    }
}

const TerrainBlockProvider::BodySlot* TerrainBlockProvider::slotOf(const Json& owner, const char* key,
                                                                   const BodySlots& slots)
{
    const int index = integer(owner, key, -1);
    // A missing key reads as -1 and so gives null, as does an index past the last body.
    return index >= 0 && index < std::ssize(slots) ? &slots[index] : nullptr;
}

// Only a joint between two bodies of one object is of use.
void TerrainBlockProvider::assignJoint(Json joint, const BodySlots& slots)
{
    const BodySlot* a = slotOf(joint, "bodyA", slots);
    const BodySlot* b = slotOf(joint, "bodyB", slots);
    if (!a || !b) {
        reportContentError(Utils::makeString("Terrain joint '%s' is left out: it does not name two bodies.",
                                             text(joint, "name").c_str()));
    } else if (a->objectScene && a->objectScene == b->objectScene) {
        // The scene numbers its bodies afresh, so file indices such as 4 and 6 may become 0 and 1
        // here.
        joint["bodyA"] = a->indexInScene;
        joint["bodyB"] = b->indexInScene;
        (*a->objectScene)["joint"].push_back(std::move(joint));
    }
}

void TerrainBlockProvider::assignImage(Json image, const BodySlots& slots)
{
    // Making one reads its file, which then need not happen during the race.
    if (const std::string model = CustomProperties(image).getString("model"); !model.empty())
        engine::ModelSprite::create(model);

    const BodySlot* slot = slotOf(image, "body", slots);
    if (slot && slot->objectScene) {
        image["body"] = slot->indexInScene;
        (*slot->objectScene)["image"].push_back(std::move(image));
    } else if (const auto picture = readImage(image); picture && slot && slot->terrain) {
        engine::log("Add image: %s path: %s", picture->name.c_str(), slot->terrain->name.c_str());
        slot->terrain->images.push_back(*picture);
    }
}

TerrainBlockBody* TerrainBlockProvider::getBody(const std::string& name) const
{
    // With duplicate names the first in sorted order is found.
    const auto found = std::ranges::find(bodies, name, &TerrainBlockBody::name);
    return found == bodies.end() ? nullptr : found->get();
}

const ObjectMetadata* TerrainBlockProvider::getObjectMetadata(const std::string& name) const
{
    const auto found = std::ranges::find(objectMetadata, name, &ObjectMetadata::name);
    return found == objectMetadata.end() ? nullptr : &*found;
}

const Json* TerrainBlockProvider::getObjectScene(const std::string& path) const
{
    const auto found = objectScenes.find(path);
    return found == objectScenes.end() ? nullptr : &found->second;
}
