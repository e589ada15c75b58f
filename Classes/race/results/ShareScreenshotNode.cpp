/*
 * Builds a square picture from a texture and fits it to the node's width; init fails without a
 * texture or layout.
 */
#include "race/results/ShareScreenshotNode.h"

#include "core/screens/Screen.h"
#include "engine/scene/Sprite.h"

using namespace engine;

bool ShareScreenshotNode::init(Texture* texture)
{
    if (!texture || !addSizedLayout(this, "screenshot_share.csb"))
        return false;
    Sprite* picture = findNode<Sprite>(this, "screenshot");
    picture->setTexture(texture);
    picture->setFlippedY(true);
    // Side of the square cut: 480 high in a node 240 wide gives a scale of 0.5.
    const float side = picture->getContentSize().height;
    picture->setTextureRect({0, 0, side, side});
    picture->setScale(getContentSize().width / side);
    return true;
}
