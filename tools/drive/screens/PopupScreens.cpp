#include "tools/drive/GameSession.h"
#include "tools/drive/screens/Screens.h"

void addPopupScreens([[maybe_unused]] Screens& screens) {}
