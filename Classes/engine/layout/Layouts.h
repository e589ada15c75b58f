#pragma once

// A layout (.csb) is a tree of nodes with the rules that place them, and named timelines that animate them.

#include "engine/layout/LayoutRule.h"

#include <map>
#include <memory>

namespace engine {

class Button;
class ListView;

namespace layout {
class Element;
class Layout;
class Timeline;
} // namespace layout

class Layouts {
public:
    Layouts();
    ~Layouts();

    // Let the game substitute its own classes.
    std::function<Button*()> buttonFactory;
    std::function<ListView*()> listViewFactory;

    // A plain node of the layout's own size, placed by its lower left corner and laid out. Null for a missing or
    // damaged file, which is noted as a missing asset.
    Node* load(const std::string& file);
    // Files are read once; this does it early.
    bool preload(const std::string& file) { return find(file) != nullptr; }

    // An action that plays the timeline on the nodes, found by name, below whichever node runs it; tracks without a
    // node are skipped. Follow it with act::call to hear of its last frame, or wrap it in act::forever to loop it.
    // An unknown timeline is noted as a missing asset and takes no time.
    ActionPtr createTimeline(const std::string& file, const std::string& name);
    // In seconds; 0 for an unknown timeline.
    float getTimelineDuration(const std::string& file, const std::string& name);

private:
    const layout::Timeline* findTimeline(const std::string& file, const std::string& name);
    const layout::Layout* find(const std::string& file);
    Node* createNode(const layout::Element& element) const;
    void addChildren(Node& parent, const layout::Element& element) const;

    std::map<std::string, std::unique_ptr<layout::Layout>> byPath;
};

Layouts& layouts();

} // namespace engine
