/*
 * XORs bytes with a repeating key of 263 bytes that is decoded from hex text at compile time.
 */
#include "engine/protobuf/KeyTable.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<char, kKeyTableSize> kKeyTable = [] {
    constexpr std::string_view hex = DUNEWILD_KEY_TABLE;
    constexpr std::string_view digits = "0123456789abcdef";
    static_assert(hex.size() == 2 * kKeyTableSize && hex.find_first_not_of(digits) == std::string_view::npos);
    std::array<char, kKeyTableSize> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<char>(digits.find(hex[2 * i]) * 16 + digits.find(hex[2 * i + 1]));
    return table;
}();

} // namespace

void scramble(std::span<char> bytes, std::size_t position)
{
    // Lets callers pass a running total of bytes: position 263 uses the first key byte again, 264
    // the second.
    position %= kKeyTableSize;
    for (char& byte : bytes) {
        byte ^= kKeyTable[position];
        position = position + 1 == kKeyTableSize ? 0 : position + 1;
    }
}
