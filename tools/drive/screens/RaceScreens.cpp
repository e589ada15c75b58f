#include "tools/drive/GameSession.h"
#include "tools/drive/screens/Screens.h"

void addRaceScreens([[maybe_unused]] Screens& screens) {}
