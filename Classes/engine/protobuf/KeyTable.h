#pragma once

#include <cstddef>
#include <span>

constexpr std::size_t kKeyTableSize = 263;

// XORs the bytes with the key table, starting at the given position of it. Doing it twice restores them.
void scramble(std::span<char> bytes, std::size_t position = 0);
