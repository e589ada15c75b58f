/*
 * These are the shared steps by which screens load a layout, fill it in and react to it. Layouts
 * come in through loadLayout, and the setters then look nodes up with findNode, which always
 * yields a node, so they need no null checks. Timelines are tracked by a tag made from their name,
 * and event subscriptions by a component that follows the node on and off the stage.
 */
#include "core/screens/Screen.h"

#include "core/ContentError.h"
#include "core/Utils.h"
#include "core/audio/AudioManager.h"
#include "core/screens/TopCloseButton.h"
#include "core/widgets/CustomButton.h"
#include "engine/Display.h"
#include "engine/actions/Actions.h"
#include "engine/layout/Layouts.h"
#include "engine/protobuf/MessageTypes.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// Ties a subscription to its node's time on stage: subscribe runs at each entry, and the handle it
// returns is disposed of at exit or before the next entry, so two never run at once.
class Subscription : public Component {
public:
    explicit Subscription(std::function<KRDisposable*()> function) : subscribe(std::move(function)) {}

    void onEnter() override
    {
        handler.dispose();
        handler.add(subscribe());
    }
    void onExit() override { handler.dispose(); }

private:
    std::function<KRDisposable*()> subscribe;
    KRCompositeDisposable handler;
};

int timelineTag(const std::string& name)
{
    // Of a 64-bit hash the shift keeps the top 30 bits, so the tag fits an int and is never
    // negative.
    return static_cast<int>(std::hash<std::string>()(name) >> 34);
}

void showFitted(Sprite& sprite, const std::string& image)
{
    Utils::setTextureOrFrame(&sprite, image);
    const auto* rule = sprite.getComponent<LayoutRule>();
    const Size natural = sprite.getContentSize();
    // Without a size rule, a parent or a measurable picture there is nothing to fit to, and the
    // sprite keeps the picture's natural size.
    if (!rule || !rule->size || !sprite.getParent() || natural.width <= 0 || natural.height <= 0)
        return;
    // The smaller ratio keeps the whole picture inside with its proportions. A 200 x 200 picture
    // in a 100 x 50 space has ratios 0.5 and 0.25, and so becomes 50 x 50.
    const Vec2 ratio = rule->size->in(sprite.getParent()->getContentSize()) / natural.toVec();
    sprite.setContentSize(natural * std::min(ratio.x, ratio.y));
}

} // namespace

Node* loadLayout(const std::string& file)
{
    Node* layout = LocalizationManager::getInstance()->localizeStudioFile(file);
    // Any layout with a "popupX" node joins the stack of close buttons here, with nothing for the
    // screen to do. A null layout passes straight through.
    if (Node* closeButton = layout ? layout->findDescendant("popupX") : nullptr)
        closeButton->addComponent(TopCloseButton::create());
    return layout;
}

Node* addFullScreenLayout(Node* parent, const std::string& file)
{
    Node* layout = loadLayout(file);
    if (layout) {
        // The size must be set before layOut, so that the nodes are arranged for the screen and
        // not for the size in the file.
        layout->setContentSize(visibleSize());
        layOut(*layout);
        parent->addChild(layout);
    }
    return layout;
}

Node* addSizedLayout(Node* parent, const std::string& file)
{
    Node* layout = loadLayout(file);
    if (layout) {
        parent->setContentSize(layout->getContentSize());
        parent->addChild(layout);
    }
    return layout;
}

void adoptStandIn(Node* root, const std::string& name, Node* standIn)
{
    reportContentError(
        Utils::makeString("The layout has no node '%s' of the kind that its screen needs", name.c_str()));
    Node* hidden = Node::create();
    hidden->setVisible(false);
    hidden->addChild(standIn);
    root->addChild(hidden);
}

Label* setText(Node* root, const std::string& name, const std::string& text)
{
    Label* label = findNode<Label>(root, name);
    label->setText(text);
    return label;
}

Node* setShown(Node* root, const std::string& name, bool visible)
{
    Node* node = findNode(root, name);
    node->setVisible(visible);
    return node;
}

Node* setPicture(Node* root, const std::string& name, const std::string& image)
{
    Node* node = findNode(root, name);
    if (auto* button = dynamic_cast<Button*>(node))
        button->setNormalImage(image);
    else if (auto* widget = dynamic_cast<Widget*>(node))
        widget->setImage(image);
    else
        showFitted(*findNode<Sprite>(root, name), image);
    return node;
}

Widget* onClick(Node* root, const std::string& name, std::function<void()> callback)
{
    Widget* widget = findNode<Widget>(root, name);
    widget->setOnClick(std::move(callback));
    return widget;
}

CustomButton* onClickWithSound(Node* root, const std::string& name, const std::string& sound,
                               std::function<void()> callback)
{
    auto* button = findNode<CustomButton>(root, name);
    setClickSound(button, sound);
    button->setOnClick(std::move(callback));
    return button;
}

Vec2 screenPosition(const Node* node)
{
    return node->convertToWorldSpace(node->getAnchorPointInPoints());
}

std::string flagFrame(const std::string& flag)
{
    return spriteFrames().find(flag) ? flag : kDefaultFlag;
}

Widget* setClickSound(Widget* button, const std::string& sound)
{
    if (auto* custom = dynamic_cast<CustomButton*>(button)) {
        custom->clickSound = sound;
        // The flag follows the name, so a later call with a real name turns the sound on again.
        custom->playSound = !sound.empty();
    }
    return button;
}

Widget* keepPressOnDrag(Widget* button)
{
    if (auto* custom = dynamic_cast<CustomButton*>(button))
        custom->dragCancel = false;
    return button;
}

void playSound(std::string_view name)
{
    AudioManager::getInstance()->playEffect(name);
}

void onBackKey(Node* node, std::function<void()> callback)
{
    node->addKeyListener({.released = [callback = std::move(callback)](KeyEvent& event) {
        // Other keys are not stopped, so they can still reach the listeners behind.
        if (event.key != Key::Back)
            return;
        // Stopped before the callback runs, since that may take the node off the stage, as a
        // popup's close() does.
        event.stop();
        callback();
    }});
}

void playTimeline(Node* node, const std::string& file, const std::string& name, std::function<void()> onLastFrame)
{
    // Two runs of one timeline would drive the same nodes at once. Timelines of other names carry
    // their own tags and play on.
    stopTimeline(node, name);
    node->runAction(act::sequence(layouts().createTimeline(file, name), act::call(std::move(onLastFrame))),
                    timelineTag(name));
}

void loopTimeline(Node* node, const std::string& file, const std::string& name)
{
    stopTimeline(node, name);
    // This has no last frame to report. It goes on until stopTimeline, or another start under the
    // same name on this node, ends it.
    node->runAction(act::forever(layouts().createTimeline(file, name)), timelineTag(name));
}

void stopTimeline(Node* node, const std::string& name)
{
    node->stopActionsByTag(timelineTag(name));
}

void whileOnStage(Node* node, std::function<KRDisposable*()> subscribe)
{
    node->addComponent(make<Subscription>(std::move(subscribe)));
}
