#include "ui/menus/settings/SettingsPopup.h"

#include "content/GameData.h"
#include "core/Version.h"
#include "core/audio/AudioManager.h"
#include "platform/Lumentrack.h"
#include "platform/PlatformTools.h"
#include "progress/achievements/AchievementsPopup.h"
#include "ui/menus/feedback/FeedbackPopup.h"
#include "ui/menus/profile/PlayerProfileScreen.h"
#include "ui/menus/settings/CreditsPopup.h"
#include "ui/menus/settings/WebAddresses.h"

using namespace engine;

namespace {

constexpr int kZOrder = 10;
constexpr Color3 kUnavailableTint{192, 192, 192};
constexpr Color3 kMutedTint{180, 180, 180};

void showSwitch(Node* layout, const char* statusName, const char* iconName, bool muted)
{
    setPicture(layout, statusName, muted ? "ui/panelkit/buttons/volume_off.png" : "ui/panelkit/buttons/volume_on.png");
    findNode(layout, iconName)->setColor(muted ? kMutedTint : kWhite);
}

} // namespace

bool SettingsPopup::init()
{
    if (!initPopup("SettingsPopup.csb", Dismissal::None))
        return false;
    setLocalZOrder(kZOrder);
    dismissOnBackOr({"closer", "popupOk"});
    const std::string& group = GameData::getInstance()->analyticsGroup;
    setText(layout, "versionLabel", kVersionText + (group.empty() ? "" : " - " + group));
    Widget* languageButton = findNode<Widget>(layout, "changeLanguageButton");
    languageButton->setEnabled(false);
    languageButton->setColor(kUnavailableTint);
    wireSoundSwitches();
    wireLinks();
    return true;
}

void SettingsPopup::wireSoundSwitches()
{
    AudioManager* audio = AudioManager::getInstance();
    onClick(layout, "soundFx", [this, audio] {
        audio->setEffectsMute(!audio->isEffectsMuted());
        refreshSoundIcons();
    });
    onClick(layout, "soundMusic", [this, audio] {
        audio->setMusicMute(!audio->isMusicMuted());
        refreshSoundIcons();
    });
    refreshSoundIcons();
}

void SettingsPopup::refreshSoundIcons()
{
    const AudioManager* audio = AudioManager::getInstance();
    showSwitch(layout, "muteFxStatus", "fxIcon", audio->isEffectsMuted());
    showSwitch(layout, "muteMusicStatus", "musicIcon", audio->isMusicMuted());
}

void SettingsPopup::wireLinks()
{
    const auto link = [this](const char* button, const char* event, const std::function<void()>& action) {
        onClick(layout, button, [event, action] {
            Lumentrack::getInstance()->logEvent(event);
            action();
        });
    };
    link("editProfileButton", "settingsEditProfile", [this] { addChild(PlayerProfileScreen::create(true)); });
    link("achievementsButton", "settingsAchievements", [this] { addChild(AchievementsPopup::create()); });
    link("korvane", "settingsKorvane", [] { PlatformTools::openMoreFromKorvane(); });
    link("privacyPolicy", "settingsPrivacyPolicy", [] { PlatformTools::openURL(WebAddresses::privacyPolicy().c_str()); });
    link("facebook", "settingsFacebook", [] { PlatformTools::openURL(WebAddresses::socialPage().c_str()); });
    link("credits", "settingsCredits", [this] { addChild(CreditsPopup::create()); });
    link("feedback", "settingsFeedback", [this] { addChild(FeedbackPopup::create(nullptr)); });
}
