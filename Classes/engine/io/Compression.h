#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Far more than any replay or document of ours; it keeps a crafted stream from filling the memory.
constexpr std::size_t kMaxInflatedBytes = 256u << 20;

// The zlib format, with its header. Level -1 is zlib's default.
std::optional<std::string> compress(std::string_view bytes, int level = -1);
// Nothing for a damaged, cut or oversized stream.
std::optional<std::string> decompress(std::string_view bytes, std::size_t maxBytes = kMaxInflatedBytes);

} // namespace engine
