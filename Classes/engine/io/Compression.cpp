/*
 * Packs and unpacks whole buffers in memory with zlib. Packing knows its worst-case size
 * beforehand and needs one call; unpacking grows its output round by round until the stream ends
 * or passes the limit.
 */
#include "engine/io/Compression.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>

namespace engine {

std::optional<std::string> compress(std::string_view bytes, int level)
{
    uLongf size = compressBound(bytes.size());
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  bytes.size(), level) != Z_OK)
        return std::nullopt;
    packed.resize(size);
    return packed;
}

std::optional<std::string> decompress(std::string_view bytes, std::size_t maxBytes)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream.avail_in = bytes.size();

    std::string plain;
    int result = Z_OK;
    while (result == Z_OK && stream.total_out <= maxBytes) {
        // 100 input bytes start with room for 464, then 928, then 1856. The cap is one byte over
        // the limit, which tells an oversized stream from one that just fits.
        plain.resize(std::min(std::max(plain.size() * 2, bytes.size() * 4 + 64), maxBytes + 1));
        // Set anew each round, since the resize may have moved the buffer.
        stream.next_out = reinterpret_cast<Bytef*>(plain.data()) + stream.total_out;
        stream.avail_out = plain.size() - stream.total_out;
        result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_OK && stream.avail_out > 0)
            break; // the input ended early
    }
    plain.resize(stream.total_out);
    inflateEnd(&stream);
    if (result != Z_STREAM_END || plain.size() > maxBytes)
        return std::nullopt;
    return plain;
}

} // namespace engine
