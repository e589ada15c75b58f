#pragma once

#include "core/Utils.h"
#include "core/audio/AudioEvent.h"

std::string getMusicTrackFileName(const std::string& track);

// Plays sounds and audio events by their names in "json/audio.json", and the music. An unknown sound is silent.
class AudioManager {
public:
    static constexpr unsigned kNoEffect = ~0u;

    struct Sound {
        std::vector<std::string> paths; // variants, equally likely
        unsigned lastEffectId = kNoEffect;
        std::array<float, 2> volume{1, 1};
    };

    static AudioManager* getInstance();

    // The switches are stored at once, and set the volumes to 0 or 1.
    void setMusicMute(bool muted);
    void setEffectsMute(bool muted);
    bool isMusicMuted() const { return musicMuted; }
    bool isEffectsMuted() const { return effectsMuted; }
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);

    unsigned playEffect(std::string_view name, bool loop = false, float volume = 1, float pitch = 1);
    // Plays nothing until the cooldown of its last playing has passed.
    unsigned playEffectTimeLimited(float cooldownSeconds, std::string_view name, bool loop = false, float volume = 1,
                                   float pitch = 1);
    void clearCooldowns() { cooldowns.clear(); }
    void stopEffect(unsigned id);
    // Reaches only a sound's latest playback.
    void setEffectVolume(unsigned id, float volume);
    void setEffectRate(unsigned id, float rate);
    void preloadSound(std::string_view name);
    bool hasSound(std::string_view name) const { return sounds.contains(name); }
    void stopAllEffects();
    void pauseAudio();
    void resumeAudio();
    void pauseLoops();
    void resumeLoops();

    void playMenuClick() { playEffect("menu-click"); }
    void playBackClick() { playEffect("back"); }
    void playPurchaseSound() { playEffect("purchase"); }
    void playCoinSound() { playEffect("coin", false, 0.75f); }

    // The empty name stops the music.
    void setMusicTrack(const std::string& track);

    // The caller keeps the event until it hands it back.
    AudioEvent* createEvent(const std::string& name);
    void releaseEvent(AudioEvent* event);
    // Null, and a content error, for an unknown name.
    const AudioEventDefinition* getEventDefinition(const std::string& name) const;

    void update(float dt);
    float getClock() const { return clock; }
    // Reads the file again; live events go on with their new definitions.
    void reload();

private:
    AudioManager();
    void readDefinitions();
    void readSound(const std::string& name, const nlohmann::json& json);
    float gainOf(const Sound& sound, float volume) const;

    float clock = 0;
    float minInterval = 0;
    std::string musicTrack;
    std::map<std::string, Sound, std::less<>> sounds;
    std::vector<unsigned> loopingEffects; // with room for more than ever play at once
    std::map<std::string, AudioEventDefinition> eventDefinitions;
    float musicVolume = 1;
    float effectsVolume = 1;
    float musicMultiplier = 1;
    bool effectsMuted = false;
    bool musicMuted = false;
    bool paused = false;
    std::map<std::string, float, std::less<>> cooldowns;
    Utils::Random random;
    std::vector<std::unique_ptr<AudioEvent>> liveEvents;
};
