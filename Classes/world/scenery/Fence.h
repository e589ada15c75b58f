#pragma once

#include "engine/scene/Node.h"
#include "world/Mesh.h"

class LevelBlock;
struct FenceDefinition;

// A strip of fence pieces that follows the ground of one block.
class Fence : public engine::Node {
public:
    // A closed end shows the end piece. Null when the block is too short for a piece or a picture is missing.
    static Fence* create(const FenceDefinition* definition, const LevelBlock* block, bool startClosed, bool endClosed);
    ~Fence() override;

    bool init(const FenceDefinition* definition, const LevelBlock* block, bool startClosed, bool endClosed);
    // Four vertices a segment: lower left, upper left, lower right, upper right.
    const Mesh& getMesh() const { return mesh; }

    void draw(engine::Renderer& renderer, const engine::Mat4& transform, engine::DrawFlags flags) override;

private:
    std::vector<engine::Rect> loadPieces(const FenceDefinition& definition);

    std::string plist;
    engine::Handle<engine::Texture> texture;
    Mesh mesh;
};
