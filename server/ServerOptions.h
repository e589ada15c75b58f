#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace server {

// "fi" for "sv_FI.UTF-8"; the default flag for null or a locale without a country.
std::string flagOfLocale(const char* locale);

struct ServerOptions {
    static constexpr int kDefaultPort = 22993;

    int port = kDefaultPort; // 0 picks a free one
    std::filesystem::path dataFolder;
    std::filesystem::path assetsFolder;
    // Older clients are told that they are out of date.
    int minVersion = 0;
    // Unix seconds. Called on the server's threads.
    std::function<std::int64_t()> calendar = [] { return std::time(nullptr); };
    // What new players are given, having no address to tell their country by.
    std::string flag = flagOfLocale(std::getenv("LANG"));
    // How many rivals besides the ghosts' drivers, and what draws them.
    int rivals = 4000;
    std::uint32_t stockSeed = 1;
};

} // namespace server
