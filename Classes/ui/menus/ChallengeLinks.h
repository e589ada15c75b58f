#pragma once

// The menus' answers to a challenge link (ShareManager's events): the challenge's race above the main menu, or the
// tutorial or the main menu when no race comes of it. The application calls it at launch; a second call adds nothing.
void answerChallengeLinks();
