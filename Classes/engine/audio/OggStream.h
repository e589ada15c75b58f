#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct OggVorbis_File;

namespace engine {

// Decodes an Ogg Vorbis asset of one or two channels to 16-bit samples.
class OggStream {
public:
    // Null for a missing or damaged file, which is noted as a missing asset.
    static std::unique_ptr<OggStream> open(const std::string& file);
    explicit OggStream(OggVorbis_File* opened) : decoder(opened) {}
    OggStream(const OggStream&) = delete;
    ~OggStream();

    int getChannels() const;
    int getSampleRate() const;

    // Up to that many samples, channels interleaved. A looping read starts over at the end.
    std::vector<std::int16_t> read(std::size_t maxSamples, bool loop);

private:
    OggVorbis_File* decoder;
};

} // namespace engine
