/*
 * Gives out one shared RaceMenus, built empty on the first call.
 */
#include "race/RaceMenus.h"

RaceMenus& raceMenus()
{
    static RaceMenus menus;
    return menus;
}
