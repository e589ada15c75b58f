#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

class OggStream;

// Sound effects and one looping music stream, from Ogg assets. Without a sound card everything works in silence.
// Game thread only.
class Audio {
public:
    // Never reused, so a stale id is harmless.
    using EffectId = unsigned;
    static constexpr EffectId kNoEffect = ~0u;
    static constexpr int kMemorySampleRate = 44100;

    enum class Output { SoundCard, Memory, None };

    Audio();
    ~Audio();

    // Happens by itself, with the sound card, on first use.
    void open(Output output);
    void close();
    // With Output::Memory: lets that many mono samples play and returns them.
    std::vector<float> render(int sampleCount);

    void preloadEffect(const std::string& file) { findBuffer(file); }
    EffectId playEffect(const std::string& file, bool loop, float rate, float gain);
    void setEffectGain(EffectId id, float gain);
    void setEffectRate(EffectId id, float rate);
    void pauseEffect(EffectId id);
    void resumeEffect(EffectId id);
    void stopEffect(EffectId id);
    // Those that play now; later ones are not affected.
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void setEffectsVolume(float volume);

    void playMusic(const std::string& file);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const { return music && !musicPaused; }
    void setMusicVolume(float volume);

    // Keeps the music stream fed. The frame loop calls it.
    void update();

private:
    struct Effect {
        unsigned source;
        float gain;
    };

    bool isAudible();
    unsigned findBuffer(const std::string& file);
    Effect* findEffect(EffectId id);
    unsigned sourceOf(EffectId id);
    void dropFinishedEffects();
    void queueMusic(unsigned buffer);

    bool opened = false;
    ALCdevice_struct* device = nullptr;
    ALCcontext_struct* context = nullptr;

    std::map<std::string, unsigned> buffers;
    // By rising id, with room for all of them, so that playing a sound allocates nothing.
    std::vector<std::pair<EffectId, Effect>> effects;
    EffectId lastId = 0;
    float effectsVolume = 1;

    std::unique_ptr<OggStream> music;
    unsigned musicSource = 0;
    std::vector<unsigned> musicBuffers;
    bool musicPaused = false;
    float musicVolume = 1;
};

Audio& audio();

} // namespace engine
