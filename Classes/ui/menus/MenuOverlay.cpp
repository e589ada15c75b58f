/*
 * Shows the balances and the league of PlayerInfo and animates money as it is earned. An ordinary
 * change goes to updateAmounts, which writes the numbers at once. A gain plays a sound, starts a
 * delayed count on the label and sends waves of pieces towards the icon. A running action on a
 * label marks it as counting: updateAmounts then leaves its text alone, and the last step of the
 * count writes the real balance.
 */
#include "ui/menus/MenuOverlay.h"

#include "content/GameData.h"
#include "core/Utils.h"
#include "core/widgets/AnimateNumericTextTo.h"
#include "core/widgets/HudFlight.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/Lumentrack.h"
#include "progress/PlayerInfo.h"
#include "ui/competition/cups/RankAnimation.h"
#include "ui/competition/leaderboards/TrackLeaderboard.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/profile/PlayerProfileScreen.h"
#include "ui/menus/settings/SettingsPopup.h"

using namespace engine;

namespace {

constexpr int kProfileZOrder = 101;

constexpr float kCountDelaySeconds = 0.5f;
constexpr float kCountSeconds = 1;
constexpr int kMaxWaves = 5;
constexpr float kWaveSeconds = 0.2f;
constexpr int kMaxCoinsPerWave = 8;
constexpr int kMaxGemsPerWave = 10;

void showBalance(Label* label, int balance)
{
    if (label->getRunningActionCount() == 0)
        label->setText(Utils::formatNumber(balance));
}

} // namespace

MenuOverlay::Flight MenuOverlay::coinFlight(int amount)
{
    if (amount <= 0)
        return {};
    // The power makes the waves grow slowly: 1 coin gives 1 piece a wave, 1,000 give 3 and 100,000
    // give 6, in five waves each time. The cap of 8 is reached at about 441,000 coins.
    return {kMaxWaves, std::min(static_cast<int>(std::pow(static_cast<float>(amount), 0.16f)), kMaxCoinsPerWave)};
}

MenuOverlay::Flight MenuOverlay::gemFlight(int amount)
{
    if (amount <= 0)
        return {};
    // Both divisions round up, in a form that cannot overflow for large amounts. 3 gems fly as 3
    // waves of 1 and 7 as 4 waves of 2, so slightly more may fly than was earned; 100 meet both
    // caps and fly as 5 waves of 10.
    const int perWave = std::min((amount - 1) / kMaxWaves + 1, kMaxGemsPerWave);
    return {std::min((amount - 1) / perWave + 1, kMaxWaves), perWave};
}

float MenuOverlay::ringProgress(float rank)
{
    return rankToAngle(rank);
}

bool MenuOverlay::init()
{
    root = addFullScreenLayout(this, "menuoverlay.csb");
    if (!root)
        return false;
    ringMaterial = Material::create(programs().find("progressbar_circle"));
    findNode<Sprite>(root, "progressBar")->setMaterial(ringMaterial);
    coinsText = findNode<Label>(root, "coinsText");
    gemsText = findNode<Label>(root, "gemsText");
    setShown(root, "offlineIndicator", false);
    setUpButtons();
    updateAmounts();

    PlayerInfo& player = *PlayerInfo::instance;
    listenWhileOnStage(this, player.onChanged, [this](PlayerInfo*) { updateAmounts(); });
    listenWhileOnStage(this, player.onCoinsAdded,
                       [this](PlayerInfo*, int amount, bool, Vec2 from) { onCoinsAdded(amount, from); });
    listenWhileOnStage(this, player.onDiamondsAdded,
                       [this](PlayerInfo*, int amount, bool, Vec2 from) { onGemsAdded(amount, from); });
    return true;
}

void MenuOverlay::setUpButtons()
{
    onClick(root, "profileButton", [this] {
        Lumentrack::getInstance()->logEvent("open_player_profile");
        addChild(PlayerProfileScreen::create(true), kProfileZOrder);
    });
    onClick(root, "leaderboardbutton", [this] {
        Lumentrack::getInstance()->logEvent("open_rank_leaderboard");
        TrackLeaderboard::open(this, nullptr);
    });
    onClick(root, "optionsbutton", [this] { getScene()->addChild(SettingsPopup::create()); });
}

void MenuOverlay::onEnter()
{
    Node::onEnter();
    // A count that was paused under another scene would go on with its old numbers.
    coinsText->stopAllActions();
    gemsText->stopAllActions();
    // This must come after the actions are stopped, since a label that still had one would be
    // taken for counting and keep its old text.
    updateAmounts();
}

void MenuOverlay::updateAmounts()
{
    const PlayerInfo& player = *PlayerInfo::instance;
    showBalance(coinsText, player.getCoins());
    showBalance(gemsText, player.getDiamonds());
    setPicture(root, "leagueIcon", leagueIcon(player.getWcRank()));
    if (ringMaterial)
        ringMaterial->setUniform("u_progress", ringProgress(player.getWcRank()));
}

void MenuOverlay::setSettingsButtonVisible(bool shown)
{
    setShown(root, "optionsbutton", shown);
}

void MenuOverlay::onCoinsAdded(int amount, Vec2 from)
{
    // Only zero is left out here. A negative amount would still sound and count downwards, but
    // coinFlight gives it no waves.
    if (amount == 0)
        return;
    playSound("coins_flow");
    countUp(coinsText, amount, [] { return PlayerInfo::instance->getCoins(); });
    launch(coinFlight(amount), "textures/collectibles/coin_bronze.png", from, findNode(root, "coin"));
}

void MenuOverlay::onGemsAdded(int amount, Vec2 from)
{
    if (amount == 0)
        return;
    playSound("gems_flow");
    launch(gemFlight(amount), "ui/panelkit/elements/diamond.png", from, findNode(root, "gems"));
    countUp(gemsText, amount, [] { return PlayerInfo::instance->getDiamonds(); });
}

// The balance comes as a function because it is read twice, at the start and at the end. With 100
// coins and a gain of 50 the label runs from 100 to 150; if 20 are spent meanwhile, the last step
// sets it to 130. A new gain during a count replaces that count.
void MenuOverlay::countUp(Label* label, int amount, int (*balance)())
{
    // The event comes before the balance changes, and some of it may be spent by the end of the count.
    label->stopAllActions();
    label->runAction(act::sequence(act::delay(kCountDelaySeconds),
                                   AnimateNumericTextTo::create(kCountSeconds, balance(), balance() + amount, ""),
                                   act::call([=] { label->setText(Utils::formatNumber(balance())); })));
}

void MenuOverlay::launch(Flight flight, const std::string& image, Vec2 from, const Node* icon)
{
    for (int wave = 0; wave < flight.waves; ++wave) {
        // The waves start at 0, 0.2, 0.4 seconds and so on. The lambda copies the image name and
        // the starting point, but of the icon only the pointer, so the icon must live until the
        // last wave.
        runAction(act::after(wave * kWaveSeconds, [=, this] {
            for (int piece = 0; piece < flight.perWave; ++piece)
                HudFlight::scatter(*this, image, from, *icon);
        }));
    }
}
