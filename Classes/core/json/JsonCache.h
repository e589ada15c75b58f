#pragma once

#include <string>

// JSON texts that the server sent, kept scrambled in json_cache/ of the writable folder. A name is the path of the
// asset that the text overrides, such as "json/gamedata.json". The game chooses it, never the server.
class JsonCache {
public:
    JsonCache() = delete;

    static std::string getCachePath(const std::string& name);
    static void ensureDirectoryExists();
    static void saveJson(const std::string& name, const std::string& text);
    // Empty when nothing is cached.
    static std::string getJson(const std::string& name);
    static void clearCache();
};
