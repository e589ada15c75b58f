#include "ui/menus/settings/SettingsPopup.h"

#include "content/GameData.h"
#include "core/Version.h"
#include "core/screens/SoundSwitches.h"
#include "engine/layout/LayoutRule.h"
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
// What the dialog loses with its row of links: the row, but not the room that the version needs above it.
constexpr float kLinkRowHeight = 72;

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
    wireSoundSwitches(layout);
    wireLinks();
    return true;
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
    link("privacyPolicy", "settingsPrivacyPolicy",
         [] { PlatformTools::openURL(WebAddresses::privacyPolicy().c_str()); });
    link("facebook", "settingsFacebook", [] { PlatformTools::openURL(WebAddresses::socialPage().c_str()); });
    link("credits", "settingsCredits", [this] { addChild(CreditsPopup::create()); });
    link("feedback", "settingsFeedback", [this] { addChild(FeedbackPopup::create(nullptr)); });
    // A button with nothing behind it is not offered, and a row with neither is not left empty.
    const bool otherApps = setShown(layout, "korvane", !PlatformTools::lacksMoreFromKorvane())->isVisible();
    const bool socialPage = setShown(layout, "facebook", !WebAddresses::socialPage().empty())->isVisible();
    // The dialog's rule is changed, so that it keeps its height when the window is resized and the menu laid out again.
    auto* dialogRule = findNode(layout, "dialog")->getComponent<LayoutRule>();
    if (!otherApps && !socialPage && dialogRule && dialogRule->size) {
        dialogRule->size->points.y -= kLinkRowHeight;
        layOut(*layout);
    }
}
