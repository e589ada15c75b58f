/*
 * Shows the layout of a full-screen leaderboard with a working back button; filling its list comes
 * down to a log line. createLeaderboardItem stands apart and builds a two-column row for a list of
 * a given width.
 */
#include "ui/competition/leaderboards/LeaderboardScene.h"

#include "core/scenes/TransitionManager.h"
#include "core/screens/Screen.h"
#include "engine/io/Log.h"
#include "engine/ui/ListView.h"

using namespace engine;

namespace {

constexpr float kItemHeight = 48;
constexpr float kMargin = 16;
constexpr float kFontPoints = 32;

// An anchor of 0 lets the text grow to the right from x, and 1 lets it end there.
void addColumn(Widget* item, const std::string& text, float anchorX, float x)
{
    if (Label* label = Label::create(text, "Font/AGENCYB.TTF", kFontPoints)) {
        label->setAnchorPoint({anchorX, 0});
        label->setPosition(x, 0);
        item->addChild(label);
    }
}

} // namespace

bool LeaderboardScene::init(const std::string& levelId)
{
    // The layout is loaded only after the base class has succeeded; either failure makes init
    // return false.
    Node* root = MainMenu::init() ? addFullScreenLayout(this, "Leaderboard.csb") : nullptr;
    if (!root) {
        return false;
    }
    // Puts the layout behind children with the default order.
    root->setLocalZOrder(-1);
    updateListViewFromLeaderboard(findNode<ListView>(root, "ListView"), levelId, nullptr);
    onClick(this, "backButton", [] { TransitionManager::getInstance()->popScene(TransitionType::Scene); });
    return true;
}

void updateListViewFromLeaderboard(ListView*, const std::string&, Replay*)
{
    log("DEPRECATED updateListViewFromLeaderboard");
}

Widget* createLeaderboardItem(Size size, const std::string& left, const std::string& right)
{
    Widget* item = Widget::create();
    // A list 400 wide gives an item of 368, with the right column ending at 352.
    item->setContentSize({size.width - 2 * kMargin, kItemHeight});
    addColumn(item, left, 0, kMargin);
    addColumn(item, right, 1, item->getContentSize().width - kMargin);
    return item;
}
