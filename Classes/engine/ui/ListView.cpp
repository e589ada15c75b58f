/*
 * Keeps its items in order beside the child tree and places them lazily. Changes only set stale;
 * arrange() then does the work once, before a visit or a scroll needs the result.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine {

void ListView::insertItem(Node* item, std::size_t index)
{
    if (!item)
        return;
    items.emplace(items.begin() + std::min(index, items.size()), item);
    addChild(item);
    stale = true;
}

void ListView::setItemMargin(float points)
{
    itemMargin = points;
    stale = true;
}

void ListView::removeChild(Node* child, bool withCleanup)
{
    ScrollView::removeChild(child, withCleanup);
    // The erase stands left of the || so that it runs even when the list is already stale.
    stale = std::erase(items, child) > 0 || stale;
}

void ListView::removeAllChildren(bool withCleanup)
{
    ScrollView::removeAllChildren(withCleanup);
    items.clear();
    stale = true;
}

void ListView::setContentSize(Size value)
{
    ScrollView::setContentSize(value);
    stale = true;
}

void ListView::visit(Renderer& renderer, const Mat4& parentTransform, DrawFlags flags)
{
    arrange();
    ScrollView::visit(renderer, parentTransform, flags);
}

void ListView::arrange()
{
    // Catches items that left the inner container without passing through removeChild().
    const bool lostItems =
        std::erase_if(items, [this](const Node* item) { return item->getParent() != getInnerContainer(); });
    if (!std::exchange(stale, false) && !lostItems)
        return;
    const bool vertical = getDirection() == Direction::Vertical;
    const auto lengthOf = [=](const Node* item) { return item->getContentSize().toVec()[vertical]; };
    // Starts one margin short, since the loop adds one per item: three items of 50 with margin 10
    // make 170.
    float length = -itemMargin;
    for (const Node* item : items)
        length += lengthOf(item) + itemMargin;
    setInnerContainerSize(vertical ? Size{0, length} : Size{length, 0});

    // Read back because the container is never smaller than the view; a short vertical list thus
    // still starts at the top.
    const Size room = getInnerContainer()->getContentSize();
    float used = 0;
    for (Node* item : items) {
        const float middle = used + lengthOf(item) / 2;
        const Vec2 center = vertical ? Vec2(room.width / 2, room.height - middle) : Vec2(middle, room.height / 2);
        item->setPosition(center - item->getContentSize().center() + item->getAnchorPointInPoints());
        used += lengthOf(item) + itemMargin;
    }
}

} // namespace engine
