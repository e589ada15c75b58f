#pragma once

// What every screen does with its layout, written once.

#include "core/KREvent.h"
#include "core/LocalizationManager.h"
#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

class CustomButton;

// These localise the layout, and give null when it cannot be loaded.
engine::Node* loadLayout(const std::string& file);
// Also sizes it to the screen and adds it to the parent.
engine::Node* addFullScreenLayout(engine::Node* parent, const std::string& file);
// Also adds it to the parent, which takes its size.
engine::Node* addSizedLayout(engine::Node* parent, const std::string& file);

// Reports the content error, and keeps the stand-in alive, unseen, for as long as the root.
void adoptStandIn(engine::Node* root, const std::string& name, engine::Node* standIn);

// A node that the layout must have; never null. If it is missing or of another kind, that is a content error and the
// screen goes on with a stand-in. For a node that may be absent use Utils::findChildByName.
template <class Kind = engine::Node>
Kind* findNode(engine::Node* root, const std::string& name)
{
    if (auto* found = dynamic_cast<Kind*>(root->findDescendant(name)))
        return found;
    Kind* standIn = engine::make<Kind>();
    adoptStandIn(root, name, standIn);
    return standIn;
}

// The same for the commonest changes. Each returns the node.
engine::Label* setText(engine::Node* root, const std::string& name, const std::string& text);
engine::Node* setShown(engine::Node* root, const std::string& name, bool visible);
// On a sprite or a widget. A node that its layout gave a size keeps it; the picture is fitted inside a sprite's.
engine::Node* setPicture(engine::Node* root, const std::string& name, const std::string& image);
engine::Widget* onClick(engine::Node* root, const std::string& name, std::function<void()> callback);
// As onClick, with another sound than the usual; the empty name is silence.
CustomButton* onClickWithSound(engine::Node* root, const std::string& name, const std::string& sound,
                               std::function<void()> callback);
// Where a node's anchor lies on the screen.
engine::Vec2 screenPosition(const engine::Node* node);
// The atlas frame of a flag; "default" for one that there is none of.
std::string flagFrame(const std::string& flag);

// These two change a layout's button, and leave any other widget as it is. The empty sound is none.
engine::Widget* setClickSound(engine::Widget* button, const std::string& sound);
// The press then outlasts a drag.
engine::Widget* keepPressOnDrag(engine::Widget* button);

void playSound(std::string_view name);

// When BACK is let go while the node is the front-most that listens; those behind it hear nothing.
void onBackKey(engine::Node* node, std::function<void()> callback);

// Runs a timeline of that layout file on the node's descendants, in place of any earlier playing of it there.
void playTimeline(engine::Node* node, const std::string& file, const std::string& name,
                  std::function<void()> onLastFrame = {});
void loopTimeline(engine::Node* node, const std::string& file, const std::string& name);
void stopTimeline(engine::Node* node, const std::string& name);

// Subscribes the handler whenever the node enters the running scene, and ends that when it leaves. The event must
// outlive the node's time on stage.
void whileOnStage(engine::Node* node, std::function<KRDisposable*()> subscribe);

template <class... Args, class Handler>
void listenWhileOnStage(engine::Node* node, KREvent<Args...>& event, Handler handler)
{
    whileOnStage(node, [&event, handler] { return event.addHandler(handler); });
}
