/*
 * Loads a layout and sets its wheel fading in and turning at once; without the layout init() fails
 * and create() gives null.
 */
#include "core/widgets/Spinner.h"

#include "core/screens/Screen.h"
#include "engine/actions/Actions.h"

using namespace engine;

bool Spinner::init()
{
    setContentSize({150, 0});
    Node* layout = addFullScreenLayout(this, "spinner.csb");
    if (!layout)
        return false;
    Node* wheel = findNode(layout, "spinner");
    wheel->stopAllActions();
    wheel->setOpacity(0);
    wheel->runAction(act::fadeIn(1));
    wheel->runAction(act::repeat(act::rotateBy(5, 360), 100));
    return true;
}
