/*
 * Shows the credits in a scroll view whose inner height follows the length of the localized text.
 */
#include "ui/menus/settings/CreditsPopup.h"

#include "engine/layout/LayoutRule.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

std::string getLocalizedCredits()
{
    // The literals join into one string, so the text is looked up as a whole, and an edit to any
    // line changes what is looked up.
    return localized("DUNEWILD 2\n"
                     "© 2026 Korvane\n\n"
                     "THE CREW\n"
                     "Code, art and tracks: the Dunewild contributors\n\n"
                     "MUSIC AND SOUNDS\n"
                     "Synthesised for this game\n\n"
                     "ENGINE\n"
                     "Our own, on SDL (libsdl.org) and OpenAL Soft (openal-soft.org)\n\n"
                     "PHYSICS\n"
                     "Box2D (box2d.org)\n\n"
                     "THANKS\n"
                     "To the makers of the Roboto typeface, of the flags,\n"
                     "and of Debian (debian.org)\n\n"
                     "No drivers were harmed in the making of this game.\n"
                     "Keep the shiny side up!");
}

bool CreditsPopup::init()
{
    if (!initPopup("credits_popup.csb", Dismissal::None))
        return false;
    setName("credits_popup");
    dismissOnBackOr({"closer", "okButton"});
    const Label* credits = setText(layout, "credits", getLocalizedCredits());
    auto* view = findNode<ScrollView>(layout, "scrollview");
    // The text must be set before this, as its height becomes the scrolling height. The width
    // stays that of the view, so there is nothing to scroll sideways.
    view->setInnerContainerSize({view->getContentSize().width, credits->getContentSize().height});
    layOut(*view);
    return true;
}
