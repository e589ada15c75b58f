#include "platform/PlatformTools.h"

#include "engine/io/Log.h"

void PlatformTools::fatalError(const char* message)
{
    // TODO(platform): hand it to the host's showDialog. Tests look for this line in the log, so the desktop host keeps
    // it.
    engine::log("Content error: %s", message);
}
