/*
 * Sets the content size to the visible size on construction.
 */
#include "engine/scene/Layer.h"

#include "engine/Display.h"

namespace engine {

Layer::Layer()
{
    Node::setContentSize(visibleSize());
}

} // namespace engine
