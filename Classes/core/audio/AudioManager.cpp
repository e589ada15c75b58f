#include "core/audio/AudioManager.h"

#include "core/ContentError.h"
#include "core/DataManager.h"
#include "core/json/JsonParser.h"
#include "engine/Random.h"
#include "engine/audio/Audio.h"
#include "engine/io/Settings.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

// One file, or a list of variants. The paths are made once, so that playing a sound allocates nothing.
std::vector<std::string> readPaths(const nlohmann::json& json)
{
    std::vector<std::string> paths;
    for (const nlohmann::json& file : json.is_array() ? json : nlohmann::json::array({json})) {
        if (file.is_string())
            paths.push_back("audio/" + file.get<std::string>() + ".ogg");
        else
            reportContentError("Error parsing audio.json");
    }
    return paths;
}

void storeSwitch(const char* key, bool value)
{
    settings().setBool(key, value);
    settings().flush();
}

} // namespace

std::string getMusicTrackFileName(const std::string& track)
{
    return "music/" + track + ".ogg";
}

AudioManager* AudioManager::getInstance()
{
    static AudioManager instance;
    return &instance;
}

AudioManager::AudioManager()
{
    constexpr std::size_t kMostLoops = 64;
    loopingEffects.reserve(kMostLoops);
    DataManager::getInstance()->add("musicVolume", musicVolume, 1.0f);
    DataManager::getInstance()->add("effectsVolume", effectsVolume, 1.0f);
    setMusicMute(settings().getBool("musicMute"));
    setEffectsMute(settings().getBool("effectsMute"));
    reload();
}

void AudioManager::setMusicMute(bool muted)
{
    musicMuted = muted;
    storeSwitch("musicMute", muted);
    setMusicVolume(muted ? 0 : 1);
    if (muted)
        audio().pauseMusic();
    else
        audio().resumeMusic();
}

void AudioManager::setEffectsMute(bool muted)
{
    effectsMuted = muted;
    storeSwitch("effectsMute", muted);
    setEffectsVolume(muted ? 0 : 1);
}

void AudioManager::setMusicVolume(float volume)
{
    musicVolume = volume;
    audio().setMusicVolume(musicVolume * musicMultiplier);
}

void AudioManager::setEffectsVolume(float volume)
{
    effectsVolume = volume;
    audio().setEffectsVolume(effectsVolume);
}

float AudioManager::gainOf(const Sound& sound, float volume) const
{
    return volume * effectsVolume * randomBetween(sound.volume[0], sound.volume[1]);
}

unsigned AudioManager::playEffect(std::string_view name, bool loop, float volume, float pitch)
{
    const auto entry = sounds.find(name);
    if (name.empty() || effectsMuted || entry == sounds.end())
        return kNoEffect;
    Sound& sound = entry->second;
    const std::string& path = sound.paths[random(0, static_cast<int>(sound.paths.size()) - 1)];
    sound.lastEffectId = audio().playEffect(path, loop, pitch, gainOf(sound, volume));
    if (loop)
        loopingEffects.push_back(sound.lastEffectId);
    return sound.lastEffectId;
}

unsigned AudioManager::playEffectTimeLimited(float cooldownSeconds, std::string_view name, bool loop, float volume,
                                             float pitch)
{
    const auto cooldown = cooldowns.find(name);
    if (name.empty() || effectsMuted || (cooldown != cooldowns.end() && cooldown->second > 0))
        return kNoEffect;
    if (cooldown == cooldowns.end()) // only the first time, so that a repeated sound allocates nothing
        cooldowns.emplace(name, cooldownSeconds);
    else
        cooldown->second = cooldownSeconds;
    return playEffect(name, loop, volume, pitch);
}

void AudioManager::stopEffect(unsigned id)
{
    audio().stopEffect(id);
    std::erase(loopingEffects, id);
}

void AudioManager::setEffectVolume(unsigned id, float volume)
{
    const auto entry = std::ranges::find(sounds, id, [](const auto& named) { return named.second.lastEffectId; });
    if (id != kNoEffect && entry != sounds.end())
        audio().setEffectGain(id, gainOf(entry->second, volume));
}

void AudioManager::setEffectRate(unsigned id, float rate)
{
    audio().setEffectRate(id, rate);
}

void AudioManager::preloadSound(std::string_view name)
{
    if (const auto entry = sounds.find(name); entry != sounds.end()) {
        for (const std::string& path : entry->second.paths)
            audio().preloadEffect(path);
    }
}

void AudioManager::stopAllEffects()
{
    audio().stopAllEffects();
    loopingEffects.clear();
}

void AudioManager::pauseAudio()
{
    audio().pauseMusic();
    audio().pauseAllEffects();
    paused = true;
}

void AudioManager::resumeAudio()
{
    audio().resumeMusic();
    audio().resumeAllEffects();
    paused = false;
}

void AudioManager::pauseLoops()
{
    for (const unsigned id : loopingEffects)
        audio().pauseEffect(id);
}

void AudioManager::resumeLoops()
{
    for (const unsigned id : loopingEffects)
        audio().resumeEffect(id);
}

void AudioManager::setMusicTrack(const std::string& track)
{
    if (std::exchange(musicTrack, track) != track) {
        setMusicVolume(musicVolume);
        if (track.empty())
            audio().stopMusic();
        else
            audio().playMusic(getMusicTrackFileName(track));
    }
    if (musicMuted || paused)
        audio().pauseMusic();
}

AudioEvent* AudioManager::createEvent(const std::string& name)
{
    return liveEvents.emplace_back(std::make_unique<AudioEvent>(*this, name)).get();
}

void AudioManager::releaseEvent(AudioEvent* event)
{
    std::erase_if(liveEvents, [=](const auto& live) { return live.get() == event; });
}

const AudioEventDefinition* AudioManager::getEventDefinition(const std::string& name) const
{
    if (const auto entry = eventDefinitions.find(name); entry != eventDefinitions.end())
        return &entry->second;
    reportContentError(Utils::makeString("Couldn't find audio event definition '%s'", name.c_str()));
    return nullptr;
}

void AudioManager::update(float dt)
{
    clock += dt;
    for (auto& [name, seconds] : cooldowns) {
        if (seconds > 0)
            seconds -= dt;
    }
}

void AudioManager::reload()
{
    for (const auto& event : liveEvents)
        event->stop();
    readDefinitions();
    for (const auto& event : liveEvents)
        event->reload();
    if (audio().isMusicPlaying())
        audio().playMusic(getMusicTrackFileName(musicTrack));
    for (const auto& event : liveEvents)
        event->start();
}

void AudioManager::readDefinitions()
{
    sounds.clear();
    eventDefinitions.clear();
    const nlohmann::json document = parseJsonFile("json/audio.json", false, false);
    const JsonParser parser("audio.json", document);
    parser.get("minInterval", minInterval);
    parser.get("musicVolume", musicMultiplier);
    if (const nlohmann::json& named = getJsonMember(document, "sounds"); requireJsonMap(named)) {
        for (const auto& sound : named.items())
            readSound(sound.key(), sound.value());
    }
    parser.getMap("events", eventDefinitions, kOptional);
}

void AudioManager::readSound(const std::string& name, const nlohmann::json& json)
{
    Sound sound{readPaths(json.is_object() ? getJsonMember(json, "file") : json)};
    parseJson(getJsonMember(json, "volume"), 2, sound.volume.data());
    if (!sound.paths.empty() && json != "")
        sounds[name] = std::move(sound);
}
