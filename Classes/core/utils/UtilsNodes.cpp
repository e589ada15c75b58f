/*
 * Helpers that find a node by name and change it, for nodes that a layout may lack: a missing one
 * is skipped and comes back as null, with no error reported. Setting pictures goes through
 * setTextureOrFrame, which accepts a null sprite for the same reason. The last two functions work
 * out a node's size from its children, and its scale from another node's size.
 */
#include "core/Utils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

using namespace engine;

Node* Utils::findChildByName(Node* node, const std::string& name)
{
    return node ? node->findDescendant(name) : nullptr;
}

void foreachNodeWithName(Node* node, const std::string& name, const std::function<void(Node*)>& visit)
{
    if (!node) {
        return;
    }
    // The node itself counts as a match, and is visited before its children are listed, so
    // children that the visit adds to it are searched too.
    if (node->getName() == name) {
        visit(node);
    }
    // A copy, since a visit may add or remove children.
    const Node::Children children = node->getChildren();
    for (Node* child : children) {
        foreachNodeWithName(child, name, visit);
    }
}

void Utils::foreachNodeWithName(Node* node, const std::string& name, const std::function<void(Node*)>& visit)
{
    ::foreachNodeWithName(node, name, visit);
}

Label* Utils::findAndSetText(Node* node, const std::string& name, const std::string& text)
{
    auto* label = findChildByName<Label>(node, name);
    if (label) {
        label->setText(text);
    }
    return label;
}

Sprite* Utils::findAndSetSprite(Node* node, const std::string& name, const std::string& image)
{
    auto* sprite = findChildByName<Sprite>(node, name);
    // The sprite may be null here, which setTextureOrFrame ignores.
    setTextureOrFrame(sprite, image);
    return sprite;
}

void Utils::swapSprite(Node* node, const std::string& name, const std::string& image)
{
    findAndSetSprite(node, name, image);
}

Widget* Utils::findAndSetButtonListener(Node* node, const std::string& name, std::function<void()> onClick)
{
    auto* widget = findChildByName<Widget>(node, name);
    if (widget) {
        widget->setOnClick(std::move(onClick));
    }
    return widget;
}

Node* Utils::findAndSetVisible(Node* node, const std::string& name, bool visible)
{
    Node* child = findChildByName(node, name);
    if (child) {
        child->setVisible(visible);
    }
    return child;
}

void Utils::setTextureOrFrame(Sprite* sprite, const std::string& image)
{
    if (!sprite || image.empty()) {
        return;
    }
    // If no frame can be had for the image, the sprite keeps the picture it has.
    if (SpriteFrame* frame = spriteFrames().findOrLoad(image)) {
        sprite->setFrame(frame);
    }
}

void Utils::setTexture(Sprite* sprite, Texture* texture)
{
    sprite->setTexture(texture);
}

void Utils::calculateContentSize(Node* node)
{
    Vec2 reach;
    for (const Node* child : node->getChildren()) {
        const Rect box = child->getBoundingBox();
        // Takes the farthest distance from the origin on each axis, whichever side it lies on. A
        // child box from (-30, -10) to (50, 20) gives a reach of (50, 20).
        reach = glm::max(reach, glm::max(glm::abs(box.origin()), glm::abs(Vec2{box.maxX(), box.maxY()})));
    }
    // Doubled, as the reach covers one side of the origin only: (50, 20) becomes 100 x 40.
    node->setContentSize({2 * reach.x, 2 * reach.y});
}

void Utils::scaleToParent(const Node* reference, Node* node)
{
    const Size room = reference->getContentSize();
    const Size size = node->getContentSize();
    // The longer side decides the scale: a 200 x 100 node gets 0.5 from a reference 100 wide,
    // whatever the reference's height. A square goes by its height.
    if (size.width > size.height) {
        node->setScale(room.width / size.width);
    } else if (size.height > 0) {
        node->setScale(room.height / size.height);
    }
}
