#pragma once

#include "core/audio/AudioEventDefinition.h"

#include <string_view>

class AudioManager;

// A continuous sound, such as an engine: its parameters start, cross-fade and re-pitch loops, and fire one-shots.
// It is made and taken back by the AudioManager.
class AudioEvent {
public:
    struct SoundInstance {
        AudioEventDefinition::ParameterSoundDefinition definition;
        unsigned effectId = ~0u;
        float gain = 1;
        float rate = 1;
        float lastFired = 0;
    };
    struct Parameter {
        float value = 0;
        std::vector<SoundInstance> oneShots;
        std::vector<SoundInstance> loops;
    };

    AudioEvent(AudioManager& owner, std::string eventName);
    AudioEvent(const AudioEvent&) = delete;
    ~AudioEvent() { stop(); }

    void start();
    // One-shots play out.
    void stop();
    bool isRunning() const { return running; }
    // While it is stopped this only keeps the value.
    void setParameter(std::string_view parameterName, float value);
    // Rebuilds the parameters from the current definition.
    void reload();

private:
    void apply(Parameter& parameter, float value);
    void fireIfDue(SoundInstance& sound, float value, float last);
    void updateLoop(std::vector<SoundInstance>& loops, std::size_t index, float value);

    AudioManager& manager;
    bool running = false;
    std::string name;
    std::map<std::string, Parameter, std::less<>> parameters;
};
