#pragma once

// The menus' answers to what a sync of the account asks of the screens: pausing the race, the main menu, the greeting
// of a returning player and the choice between two careers. The application calls it at launch; a second call adds
// nothing.
void answerSyncEvents();
