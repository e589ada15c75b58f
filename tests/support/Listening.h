#pragma once

#include "engine/audio/Audio.h"

#include <cmath>
#include <numeric>

struct Heard {
    float loudness;
    float crossings; // upward, a rough measure of pitch
};

// One second of the memory output, after the mixer has faded to the latest settings.
inline Heard listenToMixer()
{
    engine::audio().render(4096);
    const std::vector<float> samples = engine::audio().render(engine::Audio::kMemorySampleRate);
    Heard heard{std::sqrt(std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0f) / samples.size()),
                0};
    for (std::size_t i = 1; i < samples.size(); ++i)
        heard.crossings += samples[i - 1] < 0 && samples[i] >= 0;
    return heard;
}
