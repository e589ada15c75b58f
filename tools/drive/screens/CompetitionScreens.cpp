#include "tools/drive/GameSession.h"
#include "tools/drive/screens/Screens.h"

void addCompetitionScreens([[maybe_unused]] Screens& screens) {}
