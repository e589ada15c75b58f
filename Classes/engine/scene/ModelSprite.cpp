/*
 * Reads text models into lit triangles and draws them. The shading is computed once, while
 * reading, and stored in the vertex colours. Sprites made from the same file name share one mesh
 * by reference, so a mesh must outlive its sprites and stay unchanged.
 */
#include "engine/scene/ModelSprite.h"

#include "engine/io/Files.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <limits>
#include <map>
#include <sstream>

namespace engine {

struct ModelSprite::Mesh {
    std::vector<Quad> triangles; // each with its last corner twice
};

namespace {

// In the model's own space, so the shading turns with the node.
const Vec3 kTowardsLight = normalized(Vec3(-0.4f, 0.7f, 0.6f));
constexpr float kAmbientLight = 0.72f;

struct Corner {
    Vec3 position;
    Vec3 color{1, 1, 1};
};

Corner readCorner(std::istream& words)
{
    Corner corner;
    words >> corner.position.x >> corner.position.y >> corner.position.z;
    // Read into a separate variable, so an incomplete colour leaves the corner white.
    if (Vec3 color; words >> color.r >> color.g >> color.b)
        corner.color = color;
    return corner;
}

// Empty when it names a corner that does not exist.
std::vector<Corner> readFace(std::istream& words, const std::vector<Corner>& corners)
{
    std::vector<Corner> face;
    for (std::string word; words >> word;) {
        // Numbers count from 1 and reading stops at the first other character, so "3/1/2" means
        // corner 3. A word without a number gives 0 and rejects the face.
        const std::size_t number = std::strtoul(word.c_str(), nullptr, 10);
        if (number < 1 || number > corners.size())
            return {};
        face.push_back(corners[number - 1]);
    }
    return face;
}

void addFace(ModelSprite::Mesh& mesh, const std::vector<Corner>& face)
{
    // A fan around the first corner: four corners give 0 1 2 and 0 2 3. Fewer than three, as from
    // a rejected face, add nothing.
    for (std::size_t i = 2; i < face.size(); ++i) {
        const Vec3 a = face[0].position, b = face[i - 1].position, c = face[i].position;
        // Faces turned away count as 0, so brightness runs from 0.72 to 1, with 0.86 at a facing
        // of 0.5.
        const float facing = std::max(glm::dot(normalized(glm::cross(b - a, c - a)), kTowardsLight), 0.0f);
        const Vec3 lit = face[0].color * glm::mix(kAmbientLight, 1.0f, facing);
        const Color4 color = toColor4({lit.r, lit.g, lit.b, 1});
        mesh.triangles.push_back({Vertex{a, color}, {b, color}, {c, color}, {c, color}});
    }
}

ModelSprite::Mesh readMesh(const std::string& text)
{
    ModelSprite::Mesh mesh;
    std::vector<Corner> corners;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "v")
            corners.push_back(readCorner(words));
        else if (kind == "f")
            addFace(mesh, readFace(words, corners));
    }
    return mesh;
}

} // namespace

ModelSprite* ModelSprite::create(const std::string& file)
{
    // Never destroyed, and a map keeps its entries in place as it grows, so the references held by
    // sprites stay valid.
    static auto& meshes = *new std::map<std::string, Mesh>;
    Mesh& mesh = meshes[file];
    // A file that gave no triangles is read again on the next call. No sprite can hold that mesh
    // yet, so replacing it is harmless.
    if (mesh.triangles.empty())
        mesh = readMesh(files().read(file));
    if (mesh.triangles.empty()) {
        files().noteMissingAsset(file);
        return nullptr;
    }
    return make<ModelSprite>(mesh);
}

ModelSprite::Box ModelSprite::getBox() const
{
    constexpr float kFar = std::numeric_limits<float>::max();
    // Starts inside out, so the first point sets both ends.
    Box box{Vec3(kFar), Vec3(-kFar)};
    for (const Quad& triangle : mesh.triangles) {
        for (const Vertex& vertex : triangle) {
            const Vec3 point = getNodeToParentTransform() * Vec4(vertex.position, 1);
            box = {glm::min(box.min, point), glm::max(box.max, point)};
        }
    }
    return box;
}

void ModelSprite::draw(Renderer& renderer, const Mat4& transform, DrawFlags /*flags*/)
{
    renderer.addQuads({.blend = Blend::Off, .pass = Pass::Opaque3D, .globalZ = getGlobalZOrder()}, mesh.triangles,
                      transform);
}

} // namespace engine
