#pragma once

#include <string>

struct FlipTrick {
    std::string text;
    int coinReward = 0;

    std::string getText(int count) const;
};
