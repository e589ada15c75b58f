/*
 * Plays the game with random input until a given game time has passed, and throws as soon as
 * something is wrong. play alternates a move, a check and a wait; makeMove draws the move from a
 * weighted table. All choices draw from the one seeded generator, so an added, dropped or
 * reordered draw changes everything that follows for a given seed. Time is counted in elapsed,
 * which wait alone advances.
 */
#include "tools/drive/RandomPlayer.h"

#include "core/LocalizationManager.h"
#include "engine/Display.h"
#include "engine/input/Input.h"
#include "engine/io/Clock.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/SceneStack.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "progress/PlayerInfo.h"
#include "server/LocalServer.h"
#include "tools/drive/GameSession.h"
#include "tools/drive/NodeQuery.h"

using namespace engine;

namespace {

constexpr float kLostAfterSeconds = 1200;
// Two days, 172800 seconds, the upper end of the range in leaveForAWhile.
constexpr float kLongestAbsenceSeconds = 2 * 24 * 3600;

// The middles of the buttons that a tap would reach, which leaves out those behind a popup's backdrop.
void collectButtons(Node& parent, std::vector<Vec2>& middles)
{
    for (Node* child : parent.getDrawnChildren()) {
        if (!child->isVisible())
            continue;
        if (const auto* widget = dynamic_cast<const Widget*>(child); widget && widget->isTouchEnabled()) {
            // Nodes come in drawing order, so this widget lies over those met before it. Any
            // touchable widget removes the middles it covers, whether or not it is a button
            // itself.
            std::erase_if(middles, [&](Vec2 middle) { return widget->hitTest(middle); });
            const Vec2 middle = screenRect(*widget).center();
            // A button is left out if its own middle misses its touch area or lies off the screen,
            // for instance in the scrolled-away part of a list.
            if (dynamic_cast<const Button*>(widget) && widget->hitTest(middle) &&
                Rect::between({}, visibleSize().toVec()).contains(middle))
                middles.push_back(middle);
        }
        collectButtons(*child, middles);
    }
}

// The career reads a debt as 0, so one more coin would not show.
bool isInDebt()
{
    const PlayerInfo& player = *PlayerInfo::instance;
    // Compares the balance with that of a copy that has one more of each. With -5 stored, -4 also
    // reads as 0 and the two are equal, which means debt; with 0 stored, 1 and 0 differ.
    GameStatus richer;
    richer.set_coins(player.getGameStatus()->coins() + 1);
    richer.set_diamonds(player.getGameStatus()->diamonds() + 1);
    return PlayerInfo::getCoins(richer) == player.getCoins() || PlayerInfo::getDiamonds(richer) == player.getDiamonds();
}

} // namespace

void RandomPlayer::play(float seconds)
{
    // A move may wait by itself, as drive does for up to 25 seconds, so the end can be overrun by
    // about that much.
    for (const float end = elapsed + seconds; elapsed < end;) {
        if (!answerNamePrompt())
            makeMove();
        check();
        // One wait in four lasts a single frame, so that the next move can fall into a transition
        // or an animation.
        wait(between(0, 1) < 0.25f ? GameSession::kFrameSeconds : between(0.1f, 0.8f));
    }
    // A stopped server is started without a draw, so each call of play that ends normally leaves
    // it running.
    if (!serverRuns)
        toggleServer();
}

void RandomPlayer::makeMove()
{
    // The weights are relative and add up to 203, so tapWidget comes up in 110 of 203 moves, a
    // little more than half, and toggleServer in about one of a hundred.
    static constexpr Move kMoves[] = {
        {110, &RandomPlayer::tapWidget},  {14, &RandomPlayer::tapTwice},  {20, &RandomPlayer::tapAnywhere},
        {16, &RandomPlayer::drag},        {22, &RandomPlayer::pressBack}, {3, &RandomPlayer::pressKey},
        {4, &RandomPlayer::type},         {10, &RandomPlayer::drive},     {2, &RandomPlayer::leaveForAWhile},
        {2, &RandomPlayer::toggleServer},
    };
    std::vector<int> weights;
    for (const Move& move : kMoves)
        weights.push_back(move.weight);
    (this->*kMoves[std::discrete_distribution(weights.begin(), weights.end())(random)].make)();
}

void RandomPlayer::check()
{
    const auto fail = [this](const std::string& what) {
        throw std::runtime_error(what + " after " + std::to_string(std::lround(elapsed)) + " s, in the scene '" +
                                 settledSceneName() + "'");
    };
    if (const auto problems = game.takeProblems(); !problems.empty())
        fail(problems.front());
    if (isInDebt())
        fail("a negative balance");
    // Only pressBack moves lastAtHome forward, when it sees the offer to quit.
    if (elapsed - lastAtHome > kLostAfterSeconds)
        fail("no way back to the main menu");
}

void RandomPlayer::wait(float seconds)
{
    game.runFor(seconds);
    elapsed += seconds;
}

Vec2 RandomPlayer::anyPoint()
{
    // Braces evaluate from left to right, which fixes the draw for x before the one for y and
    // keeps a seed repeatable.
    return Vec2{between(0, 1), between(0, 1)} * visibleSize().toVec();
}

void RandomPlayer::tapWidget()
{
    std::vector<Vec2> middles;
    if (!settledSceneName().empty())
        collectButtons(*scenes().getRunningScene(), middles);
    // During a transition, or when no button can be reached, the tap goes to a random point
    // instead.
    lastTap = middles.empty() ? anyPoint() : middles[random() % middles.size()];
    game.tap(lastTap);
}

void RandomPlayer::tapTwice()
{
    tapWidget();
    // Repeats the point and does not search again, so the second tap hits whatever the first one
    // has brought up there.
    game.tap(lastTap);
}

void RandomPlayer::tapAnywhere()
{
    game.tap(anyPoint());
}

void RandomPlayer::drag()
{
    const Vec2 from = anyPoint();
    const Vec2 to = anyPoint();
    game.drag(from, to - from, between(0.05f, 0.5f));
}

// BACK offers to quit only when nothing covers the main menu. The offer is turned down at once.
void RandomPlayer::pressBack()
{
    game.holdKey(Key::Back);
    const Node* title = findVisibleNode("yes") ? findVisibleNode("popuptitle") : nullptr;
    if (title && shownText(*title) == localized("QUIT GAME?")) {
        lastAtHome = elapsed;
        game.holdKey(Key::Back);
    }
}

void RandomPlayer::pressKey()
{
    constexpr Key kKeys[] = {Key::Backspace, Key::Left, Key::Right, Key::Up, Key::Down, Key::Enter, Key::P};
    game.holdKey(kKeys[random() % std::size(kKeys)], between(0.05f, 0.5f));
}

void RandomPlayer::type()
{
    constexpr const char* kTexts[] = {"Ada", " ", "%s%n", "Ünï", "砂丘", "\"'\\", "WWWWWWWWWWWWWWWWWWWWWWWW"};
    input().textTyped(kTexts[random() % std::size(kTexts)]);
}

// The name prompt's OK does nothing while the name is empty, and no random tap or key fills it.
bool RandomPlayer::answerNamePrompt()
{
    const auto* field = dynamic_cast<const TextField*>(findVisibleNode("nickname"));
    // The last draw happens only when an empty field is shown. In half of those turns the prompt
    // is left alone and has to bear an ordinary move.
    if (!field || !field->getText().empty() || between(0, 1) < 0.5f)
        return false;
    // The typed text names no target, so the field is tapped first.
    game.tap(screenRect(*field).center());
    input().textTyped("Dusty");
    return true;
}

void RandomPlayer::drive()
{
    if (settledSceneName() != "game_scene")
        return;
    game.startAutopilot(between(0, 1));
    // Goes through the class's own wait, so that the time driven counts towards elapsed.
    wait(between(2, 25));
    game.stopAutopilot();
}

void RandomPlayer::leaveForAWhile()
{
    game.enterBackground();
    // The exponent spreads absences evenly over orders of magnitude: a draw of 0 gives 1 second,
    // 0.5 about 7 minutes and 1 the full two days. elapsed does not change.
    clock::jumpCalendar(std::chrono::duration<double>(std::pow(kLongestAbsenceSeconds, between(0, 1))));
    game.enterForeground();
}

// The server is up for most of the time, or there would be few cups.
void RandomPlayer::toggleServer()
{
    if (!serverRuns)
        game.getServer().start();
    else if (between(0, 1) < 0.25f)
        game.getServer().stop();
    else
        return;
    serverRuns = !serverRuns;
}
