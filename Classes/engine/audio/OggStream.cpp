/*
 * Wraps a vorbisfile decoder: open() hands it to a stream that owns it, and read() decodes on from
 * where the last call stopped.
 */
#include "engine/audio/OggStream.h"

#include "engine/io/Files.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>

namespace engine {

std::unique_ptr<OggStream> OggStream::open(const std::string& file)
{
    auto decoder = std::make_unique<OggVorbis_File>();
    if (ov_fopen(files().resolve(file).c_str(), decoder.get()) == 0) {
        auto stream = std::make_unique<OggStream>(decoder.release());
        // A file with more channels is closed by the stream's destructor and noted as missing.
        if (stream->getChannels() <= 2)
            return stream;
    }
    files().noteMissingAsset(file);
    return nullptr;
}

OggStream::~OggStream()
{
    // ov_clear() closes the file but does not free the struct, which `owned` does afterwards.
    const std::unique_ptr<OggVorbis_File> owned(decoder);
    ov_clear(decoder);
}

int OggStream::getChannels() const
{
    return ov_info(decoder, -1)->channels;
}

int OggStream::getSampleRate() const
{
    return static_cast<int>(ov_info(decoder, -1)->rate);
}

std::vector<std::int16_t> OggStream::read(std::size_t maxSamples, bool loop)
{
    std::vector<std::int16_t> samples;
    bool justRewound = false;
    while (samples.size() < maxSamples) {
        std::int16_t piece[4096];
        const std::size_t wanted = std::min(std::size(piece), maxSamples - samples.size());
        const long bytes = ov_read(decoder, reinterpret_cast<char*>(piece), wanted * 2, 0, 2, 1, nullptr);
        // No bytes means the end, a negative count an error. A second failure straight after
        // rewinding stops the loop, so a file without samples cannot spin forever.
        if (bytes <= 0 && (!loop || justRewound || ov_pcm_seek(decoder, 0) != 0))
            break;
        justRewound = bytes <= 0;
        samples.insert(samples.end(), piece, piece + std::max(bytes, 0L) / 2);
    }
    return samples;
}

} // namespace engine
