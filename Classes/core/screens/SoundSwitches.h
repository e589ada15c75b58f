#pragma once

namespace engine {
class Node;
}

// Makes a layout's "soundFx" and "soundMusic" buttons switch the effects and the music, and show how they stand.
void wireSoundSwitches(engine::Node* layout);
