/*
 * Turns layout files, stored as protocol buffer messages, into node trees and timeline actions.
 * find() parses a file and keeps the message under its resolved path. load() builds a new tree
 * from it: addChildren() recurses, createNode() picks the class, place() sets the common
 * properties and attaches a LayoutRule, and layOut() applies the rules at the end. Timeline
 * actions refer to the kept messages instead of copying them, so an entry must not be removed or
 * replaced while an action may use it.
 */
#include "engine/layout/Layouts.h"

#include "engine/actions/Actions.h"
#include "engine/io/Files.h"
#include "engine/layout/TimelineAction.h"
#include "engine/layout/layout.pb.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

using layout::Element;

// Takes the bytes from the highest down, with alpha last: 0xFF8000CC gives 255, 128, 0, 204.
Color4 unpack(std::uint32_t rgba)
{
    const auto byte = [=](int shift) { return static_cast<std::uint8_t>(rgba >> shift); };
    return {byte(24), byte(16), byte(8), byte(0)};
}

// Pairs both axes for LayoutRule, which computes fraction * parent + points: 0.5 and 10 in a
// parent 200 wide give 110.
LayoutRule::Measure measure(const layout::Length& x, const layout::Length& y)
{
    return {{x.fraction(), y.fraction()}, {x.points(), y.points()}};
}

Label* styled(Label* label, const Element& element)
{
    label->setFont(element.font(), element.font_size());
    label->setTextColor(unpack(element.color()));
    label->setOutline(unpack(element.outline_color()), element.outline());
    label->setAlignment(static_cast<TextAlign>(element.align()), static_cast<VerticalAlign>(element.valign()));
    label->setShrinkToFit(element.fit());
    return label;
}

template <class SomeWidget>
SomeWidget* dressed(SomeWidget* widget, const Element& element)
{
    // Mirrors place(), which gives the rule a size only when the element has a width; without one
    // the size is left to the image.
    widget->setSizeFollowsImage(!element.has_width());
    widget->setImage(element.image());
    widget->setSliceBorder(element.slice());
    widget->setBackgroundColor(unpack(element.fill()));
    // Clipping and touch are set only when the element states them, so each widget class keeps its
    // own default otherwise. The other fields are written in any case, with the message's default
    // when absent.
    if (element.has_clip())
        widget->setClipping(element.clip());
    if (element.has_touch())
        widget->setTouchEnabled(element.touch());
    widget->setMainButton(element.main());
    return widget;
}

template <class View>
View* directed(View* view, const Element& element)
{
    view->setDirection(element.horizontal() ? ScrollView::Direction::Horizontal : ScrollView::Direction::Vertical);
    return dressed(view, element);
}

Node* createSprite(const Element& element)
{
    Sprite* sprite = Sprite::create();
    sprite->setFrame(element.has_image() ? spriteFrames().findOrLoad(element.image()) : nullptr);
    sprite->setFlippedX(element.flip());
    return sprite;
}

Node* createTextField(const Element& element)
{
    TextField* field = dressed(TextField::create(), element);
    // The label inside the field carries the text style, while the element's text serves as the
    // placeholder and not as content.
    styled(field->getLabel(), element);
    field->setPlaceholder(element.text());
    field->setMaxLength(element.max_length());
    return field;
}

void place(Node& node, const Element& element)
{
    node.setName(element.name());
    node.setCustomProperty(element.custom());
    node.setAnchorPoint({element.anchor_x(), element.anchor_y()});
    node.setScale(element.scale());
    node.setRotation(element.rotation());
    node.setVisible(!element.hidden());
    node.setColor(unpack(element.tint()).rgb());
    // The tint's alpha byte becomes the opacity; its other three bytes are the colour set above.
    node.setOpacity(unpack(element.tint()).a);

    // The rule is stored but not applied yet, because the node has no parent to measure against.
    // layOut() does that once the tree is complete.
    auto* rule = make<LayoutRule>();
    rule->position = measure(element.x(), element.y());
    // The width's presence decides for both axes, so a height without a width has no effect.
    if (element.has_width())
        rule->size = measure(element.width(), element.height());
    node.addComponent(rule);
}

} // namespace

Layouts& layouts()
{
    static auto& instance = *new Layouts;
    return instance;
}

// The engine's own classes are the defaults. A replaced factory affects layouts loaded afterwards,
// not trees that already exist.
Layouts::Layouts() : buttonFactory(Button::create), listViewFactory(ListView::create) {}

Layouts::~Layouts() = default;

const layout::Layout* Layouts::find(const std::string& file)
{
    // Keyed by the resolved path, so two names that resolve to one file share one message.
    const std::string path = files().resolve(file);
    if (const auto known = byPath.find(path); known != byPath.end())
        return known->second.get();
    auto parsed = std::make_unique<layout::Layout>();
    // Partial parsing accepts a message with required fields unset. Empty input also parses, as an
    // empty message, and it is the root check that rejects it. Failures are not remembered, so the
    // next call reads the file and notes it again.
    if (!parsed->ParsePartialFromString(files().read(path)) || !parsed->has_root()) {
        files().noteMissingAsset(file);
        return nullptr;
    }
    return (byPath[path] = std::move(parsed)).get();
}

Node* Layouts::load(const std::string& file)
{
    const layout::Layout* source = find(file);
    if (!source)
        return nullptr;
    Node* root = Node::create();
    root->setName(source->root().name());
    // The root has no parent to take a fraction of, so just the points of its lengths count.
    root->setContentSize({source->root().width().points(), source->root().height().points()});
    addChildren(*root, source->root());
    // Must follow both the root's size and the finished tree, since rules are applied from the top
    // down and each reads its parent's size.
    layOut(*root);
    return root;
}

// Builds depth first: a node gets its properties and its own subtree before it joins its parent.
// Children of a list go in through addItem(), the rest through addChild().
void Layouts::addChildren(Node& parent, const Element& element) const
{
    for (const Element& child : element.children()) {
        Node* node = createNode(child);
        // An element of unknown kind is left out together with everything below it.
        if (!node)
            continue;
        place(*node, child);
        addChildren(*node, child);
        node->setLocalZOrder(child.z());
        // The root is a plain node whatever its element says.
        if (auto* list = element.kind() == Element::LIST ? dynamic_cast<ListView*>(&parent) : nullptr)
            list->addItem(node);
        else
            parent.addChild(node);
    }
}

Node* Layouts::createNode(const Element& element) const
{
    switch (element.kind()) {
    case Element::GROUP:
        return Node::create();
    case Element::PANEL:
        return dressed(Widget::create(), element);
    case Element::SPRITE:
        return createSprite(element);
    case Element::TEXT: {
        Label* label = styled(make<Label>(), element);
        label->setText(element.text());
        return label;
    }
    case Element::BUTTON: {
        Button* button = dressed(buttonFactory(), element);
        // Buttons take three images, so this follows the single image that dressed() has set.
        button->setImages(element.image(), element.pressed_image(), element.disabled_image());
        return button;
    }
    case Element::CHECKBOX:
        return dressed(CheckBox::create(), element);
    case Element::BAR:
        return dressed(LoadingBar::create(), element);
    case Element::FIELD:
        return createTextField(element);
    case Element::SCROLL:
        return directed(ScrollView::create(), element);
    case Element::LIST: {
        ListView* list = directed(listViewFactory(), element);
        list->setItemMargin(element.spacing());
        return list;
    }
    case Element::PARTICLES:
        return ParticleSystem::create(element.file());
    }
    return nullptr;
}

// The result points into the kept message. The first timeline of that name wins. When the file
// itself is missing, find() notes it and the line at the end adds a second note with the
// timeline's name.
const layout::Timeline* Layouts::findTimeline(const std::string& file, const std::string& name)
{
    if (const layout::Layout* source = find(file)) {
        for (const layout::Timeline& timeline : source->timelines()) {
            if (timeline.name() == name)
                return &timeline;
        }
    }
    files().noteMissingAsset(file + ": timeline " + name);
    return nullptr;
}

ActionPtr Layouts::createTimeline(const std::string& file, const std::string& name)
{
    const layout::Timeline* timeline = findTimeline(file, name);
    // A zero delay stands in for an unknown timeline, so callers can chain the result without a
    // null check.
    return timeline ? std::make_unique<TimelineAction>(*timeline) : act::delay(0);
}

float Layouts::getTimelineDuration(const std::string& file, const std::string& name)
{
    const layout::Timeline* timeline = findTimeline(file, name);
    return timeline ? timeline->duration() : 0;
}

} // namespace engine
