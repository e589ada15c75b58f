#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>

namespace server {

struct ServerOptions {
    static constexpr int kDefaultPort = 22993;

    int port = kDefaultPort; // 0 picks a free one
    std::filesystem::path dataFolder;
    std::filesystem::path assetsFolder;
    // Older clients are told that they are out of date.
    int minVersion = 0;
    // Unix seconds. Called on the server's threads.
    std::function<std::int64_t()> calendar = [] { return std::time(nullptr); };
};

} // namespace server
