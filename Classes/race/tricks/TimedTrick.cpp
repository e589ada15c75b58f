/*
 * Turns the time a trick lasts into ticks, coins and HUD text. updateTrick adds up the frame times
 * it is given; a duration of 0 or less hides the text and resets level, timer and counts. The HUD
 * is optional, and coins are earned without it.
 */
#include "race/tricks/TimedTrick.h"

#include "core/json/JsonParser.h"
#include "race/GameUiLayer.h"

namespace {

bool AirtimeTrickSortPredicate(const AirtimeTrick& a, const AirtimeTrick& b)
{
    return a.triggerTick < b.triggerTick;
}

} // namespace

TimedTrick::TimedTrick(const JsonParser& parser, const char* tickKey, const char* levelsKey, TimedTrickType trickType)
    : type(trickType)
{
    parser.get(tickKey, tickLength);
    parser.get(levelsKey, tricks);
    // updateTrick looks only at the next level, so the list must be in order of triggerTick.
    std::ranges::stable_sort(tricks, AirtimeTrickSortPredicate);
}

void TimedTrick::setGameUiLayer(GameUiLayer* layer)
{
    hud = layer;
}

int TimedTrick::updateTrick(float dt, float duration)
{
    if (duration <= 0) {
        if (level >= 0)
            hide();
        level = -1;
        timer = 0;
        ticks = total = 0;
        return 0;
    }

    timer += dt;
    if (timer < tickLength + (level >= 0 ? tricks[level].tickLengthIncrease : 0))
        return 0;
    timer = 0;
    ++ticks;

    const bool rises = level + 1 < std::ssize(tricks) && ticks >= tricks[level + 1].triggerTick;
    if (rises) {
        ++level;
        // The entering tick counts as 1: with triggers 2 and 3, level 0 starts on tick 2 and level
        // 1 two ticks later, on tick 4.
        ticks = 1;
    }
    if (level < 0)
        return 0;
    const AirtimeTrick& trick = tricks[level];
    total += trick.bonusPerTick;
    updateUi(trick.getText(total), rises && level == 0);
    return trick.bonusPerTick;
}

void TimedTrick::updateUi(const std::string& text, bool first)
{
    if (!hud)
        return;
    if (type == TimedTrickType::Airtime)
        hud->updateAirtimeText(text, first);
    else
        hud->updateWheelieText(text, first);
}

void TimedTrick::hide()
{
    if (!hud)
        return;
    if (type == TimedTrickType::Airtime)
        hud->hideAirtimeText();
    else
        hud->hideWheelieText();
}
