/*
 * Blinks a layout node as a text field's caret and moves it to the end of the text.
 */
#include "ui/menus/profile/Caret.h"

#include "engine/actions/Actions.h"

#include <algorithm>

using namespace engine;

void setUpCaret(Node* caret, TextField* field)
{
    constexpr float kFadeSeconds = 0.5f;
    field->setShowsCaret(false);
    caret->setVisible(false);
    caret->runAction(act::forever(
        act::sequence(act::fadeIn(kFadeSeconds, ease::quinticOut), act::fadeOut(kFadeSeconds, ease::quinticOut))));
}

// A text 300 wide in a field 256 wide puts the caret at 256.
void placeCaret(Node* caret, const TextField* field)
{
    // A text that is too long is shrunk to the field.
    caret->setPositionX(std::min(field->getTextWidth(), field->getContentSize().width));
}
