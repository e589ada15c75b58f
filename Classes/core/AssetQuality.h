#pragma once

// How much of the look the screen can afford: 0 low, 1 standard, 2 high. The application chooses it from the screen
// height at launch (GameApplication::assetQuality is this same setting); terrain, props, scenery, vehicles and the race
// read it to leave effects out on small screens.
inline int currentAssetQuality = 2;
