#pragma once

// The game's calls to the app around it.
class PlatformTools {
public:
    PlatformTools() = delete;

    // Reports a fault in the content. The game goes on.
    static void fatalError(const char* message);
};
