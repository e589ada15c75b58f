#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The one table that scrambles the save file, the "QJZ" files and the wire. cmake/KeyTable.cmake holds its values.
namespace KeyTable {

constexpr std::size_t kSize = 263;

// XORs the bytes, which lie at `position` of their stream, with the table. Doing it again restores them.
void scramble(std::span<char> bytes, std::uint64_t position = 0);

} // namespace KeyTable
