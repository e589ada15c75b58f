#pragma once

#include "engine/ui/TextField.h"

// Makes a layout's node the field's caret, in place of the field's own. It blinks, and starts hidden.
void setUpCaret(engine::Node* caret, engine::TextField* field);

// Puts it after the text. Its parent's origin lies at the field's left edge.
void placeCaret(engine::Node* caret, const engine::TextField* field);
