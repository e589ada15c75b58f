#pragma once

#include <iosfwd>
#include <string>

class GameSession;

// Runs one line of a script; docs/testing.md lists the commands. Throws std::runtime_error.
void runCommand(GameSession& game, const std::string& line);

// Launches the game and runs the lines. A failed command, a content error or a missing asset is reported as
// "NAME:LINE: reason" and gives false; it ends the run unless `keepGoing`.
bool runScript(GameSession& game, std::istream& script, const std::string& name, bool keepGoing);
