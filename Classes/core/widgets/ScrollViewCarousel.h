#pragma once

#include "core/KREvent.h"
#include "engine/ui/ScrollView.h"

// Turns a horizontal scroll view into a snapping carousel whose centred item is large and bright. Its screen owns it
// and calls update() every frame. It takes touches anywhere on the screen.
class ScrollViewCarousel {
public:
    // The spacing is the part of an item's width by which neighbours overlap.
    ScrollViewCarousel(engine::ScrollView* view, float widthOfItem, float overlap);
    ScrollViewCarousel(const ScrollViewCarousel&) = delete;
    ~ScrollViewCarousel();

    KREvent<int> selectionChanged;
    KREvent<int> itemTapped;

    // Call layout() once after the last.
    void addItem(engine::Node* item);
    void layout();
    void insertItemAt(engine::Node* item, int index, bool animated);
    void removeAllItems();

    void scrollToItem(int index, bool withSound);
    void jumpToItem(int index);

    int getItemCount() const { return static_cast<int>(scrollView->getChildren().size()); }
    // -1 when there is none.
    int getSelectedItem() const { return selectedItem; }
    int getItemIndex(const engine::Node* item) const;
    engine::Node* getItemByIndex(int index) const { return items.at(index); }

    // How far the centred item is lifted, in points.
    void setCenterYOffset(float points) { centerLift = points; }
    void setScaleParams(float falloff, float distance, float base);
    void setRotateParams(float degrees, float distance);
    // Makes each item as wide as the view, also after the view has been laid out for another screen.
    void setPaged(bool value) { paged = value; }

    void update(float dt);

private:
    bool onTouchBegan();
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void scrollBy(int steps);

    engine::Node* container() const { return scrollView->getInnerContainer(); }
    float scrollRange() const;
    float fractionOf(int index) const;
    float itemStep() const { return itemWidth * (1 - spacing); }
    void poseItem(engine::Node& item, float fromCenter) const;
    void shiftItemsAfterInsertion(float points);
    void snap(float dt);
    void fitPages();

    engine::Handle<engine::ScrollView> scrollView;
    engine::TouchListener& touchListener;
    float pendingDrag = 0;
    float dragDistance = 0;
    std::chrono::steady_clock::time_point touchStart;
    int targetIndex = -1;
    int selectedItem = -1;
    float snapTarget = -1; // a fraction of the scroll range, or -1
    engine::Node::Children items;
    float spacing;
    float centerLift = 0;
    float scaleBase = 1;
    float scaleFalloff = 0.2f;
    float scaleDistance = 960;
    float tiltDegrees = 0;
    float tiltDistance = 960;
    float itemWidth;
    bool paged = false;
    int insertionIndex = -1;
    float insertionLeft = 0; // points that the items after it have yet to move
};
