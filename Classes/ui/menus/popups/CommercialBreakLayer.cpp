#include "ui/menus/popups/CommercialBreakLayer.h"

#include "core/screens/Screen.h"
#include "engine/Display.h"
#include "engine/actions/Actions.h"
#include "engine/io/Log.h"

using namespace engine;

namespace {

constexpr const char* kLayout = "commercial_break.csb";
constexpr float kShownSeconds = 19.0f / 12;
constexpr float kFallbackCloserSeconds = 5;

} // namespace

bool CommercialBreakLayer::init()
{
    Node* card = loadLayout(kLayout);
    if (!card)
        return false;
    card->setAnchorPoint({0.5f, 0.5f});
    card->setScale(visibleSize().height / card->getContentSize().height);
    card->setPosition(visibleSize().center());
    addChild(card);
    return true;
}

void CommercialBreakLayer::show(std::function<void()> onShown)
{
    playTimeline(this, kLayout, "show");
    runAction(act::after(kShownSeconds, std::move(onShown)));
    runAction(act::after(kFallbackCloserSeconds, [this] {
        onClick(this, "Panel_3", [this] {
            engine::log("Commercial break fallback closer clicked...");
            removeFromParent();
        });
    }));
}
