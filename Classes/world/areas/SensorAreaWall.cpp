/*
 * Draws a quad as a textured face with a border up each side, and fades it while something touches
 * it. init finds the definition by sensor id, has the base build the body, and then makes the
 * meshes. The contact callbacks only set a flag; update moves alpha by it, and draw hands alpha to
 * the shader.
 */
#include "world/areas/SensorAreaWall.h"

#include "content/graphics/LevelGfxDefinition.h"
#include "content/levels/LevelDefinition.h"
#include "engine/io/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "world/RaceLayer.h"

using namespace engine;

bool SensorAreaWall::init(RaceLayer* raceLayer, const AreaFixture& fixture, b2Vec2 offset)
{
    // edgesOf reads corners 0 to 3, so no other count will do.
    if (fixture.vertices.size() != 4) {
        log("ERROR: Wall area needs exactly 4 vertices");
        return false;
    }
    const auto& walls = raceLayer->getLevelDefinition()->getGfxDefinition()->walls;
    const auto found = walls.find(fixture.sensorId);
    if (found == walls.end()) {
        log("ERROR: Wall definition with id '%s' missing from level gfx definition", fixture.sensorId.c_str());
        return false;
    }
    if (!SensorArea::init(raceLayer, fixture, offset))
        return false;
    // Copied before the rest, since the edges, both meshes and draw read it.
    wall = found->second;
    const Edges edges = edgesOf(fixture, offset, wall.flipVertical);
    createFace(edges);
    createBorders(edges);
    scheduleUpdate();
    return true;
}

void SensorAreaWall::createFace(const Edges& edges)
{
    // The vertices zigzag between surface and lower side to form one strip. A textureScale of (4,
    // 2) lays the picture four times along the wall and twice up it.
    const Vec2 repeats = wall.textureScale;
    face = Mesh(std::vector<MarkedVertex>{{{edges.surfaceStart, wall.zOffset, 1}, {0, repeats.y}},
                                          {{edges.lowerStart, wall.zOffset, 0}, {0, 0}},
                                          {{edges.surfaceEnd, wall.zOffset, 1}, repeats},
                                          {{edges.lowerEnd, wall.zOffset, 0}, {repeats.x, 0}}});
    sideTexture = loadTiledTexture(wall.sideTexture, Wrap::Repeat, Wrap::Mirror);
}

// A strip one unit wide up each side, the right one mirrored.
void SensorAreaWall::createBorders(const Edges& edges)
{
    edgeTexture = loadTiledTexture(wall.edgeTexture, Wrap::Repeat, Wrap::Repeat);
    // Without an edge picture the borders mesh stays empty.
    if (!edgeTexture)
        return;
    const Size picture = edgeTexture->getContentSize();
    std::vector<MarkedVertex> strips;
    const auto addBorder = [&](Vec2 foot, Vec2 head, float leftU) {
        // Keeps the picture's proportions on a strip one unit wide. A side 6 high with a 64 by 128
        // picture and an edgeScale of 1 gets 6 * 64 / 128 = 3 repeats, each 2 units high.
        const float repeats = (head.y - foot.y) * picture.width * wall.edgeScale / picture.height;
        for (const float side : {-0.5f, 0.5f}) {
            const float u = side < 0 ? leftU : 1 - leftU;
            strips.push_back({{foot.x + side, foot.y, wall.zOffset, 1}, {u, 0}});
            strips.push_back({{head.x + side, head.y, wall.zOffset, 1}, {u, repeats}});
        }
    };
    addBorder(edges.lowerStart, edges.surfaceStart, 0);
    addBorder(edges.lowerEnd, edges.surfaceEnd, 1);
    borders = Mesh(strips);
}

void SensorAreaWall::update(float)
{
    // The fade speed is a step per update. With a speed of 0.1 and an amount of 0.4, alpha falls
    // from 1 to 0.6 in four updates, stays there during the contact, and climbs back to 1
    // afterwards.
    alpha += touching ? -wall.contactFadeSpeed : wall.contactFadeSpeed;
    alpha = std::min(std::max(alpha, 1 - wall.contactFadeAmount), 1.0f);
}

void SensorAreaWall::draw(Renderer& renderer, const Mat4& transform, DrawFlags)
{
    // A wall in front of the car must leave no depth, or the car would stay hidden however far the wall fades.
    const Pass pass = wall.zOffset > 0 ? Pass::Transparent3D : Pass::Opaque3D;
    renderer.addCustom(pass, getGlobalZOrder(), transform, [this](const Mat4& toWorld) {
        Program* program = useProgram(wall.shader, toWorld);
        if (!program)
            return;
        program->setUniform("u_alpha", alpha);
        gl::setBlend(Blend::Straight);
        face.drawStrip(sideTexture);
        // Each border is a strip of four vertices. Drawn as one, the two would be joined by
        // triangles across the wall.
        borders.drawStrip(edgeTexture, 0, 4);
        borders.drawStrip(edgeTexture, 4, 4);
    });
}
