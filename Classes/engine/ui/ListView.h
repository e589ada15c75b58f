#pragma once

#include "engine/ui/ScrollView.h"

namespace engine {

// A scroll view that lines up its items, centred, from the top or the left. It does so, and sizes its inner container,
// when it is next drawn or scrolled after they have changed.
class ListView : public ScrollView {
public:
    static ListView* create() { return make<ListView>(); }

    void addItem(Node* item) { insertItem(item, items.size()); }
    void insertItem(Node* item, std::size_t index);
    void removeAllItems() { removeAllChildren(); }
    const Children& getItems() const { return items; }
    // Points between neighbours.
    void setItemMargin(float points);

    // An item that leaves the list's tree, in whatever way, leaves the list.
    void removeChild(Node* child, bool withCleanup = true) override;
    void removeAllChildren(bool withCleanup = true) override;
    void setContentSize(Size value) override;
    void visit(Renderer& renderer, const Mat4& parentTransform, DrawFlags flags) override;
    void arrange() override;

private:
    Children items;
    float itemMargin = 0;
    bool stale = false;
};

} // namespace engine
