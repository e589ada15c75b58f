/*
 * Loads skeletal animations from JSON and plays them on a tree of nodes, one node for each bone.
 * Loading fills a registry of descriptions by armature name; each armature made from it keeps a
 * reference to its description and holds only its own nodes and playing position. Playing, seeking
 * and updating all set the frame and then call pose, which samples the key frames and places the
 * bones. Bones, their nodes and the tracks of a movement share one index throughout.
 */
#include "engine/scene/Armature.h"

#include "engine/actions/Ease.h"
#include "engine/io/Files.h"
#include "engine/scene/Sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace engine {

struct Armature::Data {
    struct Bone {
        std::string name;
        // An index into bones; without one the bone hangs from the armature itself.
        std::optional<std::size_t> parent;
        std::string image;
        Vec2 position;
        Vec2 anchor;
        int z = 0;
    };
    // The offset is added to the bone's resting position, while rotation and scale are used as
    // they are.
    struct Key {
        float frame = 0;
        Vec2 offset;
        float rotation = 0;
        Vec2 scale{1, 1};
        bool smooth = false;
    };
    struct Movement {
        int frames = 0;
        bool loop = true;
        std::vector<std::vector<Key>> tracks; // by bone
    };

    Size size;
    std::vector<Bone> bones;
    std::vector<Movement> movements;
};

namespace {

using nlohmann::json;
using Data = Armature::Data;

constexpr float kFramesPerSecond = 60;

// Armatures refer to these entries for as long as they live, so entries must not be erased or
// replaced. Adding others is fine, as a std::map does not move its elements.
std::map<std::string, Data>& registry()
{
    static auto& byName = *new std::map<std::string, Data>;
    return byName;
}

Vec2 readVector(const json& object, const char* key, Vec2 fallback = {})
{
    const auto pair = object.value(key, std::array{fallback.x, fallback.y});
    return {pair[0], pair[1]};
}

Data::Bone readBone(const json& source, const std::vector<Data::Bone>& earlier)
{
    Data::Bone bone{source.at("name"),
                    {},
                    source.value("image", ""),
                    readVector(source, "position"),
                    readVector(source, "anchor", {0.5f, 0.5f}),
                    source.value("z", 0)};
    // Only earlier bones are searched, so a parent's index is always lower than its child's, and
    // the constructor can rely on the parent's node being there. A name not found among them
    // leaves the bone without a parent.
    const auto parent = std::ranges::find(earlier, source.value("parent", ""), &Data::Bone::name);
    if (parent != earlier.end())
        bone.parent = parent - earlier.begin();
    return bone;
}

Data::Movement readMovement(const json& source, const std::vector<Data::Bone>& bones)
{
    Data::Movement movement{source.at("frames"), source.value("loop", true)};
    // A bone that the movement does not mention still gets a track, an empty one, or the later
    // tracks would belong to the wrong bones.
    for (const Data::Bone& bone : bones) {
        std::vector<Data::Key>& keys = movement.tracks.emplace_back();
        for (const json& key : source.at("tracks").value(bone.name, json::array()))
            keys.push_back({key.at("frame"), readVector(key, "offset"), key.value("rotation", 0.0f),
                            readVector(key, "scale", {1, 1}), key.value("smooth", false)});
        // keyAt searches by halves and needs the order; keys of the same frame stay as the file
        // lists them.
        std::ranges::stable_sort(keys, {}, &Data::Key::frame);
    }
    return movement;
}

Data readData(const json& source)
{
    const Vec2 size = readVector(source, "size");
    Data data{{size.x, size.y}};
    for (const json& bone : source.at("bones"))
        data.bones.push_back(readBone(bone, data.bones));
    for (const json& movement : source.at("movements"))
        data.movements.push_back(readMovement(movement, data.bones));
    return data;
}

// Before the first key and after the last, that key holds. Between keys at frames 0 and 120 with
// rotations 0 and 360, frame 30 gives 0.25 and so 90 degrees. The next key is strictly later than
// the frame and the previous one is not, so the divisor is never zero, even when keys share a
// frame.
Data::Key keyAt(const std::vector<Data::Key>& keys, float frame)
{
    if (keys.empty())
        return {};
    const auto next = std::ranges::upper_bound(keys, frame, {}, &Data::Key::frame);
    if (next == keys.begin())
        return *next;
    const Data::Key& from = next[-1];
    if (next == keys.end())
        return from;
    const float linear = (frame - from.frame) / (next->frame - from.frame);
    const float t = from.smooth ? ease::sineInOut(linear) : linear;
    return {frame, glm::mix(from.offset, next->offset, t), glm::mix(from.rotation, next->rotation, t),
            glm::mix(from.scale, next->scale, t)};
}

} // namespace

bool Armature::load(const std::string& file)
{
    static auto& loadedFiles = *new std::set<std::string>;
    if (loadedFiles.contains(file))
        return true;
    try {
        const json source = json::parse(files().read(file), nullptr, true, true);
        // If the name is registered already, the earlier description stays, and armatures that
        // refer to it are undisturbed.
        registry().try_emplace(source.at("name").get<std::string>(), readData(source));
    } catch (const json::exception&) {
        files().noteMissingAsset(file);
        return false;
    }
    // Reached only on success, so a file that failed is tried again at the next call.
    loadedFiles.insert(file);
    return true;
}

Armature* Armature::create(const std::string& armatureName)
{
    const auto entry = registry().find(armatureName);
    return entry == registry().end() ? nullptr : make<Armature>(entry->second);
}

Armature::Armature(const Data& description) : data(description)
{
    Node::setContentSize(data.size);
    for (const Data::Bone& source : data.bones) {
        Node* bone = Node::create();
        bone->setName(source.name);
        // A bone without a sprite still moves its children.
        if (Sprite* skin = Sprite::create(source.image)) {
            skin->setAnchorPoint(source.anchor);
            bone->addChild(skin);
        }
        (source.parent ? bones[*source.parent] : this)->addChild(bone, source.z);
        bones.push_back(bone);
    }
    pose();
}

// An index past the last movement is accepted: the frame count is then 0 and the bones take their
// resting pose.
void Armature::play(std::size_t movementIndex)
{
    movement = movementIndex;
    seek(0);
    scheduleUpdate();
}

int Armature::getFrameCount() const
{
    return movement < data.movements.size() ? data.movements[movement].frames : 0;
}

void Armature::seek(int frameIndex)
{
    frame = static_cast<float>(frameIndex);
    pose();
}

void Armature::update(float dt)
{
    const int frames = getFrameCount();
    // This also keeps fmod from dividing by zero.
    if (frames <= 0)
        return;
    frame += dt * kFramesPerSecond;
    // In a loop of 120 frames, 120.5 becomes 0.5. Without a loop the frame runs on past the end,
    // where keyAt holds the last key.
    if (data.movements[movement].loop)
        frame = std::fmod(frame, static_cast<float>(frames));
    pose();
}

void Armature::pose()
{
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const Data::Key key =
            movement < data.movements.size() ? keyAt(data.movements[movement].tracks[i], frame) : Data::Key();
        bones[i]->setPosition(data.bones[i].position + key.offset);
        bones[i]->setRotation(key.rotation);
        bones[i]->setScale(key.scale.x, key.scale.y);
    }
}

void Armature::visit(Renderer& renderer, const Mat4& parentTransform, DrawFlags flags)
{
    Node::visit(renderer, parentTransform, drawnIn3D ? flags | kDrawAs3D : flags);
}

} // namespace engine
