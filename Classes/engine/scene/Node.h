#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/actions/Action.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Renderer;
class Scene;

// Handed down the tree while it is drawn.
using DrawFlags = unsigned;
// Everything below draws in the depth-tested, transparent pass.
constexpr DrawFlags kDrawAs3D = 1;

// A camera draws the nodes whose mask has its flag.
using CameraMask = unsigned;
constexpr CameraMask kDefaultCameraFlag = 1;

// An element of the scene tree. A parent owns its children. A node that is removed stays valid until the end of the
// frame, so a callback may remove its own node or any ancestor.
//
// Timers, actions and listeners only run between onEnter and onExit. cleanup() ends timers and actions for good.
class Node : public Object {
public:
    using Children = std::vector<Handle<Node>>;
    static constexpr int kNoTag = -1;

    static Node* create() { return make<Node>(); }
    Node();
    ~Node() override;

    // Identity
    virtual void setName(const std::string& value) { name = value; }
    const std::string& getName() const { return name; }
    void setTag(int value) { tag = value; }
    int getTag() const { return tag; }
    void setUserData(void* value) { userData = value; }
    void* getUserData() const { return userData; }
    void setUserObject(Object* value) { userObject = value; }
    Object* getUserObject() const { return userObject; }
    // A text that a layout's author attached to the node.
    void setCustomProperty(const std::string& value) { customProperty = value; }
    const std::string& getCustomProperty() const { return customProperty; }

    // Tree. Children draw by local z order, then in order of arrival; negative ones before their parent.
    void addChild(Node* child) { addChild(child, child ? child->localZOrder : 0); }
    virtual void addChild(Node* child, int zOrder);
    virtual void removeChild(Node* child, bool withCleanup = true);
    virtual void removeAllChildren(bool withCleanup = true);
    void removeFromParent(bool withCleanup = true);
    // In order of arrival until they are first drawn, then in drawing order.
    virtual const Children& getChildren() const { return children; }
    // The node's real children in drawing order, also where getChildren() answers for an inner container.
    const Children& getDrawnChildren();
    Node* getChildByName(std::string_view childName) const;
    Node* getChildByTag(int childTag) const;
    // A direct child if there is one, else the match in the first subtree that has one.
    Node* findDescendant(std::string_view descendantName) const;
    // Called by the parent.
    virtual void setParent(Node* value) { parent = value; }
    Node* getParent() const { return parent; }
    // The scene at the root of this tree, or null.
    Scene* getScene() const;
    void setLocalZOrder(int value);
    int getLocalZOrder() const { return localZOrder; }
    // Orders this node's own drawing across the whole scene.
    virtual void setGlobalZOrder(float value) { globalZOrder = value; }
    float getGlobalZOrder() const { return globalZOrder; }

    // Placement: the anchor, a fraction of the content size, lies at the position in the parent's space.
    void setPosition(Vec2 value);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, position.y}); }
    void setPositionY(float y) { setPosition({position.x, y}); }
    void setPositionZ(float z);
    void setPosition3D(Vec3 value);
    // As a fraction of the parent's size, which it follows until a position is set.
    void setNormalizedPosition(Vec2 fraction);
    Vec2 getPosition() const { return {position.x, position.y}; }
    float getPositionX() const { return position.x; }
    float getPositionY() const { return position.y; }
    float getPositionZ() const { return position.z; }
    Vec3 getPosition3D() const { return position; }
    void setAnchorPoint(Vec2 fraction);
    Vec2 getAnchorPoint() const { return anchor; }
    Vec2 getAnchorPointInPoints() const { return anchor * contentSize.toVec(); }
    virtual void setContentSize(Size value);
    Size getContentSize() const { return contentSize; }
    // Clockwise degrees.
    void setRotation(float degrees) { setRotation3D({rotation.x, rotation.y, degrees}); }
    float getRotation() const { return rotation.z; }
    void setRotation3D(Vec3 degrees);
    Vec3 getRotation3D() const { return rotation; }
    // All three axes.
    void setScale(float value);
    void setScale(float x, float y);
    void setScaleX(float x) { setScale(x, scale.y); }
    void setScaleY(float y) { setScale(scale.x, y); }
    float getScale() const { return scale.x; }
    float getScaleX() const { return scale.x; }
    float getScaleY() const { return scale.y; }

    // Applied to the node's content before its placement.
    void setAdditionalTransform(const std::optional<Mat4>& value);
    const Mat4* getAdditionalTransform() const { return additionalTransform.get(); }
    // Stands in for the placement above until any of that is set again.
    void setNodeToParentTransform(const Mat4& value);
    const Mat4& getNodeToParentTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    // Around the content, in the parent's space.
    Rect getBoundingBox() const;
    Rect getWorldBoundingBox() const;

    // Appearance. Colour and opacity multiply into the children's unless cascading is switched off.
    virtual void setVisible(bool value) { visible = value; }
    bool isVisible() const { return visible; }
    bool isVisibleInTree() const;
    void setColor(Color3 value) { color = withAlpha(value, color.a); }
    Color3 getColor() const { return color.rgb(); }
    void setOpacity(std::uint8_t value) { color.a = value; }
    std::uint8_t getOpacity() const { return color.a; }
    void setCascadeColor(bool value) { cascadeColor = value; }
    void setCascadeOpacity(bool value) { cascadeOpacity = value; }
    // Also sets it on all descendants. A node added later takes its parent's mask unless it was given one.
    void setCameraMask(CameraMask mask);
    CameraMask getCameraMask() const { return cameraMask; }

    // Life cycle. An override calls the base, which runs the callback and passes the step on to the children.
    virtual void onEnter();
    virtual void onEnterTransitionFinished();
    virtual void onExitTransitionStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running; }
    // Each replaces the previous callback.
    void setOnEnter(std::function<void()> callback);
    void setOnEnterTransitionFinished(std::function<void()> callback);
    void setOnExitTransitionStart(std::function<void()> callback);
    void setOnExit(std::function<void()> callback);
    // Holds this node's own timers, actions and listeners.
    void pause();
    void resume();
    bool isPaused() const { return paused; }

    // Time
    virtual void update(float dt);
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    void schedule(const std::string& key, Timing timing, Scheduler::Callback callback);
    void scheduleOnce(const std::string& key, float delay, std::function<void()> callback);
    void unschedule(const std::string& key);
    // Timers and the per-frame update.
    void unscheduleAll();

    // Actions are made with the functions of engine/actions/Actions.h.
    void runAction(ActionPtr action, int actionTag = kNoTag);
    void stopActionsByTag(int actionTag);
    void stopAllActions();
    int getRunningActionCount() const;

    // Input. The node owns its listeners.
    TouchListener& addTouchListener(TouchListener listener);
    void removeTouchListener(const TouchListener& listener);
    void addMultiTouchListener(MultiTouchListener listener);
    void addKeyListener(KeyListener listener);
    void addWheelListener(WheelListener listener);
    const Listeners* getListeners() const { return listeners.get(); }

    void addComponent(Component* component);
    void removeComponent(Component* component);
    const std::vector<Handle<Component>>& getComponents() const { return components; }
    template <class T>
    T* getComponent() const
    {
        for (Component* component : components) {
            if (auto* wanted = dynamic_cast<T*>(component))
                return wanted;
        }
        return nullptr;
    }

    // Drawing. visit() walks the subtree once for each camera; draw() adds this node's own commands. Transforms lead
    // to world space.
    virtual void visit(Renderer& renderer, const Mat4& parentTransform, DrawFlags flags);
    virtual void draw(Renderer& /*renderer*/, const Mat4& /*transform*/, DrawFlags /*flags*/) {}

protected:
    // The rest of visit(), for an override that has worked out the node's own transform.
    void visitContent(Renderer& renderer, const Mat4& transform, DrawFlags flags);
    // The colour with all that the ancestors hand down, for use inside draw().
    Color4 getDrawColor() const { return drawColor; }

private:
    friend class ActionRunner;
    struct Callbacks {
        std::function<void()> enter, enterTransitionFinished, exitTransitionStart, exit;
    };
    struct RunningAction {
        ActionPtr action;
        int tag;
        bool stopped = false;
    };

    void advanceActions(float dt);
    void detach(Node& child, bool withCleanup);
    void inheritCameraMask(CameraMask mask);
    void followParentSize();
    Color4 colorUnder(Color4 parentColor) const;
    Callbacks& ensureCallbacks();
    Listeners& ensureListeners();
    void runCallback(std::function<void()> Callbacks::*which);

    std::string name;
    int tag = kNoTag;
    void* userData = nullptr;
    Handle<Object> userObject;
    std::string customProperty;

    Node* parent = nullptr;
    Children children;
    int localZOrder = 0;
    std::uint64_t arrival = 0;
    float globalZOrder = 0;
    bool childrenSorted = true;

    Vec3 position;
    std::optional<Vec2> normalizedPosition;
    Vec2 anchor;
    Size contentSize;
    Vec3 rotation;
    Vec3 scale{1, 1, 1};
    std::unique_ptr<Mat4> additionalTransform;
    mutable Mat4 toParent;
    mutable bool toParentStale = true;

    Color4 color;
    Color4 drawColor;
    CameraMask cameraMask = kDefaultCameraFlag;
    bool hasOwnCameraMask = false;
    bool visible = true;
    bool cascadeColor = true;
    bool cascadeOpacity = true;

    bool running = false;
    bool transitionFinished = false;
    bool paused = true;
    bool usesScheduler = false;
    bool knownToActionRunner = false;
    std::unique_ptr<Callbacks> callbacks;
    std::vector<RunningAction> actions;
    std::unique_ptr<Listeners> listeners;
    std::vector<Handle<Component>> components;
};

} // namespace engine
