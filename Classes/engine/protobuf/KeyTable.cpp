#include "engine/protobuf/KeyTable.h"

#include <algorithm>
#include <iterator>

namespace KeyTable {

namespace {

constexpr unsigned char kKey[] = {DUNEWILD_KEY_TABLE};
static_assert(std::size(kKey) == kSize);

} // namespace

void scramble(std::span<char> bytes, std::uint64_t position)
{
    // One pass for each turn of the table keeps the modulo out of the inner loop.
    for (std::size_t start = position % kSize; !bytes.empty(); start = 0) {
        const std::size_t count = std::min(bytes.size(), kSize - start);
        for (std::size_t i = 0; i < count; ++i) {
            bytes[i] = static_cast<char>(bytes[i] ^ kKey[start + i]);
        }
        bytes = bytes.subspan(count);
    }
}

} // namespace KeyTable
