/*
 * The buttons on screen share one list, whose last entry is the one on top. Entering hides the one
 * below and marks it, and leaving shows it again only if it bears that mark.
 */
#include "core/screens/TopCloseButton.h"

#include <algorithm>
#include <utility>

void TopCloseButton::onEnter()
{
    if (!onScreen.empty()) {
        engine::Node* below = onScreen.back()->getOwner();
        // A button that its popup hid stays the popup's business.
        if (below->isVisible()) {
            below->setVisible(false);
            onScreen.back()->coveredByAnother = true;
        }
    }
    onScreen.push_back(this);
}

void TopCloseButton::leave()
{
    const auto found = std::ranges::find(onScreen, this);
    // The destructor calls this too, often after onExit has already removed the button.
    if (found == onScreen.end())
        return;
    const bool wasOnTop = found + 1 == onScreen.end();
    onScreen.erase(found);
    if (wasOnTop && !onScreen.empty() && std::exchange(onScreen.back()->coveredByAnother, false))
        onScreen.back()->getOwner()->setVisible(true);
}
