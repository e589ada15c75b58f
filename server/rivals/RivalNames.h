#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace server {

// A name and a country for a rival, drawn from the syllables of one of several languages and from the countries where
// it is spoken. Each language is about as likely as its share of the players.
struct RivalIdentity {
    std::string name;
    std::string flag;
};

RivalIdentity drawRivalIdentity(std::mt19937& random);

// In [0, 1), the same from the same generator on every platform.
double uniformOf(std::mt19937& random);

} // namespace server
