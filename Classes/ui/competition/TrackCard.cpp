/*
 * Shows one track as a card and opens the garage for a race on it. init loads the frame first and
 * then sets the track's face into it, since the texts and buttons are looked up from the frame's
 * root. The best result is read once, when the card is made, but the lock is read again on each
 * entry. The card starts unselected, so its buttons stay dead until setSelected(true).
 */
#include "ui/competition/TrackCard.h"

#include "content/GameData.h"
#include "content/levels/LevelDefinition.h"
#include "content/levels/WorldManager.h"
#include "core/Utils.h"
#include "core/utils/Saturate.h"
#include "engine/actions/Actions.h"
#include "engine/io/Log.h"
#include "engine/layout/Layouts.h"
#include "engine/protobuf/FinishingStatus.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "race/RaceInfo.h"
#include "race/ReplayManager.h"
#include "ui/competition/leaderboards/TrackLeaderboard.h"
#include "ui/menus/MenuParts.h"

using namespace engine;

namespace {

const std::string kFrameLayout = "result_card.csb";
constexpr float kSlowestEntrance = 0.8f;
constexpr float kFastestEntrance = 1.6f;

// Plays another action faster or slower.
class AtSpeed : public Action {
public:
    AtSpeed(ActionPtr action, float factor) : inner(std::move(action)), speed(factor) {}

    void start(Node& node) override { inner->start(node); }
    // The time left over is turned back into real time. At speed 1.6, a dt of 0.1 advances the
    // inner action by 0.16; if it leaves 0.08 unused, 0.05 is returned. An empty result means that
    // the action is still running.
    std::optional<float> advance(float dt) override
    {
        const std::optional<float> unused = inner->advance(dt * speed);
        return unused ? std::optional(*unused / speed) : std::nullopt;
    }

private:
    ActionPtr inner;
    float speed;
};

} // namespace

bool TrackCard::init(LevelDefinition* track)
{
    level = track;
    root = addSizedLayout(this, kFrameLayout);
    setAnchorPoint({0, 0});
    return root && makeTrackCard();
}

bool TrackCard::makeTrackCard()
{
    Node* face = loadLayout("track_card.csb");
    if (!face) {
        return false;
    }
    Node* background = findNode(root, "background");
    // Puts the centre of the face on the centre of the background, whatever their sizes.
    face->setPosition(background->getContentSize().center() - face->getContentSize().center());
    background->addChild(face);

    setText(root, "title", level->getLocalizedTitle());
    showBestResult();
    letTouchesThrough(onClick(root, "button", [this] { startLevel(); }));
    onClick(root, "leaderboard", [this] { TrackLeaderboard::open(this, level); });
    setSwallowTouches(false);
    setSelected(false);
    return true;
}

// A distance level shows any best run in metres. Other levels show a time only if the run
// finished; with no run, or an unfinished one, the whole result is hidden.
void TrackCard::showBestResult()
{
    const std::shared_ptr<Replay> best = ReplayManager::getInstance()->getPersonalBest(level->id);
    if (best && level->levelType == LevelType::Distance) {
        setText(root, "bestTime", Utils::makeShortString("%dm", saturateToInt(best->distance())));
    } else if (best && best->finishingstatus() == static_cast<int>(FinishingStatus::Finished)) {
        setText(root, "bestTime", Utils::formatTime(best->time(), true, false));
    } else {
        setShown(root, "bestTimeRoot", false);
    }
}

// A tier equal to the allowed one is open: with 3 allowed, tier 3 can be raced and tier 4 is
// locked.
bool TrackCard::isLocked() const
{
    return PlayerInfo::instance->getAllowedLevelTier() < level->levelTier;
}

void TrackCard::onEnter()
{
    Widget::onEnter();
    setShown(root, "locked", isLocked());
    const std::vector<int>& ranks = GameData::getInstance()->levelTierRanks;
    // The tier is an index into the ranks. A tier past the end of the table keeps the label as it
    // is.
    if (isLocked() && static_cast<std::size_t>(level->levelTier) < ranks.size()) {
        setText(root, "rankLabel", std::to_string(ranks[level->levelTier]));
    }
}

void TrackCard::show(bool)
{
    // One generator serves all cards, so cards shown together get different speeds, between 0.8
    // and 1.6 times the timeline's own, and don't move in step.
    static Utils::Random random;
    root->runAction(std::make_unique<AtSpeed>(layouts().createTimeline(kFrameLayout, "insertCard"),
                                              random(kSlowestEntrance, kFastestEntrance)));
}

void TrackCard::setSelected(bool selected)
{
    findNode<Widget>(root, "button")->setTouchEnabled(selected);
    findNode<Widget>(root, "leaderboard")->setTouchEnabled(selected);
}

void TrackCard::startLevel()
{
    // The button stays touchable on a locked card that is selected, so the lock has to be tested
    // here.
    if (isLocked()) {
        return;
    }
    log("LevelId: %s", level->id.c_str());
    openGarageFor(RaceInfo::createRace(WorldManager::getInstance()->getDefinitionByLevelId(level->id), level, nullptr));
}
