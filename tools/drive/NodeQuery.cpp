/*
 * Looks up nodes of the running scene by a path of names and reads what they show. findVisibleNode
 * starts with the scene as its only match and lets followStep replace the matches step by step,
 * searching below the previous ones; requireVisibleNode turns a null result into an exception.
 * describeVisibleNodes goes the other way and writes such paths for the nodes it meets.
 */
#include "tools/drive/NodeQuery.h"

#include "engine/scene/Label.h"
#include "engine/scene/SceneStack.h"
#include "engine/ui/TextField.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

using Nodes = std::vector<Node*>;

void collectVisible(Node& parent, const std::string& name, Nodes& found)
{
    for (Node* child : parent.getDrawnChildren()) {
        if (!child->isVisible())
            continue;
        // Of two parents in one step, one may lie inside the other, and both then reach the same
        // child. A second entry would shift the matches that an index counts.
        if (child->getName() == name && std::ranges::count(found, child) == 0)
            found.push_back(child);
        collectVisible(*child, name, found);
    }
}

Nodes followStep(const Nodes& parents, const std::string& step)
{
    const std::size_t bracket = step.find('[');
    Nodes found;
    for (Node* parent : parents)
        collectVisible(*parent, step.substr(0, bracket), found);
    if (bracket == std::string::npos)
        return found;
    // For "row[2]" this reads the 2 after the bracket, the third match counted over all parents
    // together. An index past the last match leaves nothing.
    const std::size_t index = std::strtoul(step.c_str() + bracket + 1, nullptr, 10);
    return index < found.size() ? Nodes{found[index]} : Nodes{};
}

// Climbs to the ancestor directly below the scene. The scene itself must not be passed, as it has
// no parent to ask.
const Node* layerOf(const Node* node)
{
    while (node->getParent()->getParent())
        node = node->getParent();
    return node;
}

const std::string* ownText(const Node& node)
{
    if (const auto* field = dynamic_cast<const TextField*>(&node))
        return &field->getText();
    const auto* label = dynamic_cast<const Label*>(&node);
    return label ? &label->getText() : nullptr;
}

void describe(Node& parent, const std::string& parentPath, nlohmann::json& list)
{
    for (Node* node : parent.getDrawnChildren()) {
        if (!node->isVisible())
            continue;
        const std::string& name = node->getName();
        // An unnamed node hands on its parent's path: "yes" in an unnamed box in "popup" becomes
        // "popup/yes", which followStep finds because it searches at every depth.
        std::string path = parentPath;
        if (!path.empty() && !name.empty())
            path += '/';
        path += name;
        if (const std::string* text = ownText(*node); text || !name.empty()) {
            const Rect rect = screenRect(*node);
            list.push_back(
                {{"path", path},
                 {"text", text ? *text : ""},
                 {"rect",
                  {std::lround(rect.x), std::lround(rect.y), std::lround(rect.width), std::lround(rect.height)}}});
        }
        describe(*node, path, list);
    }
}

} // namespace

std::string settledSceneName()
{
    const Scene* scene = scenes().getRunningScene();
    return scene && !scenes().isChanging() ? scene->getName() : "";
}

Node* findVisibleNode(const std::string& path)
{
    if (!scenes().getRunningScene())
        return nullptr;
    Nodes found{scenes().getRunningScene()};
    std::istringstream steps(path);
    for (std::string step; std::getline(steps, step, '/');)
        found = followStep(found, step);
    // An empty path takes no step and leaves the scene itself in the list, which layerOf cannot
    // take.
    if (found.empty() || path.empty())
        return nullptr;
    // The last match decides the layer and the first match within it wins: of A1, B1 and B2, with
    // B drawn last, B1 is returned.
    return *std::ranges::find(found, layerOf(found.back()), layerOf);
}

Node& requireVisibleNode(const std::string& path)
{
    Node* node = findVisibleNode(path);
    if (!node)
        throw std::runtime_error("no node '" + path + "' is visible in the scene '" + settledSceneName() + "'");
    return *node;
}

Rect screenRect(const Node& node)
{
    return node.getWorldBoundingBox();
}

std::string shownText(const Node& node)
{
    if (const std::string* text = ownText(node))
        return *text;
    for (const Node* child : node.getChildren()) {
        if (std::string text = child->isVisible() ? shownText(*child) : ""; !text.empty())
            return text;
    }
    return "";
}

nlohmann::json describeVisibleNodes()
{
    nlohmann::json list = nlohmann::json::array();
    if (Scene* scene = scenes().getRunningScene())
        describe(*scene, "", list);
    return list;
}
