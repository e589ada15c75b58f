#include "tools/drive/GameSession.h"
#include "tools/drive/screens/Screens.h"

void addMenuScreens([[maybe_unused]] Screens& screens) {}
