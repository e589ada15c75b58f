#pragma once

#include "core/Utils.h"

#include <vector>

// Any entry with equal chances; 0 from an empty list.
int drawAmount(const std::vector<int>& amounts, Utils::Random& random);

// Draws amounts until one no longer fits into what is left of the budget.
std::vector<int> preRollCoins(const std::vector<int>& amounts, int budget, Utils::Random& random);

// Counts one cup chest in the career, and tells whether the player is to be asked for a rating now. The intervals are
// the numbers of chests before each prompt.
bool countChestTowardsRating(GameStatus& career, const std::vector<int>& intervals);
