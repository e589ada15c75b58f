/*
 * Holds the arithmetic of chests apart from their display: drawing amounts, splitting a coin
 * budget and spacing out the rating prompts.
 */
#include "ui/menus/rewards/ChestRules.h"

#include "engine/protobuf/dnw2_messages.pb.h"

int drawAmount(const std::vector<int>& amounts, Utils::Random& random)
{
    return amounts.empty() ? 0 : amounts[random(0, static_cast<int>(amounts.size()) - 1)];
}

std::vector<int> preRollCoins(const std::vector<int>& amounts, int budget, Utils::Random& random)
{
    std::vector<int> rolled;
    // With {100, 300} and a budget of 500, draws of 300, 100 and 300 give {300, 100}; the last 100
    // is not spent.
    while (budget > 0) {
        const int amount = drawAmount(amounts, random);
        // The server may push any list, and an amount of nothing would never use up the budget.
        if (amount <= 0 || amount > budget)
            break;
        rolled.push_back(amount);
        budget -= amount;
    }
    return rolled;
}

bool countChestTowardsRating(GameStatus& career, const std::vector<int>& intervals)
{
    if (career.ratingsasked() < 0)
        return false;
    const auto startNextInterval = [&] {
        if (career.ratingsasked() < std::ssize(intervals))
            career.set_ratingeventcounter(intervals[career.ratingsasked()]);
    };
    // With {3, 10}, the third chest prompts and the counter restarts at 10. Past the last interval
    // it stays at 0, which ends the prompts.
    if (career.ratingeventcounter() == 0)
        startNextInterval();
    if (career.ratingeventcounter() <= 0)
        return false;
    career.set_ratingeventcounter(career.ratingeventcounter() - 1);
    if (career.ratingeventcounter() > 0)
        return false;
    career.set_ratingsasked(career.ratingsasked() + 1);
    startNextInterval();
    return true;
}
