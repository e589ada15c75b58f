/*
 * Each transition lays a picture over the screen, switches the scenes while it is covered, and
 * then clears the picture away. The onEnter methods build a layer with two half-length moves, and
 * runCover plays these with the scene switch between them and finish() after the second. The
 * layer's tag is how onExit finds it again to remove it.
 */
#include "core/scenes/Transitions.h"

#include "core/audio/AudioManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kCoverTag = static_cast<int>(0xFADEFADE);
constexpr int kCoverZOrder = 2;
constexpr float kStripeEdgePoints = 64; // the see-through part on either side

// A missing picture leaves a blank one of the layer's size.
Sprite* addPicture(Layer* layer, const char* file)
{
    Sprite* picture = Sprite::create();
    if (!picture->setImage(file))
        picture->setContentSize(layer->getContentSize());
    picture->setAnchorPoint({0, 0});
    layer->addChild(picture);
    return picture;
}

} // namespace

void CoverTransition::runCover(Node* layer, ActionPtr come, ActionPtr go, const char* sound)
{
    // The next scene stays hidden until the call between the two moves reveals it.
    getIncoming()->setVisible(false);
    layer->setTag(kCoverTag);
    addChild(layer, kCoverZOrder);
    layer->runAction(act::sequence(std::move(come), act::call([this] { hideOutgoingShowIncoming(); }), std::move(go),
                                   act::call([this] { finish(); })));
    AudioManager::getInstance()->playEffect(sound);
}

void CoverTransition::onExit()
{
    Transition::onExit();
    removeChild(getChildByTag(kCoverTag), false);
}

void SceneTransition::onEnter()
{
    Transition::onEnter();
    Layer* layer = Layer::create();
    addPicture(layer, "backgrounds/gray-bg.png")->setContentSize(layer->getContentSize());
    layer->setOpacity(0);
    runCover(layer, act::fadeIn(getDuration() / 2), act::fadeOut(getDuration() / 2), "scene-transition");
}

void FlagTransition::onEnter()
{
    Transition::onEnter();
    Layer* layer = Layer::create();
    Sprite* stripes = addPicture(layer, "backgrounds/stripe-bg.png");
    const Size screen = layer->getContentSize();
    const Size picture = stripes->getContentSize();
    // The see-through edges don't count towards covering the width. On a 1000 x 500 screen a 628 x
    // 400 picture needs 1000 / 500 = 2 across and 1.25 upwards, so the zoom is 2.
    const float zoom = std::max(screen.width / (picture.width - 2 * kStripeEdgePoints), screen.height / picture.height);
    stripes->setScale(zoom);
    layer->setPositionX(screen.width * zoom);
    // The first move stops where the left see-through edge is just off the screen, at x = -128 for
    // a zoom of 2.
    runCover(layer, act::moveTo(getDuration() / 2, {-kStripeEdgePoints * zoom, 0}),
             act::moveTo(getDuration() / 2, {-screen.width * zoom, 0}), "flag-transition");
}
