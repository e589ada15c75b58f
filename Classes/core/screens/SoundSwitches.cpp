/*
 * Each button flips its mute setting in the AudioManager and then redraws both switches from what
 * the manager reports. The layout keeps no state of its own, so the icons are also drawn once at
 * wiring time to match the current settings.
 */
#include "core/screens/SoundSwitches.h"

#include "core/audio/AudioManager.h"
#include "core/screens/Screen.h"

using namespace engine;

namespace {

void showSwitch(Node* layout, const char* statusName, const char* iconName, bool muted)
{
    constexpr Color3 kMutedTint{180, 180, 180};
    setPicture(layout, statusName, muted ? "ui/panelkit/buttons/volume_off.png" : "ui/panelkit/buttons/volume_on.png");
    // White takes the grey tint off again when the sound comes back.
    findNode(layout, iconName)->setColor(muted ? kMutedTint : kWhite);
}

void refreshSoundIcons(Node* layout)
{
    const AudioManager* audio = AudioManager::getInstance();
    showSwitch(layout, "muteFxStatus", "fxIcon", audio->isEffectsMuted());
    showSwitch(layout, "muteMusicStatus", "musicIcon", audio->isMusicMuted());
}

} // namespace

void wireSoundSwitches(Node* layout)
{
    AudioManager* audio = AudioManager::getInstance();
    onClick(layout, "soundFx", [=] {
        audio->setEffectsMute(!audio->isEffectsMuted());
        refreshSoundIcons(layout);
    });
    onClick(layout, "soundMusic", [=] {
        audio->setMusicMute(!audio->isMusicMuted());
        refreshSoundIcons(layout);
    });
    refreshSoundIcons(layout);
}
