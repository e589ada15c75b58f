/*
 * Asks whether to quit: no, X, the closer and BACK dismiss the question, while yes goes straight
 * to quitGame without closing the popup.
 */
#include "ui/menus/popups/QuitGamePopup.h"

#include "ui/menus/MenuParts.h"

namespace {

constexpr float kCloserFadeSeconds = 0.5f;

} // namespace

bool QuitGamePopup::init()
{
    if (!initPopup("QuitGamePopup.csb", Dismissal::None))
        return false;
    fadeInCloser(kCloserFadeSeconds);
    dismissOnBackOr({"X", "closer"});
    keepPressOnDrag(onClick(layout, "no", [this] { close(); }));
    keepPressOnDrag(onClick(layout, "yes", quitGame));
    return true;
}
