#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file through a temporary one beside it, so that it is whole whenever the program or the machine stops.
// A failure is logged and leaves the previous file as it was. Any thread.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Nothing when the path is no readable file.
std::optional<std::string> readFile(const std::filesystem::path& path);

} // namespace engine
