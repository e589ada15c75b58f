/*
 * Turns parameter values into sound: each change goes through apply(), which fires the one-shots
 * that are due and then updates every loop of that parameter. reload() builds the parameters from
 * the manager's definition, start() applies the values kept so far, and stop() ends the loops.
 * Each sound remembers its effect id, last gain and rate, and firing time, so that later calls can
 * adjust or stop what is playing. Loops must be listed by rising range, since cross-fades look
 * only at neighbours in the list.
 */
#include "core/audio/AudioEvent.h"

#include "core/ContentError.h"
#include "core/Utils.h"
#include "core/audio/AudioManager.h"
#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr float kAudibleChange = 0.01f;

// How far the value has come from one bound to the other; `otherwise` when there is no way between them.
float progress(float value, float from, float to, float otherwise)
{
    // Also guards the division: bounds that are equal or reversed give `otherwise`.
    return to > from ? std::clamp((value - from) / (to - from), 0.0f, 1.0f) : otherwise;
}

bool holds(const std::array<float, 2>& range, float value)
{
    return value >= range[0] && value <= range[1];
}

} // namespace

AudioEvent::AudioEvent(AudioManager& owner, std::string eventName) : manager(owner), name(std::move(eventName))
{
    reload();
}

void AudioEvent::reload()
{
    // Loops must stop before their instances are replaced, as the effect ids are lost with them.
    // The event stays stopped until start() is called again.
    stop();
    const auto previous = std::exchange(parameters, {});
    const AudioEventDefinition* definition = manager.getEventDefinition(name);
    if (!definition)
        return;
    for (const auto& [parameterName, sounds] : definition->parameters) {
        Parameter& parameter = parameters[parameterName];
        // A parameter that survives the reload keeps its value; a new one begins at 0.
        if (const auto old = previous.find(parameterName); old != previous.end())
            parameter.value = old->second.value;
        for (const auto& sound : sounds) {
            (sound.oneshot ? parameter.oneShots : parameter.loops).push_back({sound});
            manager.preloadSound(sound.id);
        }
    }
}

void AudioEvent::start()
{
    running = true;
    // Coming from the largest float, no rising one-shot fires.
    for (auto& [parameterName, parameter] : parameters)
        apply(parameter, std::exchange(parameter.value, std::numeric_limits<float>::max()));
}

void AudioEvent::stop()
{
    running = false;
    for (auto& [parameterName, parameter] : parameters) {
        // Clearing the id makes the next start play the loop afresh.
        for (SoundInstance& loop : parameter.loops)
            manager.stopEffect(std::exchange(loop.effectId, AudioManager::kNoEffect));
    }
}

void AudioEvent::setParameter(std::string_view parameterName, float value)
{
    const auto entry = parameters.find(parameterName);
    if (entry == parameters.end())
        reportContentError(
            Utils::makeString("Couldn't find audio event parameter '%s'", std::string(parameterName).c_str()));
    else if (running)
        apply(entry->second, value);
    else
        entry->second.value = value;
}

void AudioEvent::apply(Parameter& parameter, float value)
{
    // One-shots come first because they compare the new value with the previous one, which is
    // overwritten below.
    for (SoundInstance& sound : parameter.oneShots)
        fireIfDue(sound, value, parameter.value);
    // Past the end of the last loop, that loop holds its final gain and rate instead of falling
    // silent. With a last range of 50 to 100, a value of 130 counts as 100.
    if (!parameter.loops.empty())
        value = std::min(value, parameter.loops.back().definition.range[1]);
    for (std::size_t i = 0; i < parameter.loops.size(); ++i)
        updateLoop(parameter.loops, i, value);
    parameter.value = value;
}

void AudioEvent::fireIfDue(SoundInstance& sound, float value, float last)
{
    const auto& definition = sound.definition;
    const bool rightWay = definition.direction == 0 || (definition.direction > 0 ? value > last : value < last);
    if (!holds(definition.range, value) || !rightWay || manager.getClock() - sound.lastFired < definition.interval)
        return;
    // lrand48() gives 0 to 2^31 - 1, so the quotient stays below 1 and a probability of 1 passes
    // every time.
    if (lrand48() / 0x1p31 <= definition.probability) {
        const float gain = engine::randomBetween(definition.volume[0], definition.volume[1]);
        const float rate = engine::randomBetween(definition.pitch[0], definition.pitch[1]);
        sound.effectId = manager.playEffect(definition.id, false, gain, rate);
    }
    // Set even when the draw failed, so the interval separates attempts: at an interval of 2 there
    // is one draw in two seconds at most.
    sound.lastFired = manager.getClock();
}

void AudioEvent::updateLoop(std::vector<SoundInstance>& loops, std::size_t index, float value)
{
    SoundInstance& loop = loops[index];
    const auto& definition = loop.definition;
    if (!holds(definition.range, value)) {
        manager.stopEffect(std::exchange(loop.effectId, AudioManager::kNoEffect));
        return;
    }
    // An equal-power cross-fade where neighbouring ranges overlap.
    const auto [low, high] = definition.range;
    // With ranges 0 to 60 and 40 to 100, a value of 50 is halfway through the overlap. The first
    // loop fades out by 0.5 and the second in by 0.5, so both get a factor of sqrt(0.5), about
    // 0.71. Without an overlap the defaults leave the volume unfaded.
    const float fadeIn = index > 0 ? progress(value, low, loops[index - 1].definition.range[1], 1) : 1;
    const float fadeOut = index + 1 < loops.size() ? progress(value, loops[index + 1].definition.range[0], high, 0) : 0;
    const float t = progress(value, low, high, 0);
    const float gain =
        std::lerp(definition.volume[0], definition.volume[1], t) * std::sqrt(fadeIn) * std::sqrt(1 - fadeOut);
    const float rate = std::lerp(definition.pitch[0], definition.pitch[1], t);

    if (loop.effectId == AudioManager::kNoEffect) {
        // Storing gain and rate here makes both differences below zero for a loop just started.
        loop.effectId = manager.playEffect(definition.id, true, loop.gain = gain, loop.rate = rate);
        loop.lastFired = manager.getClock();
    }
    // The stored gain moves only when it is sent, so small steps add up: from 0.500, a gain of
    // 0.506 is held back and 0.512 is sent.
    if (std::abs(gain - loop.gain) > kAudibleChange)
        manager.setEffectVolume(loop.effectId, loop.gain = gain);
    if (std::abs(rate - loop.rate) > kAudibleChange)
        manager.setEffectRate(loop.effectId, loop.rate = rate);
}
