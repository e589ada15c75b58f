#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A skeletal animation: a tree of bones, each with an optional picture, moved by key frames. Its file is JSON:
//
//   {"name": "windmill", "size": [120, 200],
//    "bones": [{"name": "tower", "image": "props/tower.png", "position": [60, 0], "anchor": [0.5, 0]},
//              {"name": "sails", "parent": "tower", "image": "props/sails.png", "position": [0, 150], "z": 1}],
//    "movements": [{"frames": 120, "loop": true,
//                   "tracks": {"sails": [{"frame": 0}, {"frame": 120, "rotation": 360}]}}]}
//
// A parent is listed before its children. A key may hold "offset", "rotation", "scale" and "smooth" (ease towards
// the next key). Lengths are points, and there are 60 frames to the second.
class Armature : public Node {
public:
    struct Data;

    // Reads the file once and registers the armature under its name.
    static bool load(const std::string& file);
    // Null for a name that no loaded file has.
    static Armature* create(const std::string& armatureName);
    explicit Armature(const Data& description);

    void play(std::size_t movementIndex);
    // Of the movement being played.
    int getFrameCount() const;
    // Plays on from there.
    void seek(int frameIndex);
    // The pictures draw in the depth-tested, transparent pass.
    void setDrawnIn3D(bool value) { drawnIn3D = value; }

    void update(float dt) override;
    void visit(Renderer& renderer, const Mat4& parentTransform, DrawFlags flags) override;

private:
    void pose();

    const Data& data;
    std::vector<Node*> bones;
    std::size_t movement = 0;
    float frame = 0;
    bool drawnIn3D = false;
};

} // namespace engine
