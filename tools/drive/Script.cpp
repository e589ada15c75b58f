/*
 * Runs a script of one command a line against a GameSession. runScript launches the game and hands
 * each line to runCommand, which wraps it in Arguments, looks up the first word in kCommands and
 * calls the function found there. That function takes its arguments off the stream from left to
 * right, so the order of the reads is the syntax of the command. Errors are thrown as
 * std::runtime_error and gathered by runScript for each line, together with the problems the game
 * has noted.
 */
#include "tools/drive/Script.h"

#include "engine/Display.h"
#include "engine/Random.h"
#include "engine/audio/Audio.h"
#include "engine/desktop/Window.h"
#include "engine/input/Input.h"
#include "engine/io/Clock.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "online/GameServer.h"
#include "platform/desktop/DesktopHost.h"
#include "progress/PlayerInfo.h"
#include "server/LocalServer.h"
#include "tools/drive/GameSession.h"
#include "tools/drive/NodeQuery.h"
#include "tools/drive/RandomPlayer.h"
#include "tools/drive/screens/Screens.h"

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <thread>

using namespace engine;

namespace {

// The words after a command. A word with spaces is written in double quotes.
class Arguments {
public:
    explicit Arguments(const std::string& line) : stream(line) {}

    // Skips blanks first, so a '#' at the start of a word begins a comment, while one inside a
    // word, as in "a#b", or inside quotes belongs to the text.
    bool isEmpty() { return (stream >> std::ws).eof() || stream.peek() == '#'; }
    // Looks at the next character without taking it, which lets a command accept either a point or
    // a node path. Only a digit counts, not a sign.
    bool startsWithNumber() { return !isEmpty() && std::isdigit(stream.peek()); }

    std::string word()
    {
        std::string text;
        // std::quoted also reads a plain word up to the next blank, so both forms pass through
        // here.
        if (isEmpty() || !(stream >> std::quoted(text)))
            throw std::runtime_error("an argument is missing");
        return text;
    }

    float number()
    {
        float value = 0;
        // Stops at the first character that cannot belong to a number: "3s" gives 3 and leaves "s"
        // for the next read, or for the check for leftovers in runCommand.
        if (!(stream >> value))
            throw std::runtime_error("expected a number");
        return value;
    }

    float numberOr(float fallback) { return isEmpty() ? fallback : number(); }
    // Must stay a braced list, whose elements are evaluated in order; as arguments of a function,
    // x and y could be read the wrong way round.
    Vec2 point() { return {number(), number()}; }

    // True for the first word and false for the second.
    bool either(const std::string& yes, const std::string& no)
    {
        const std::string text = word();
        // Any third word is an error, so that a misspelt "on" does not count as "off".
        if (text != yes && text != no)
            throw std::runtime_error("expected '" + yes + "' or '" + no + "'");
        return text == yes;
    }

    Key key()
    {
        static const std::map<std::string, Key> keys = {
            {"left", Key::Left}, {"right", Key::Right},         {"up", Key::Up},       {"down", Key::Down},
            {"back", Key::Back}, {"backspace", Key::Backspace}, {"enter", Key::Enter}, {"p", Key::P}};
        const std::string name = word();
        // Tested first because at() would throw std::out_of_range, which is no std::runtime_error
        // and would end the whole run instead of failing this line.
        if (!keys.contains(name))
            throw std::runtime_error("unknown key '" + name + "'");
        return keys.at(name);
    }

    std::string restOfLine()
    {
        // Unquoted text keeps its inner and trailing blanks and any '#'. Quotes are needed for
        // leading blanks. With nothing left the result is empty, so expect-text can ask for an
        // empty text.
        if ((stream >> std::ws).peek() == '"')
            return word();
        std::string text;
        std::getline(stream, text);
        return text;
    }

private:
    std::istringstream stream;
};

void untilScene(GameSession& game, Arguments& arguments)
{
    // Read in a statement of its own, since the order in which a call evaluates its arguments is
    // not fixed.
    const std::string name = arguments.word();
    game.runUntilScene(name, arguments.numberOr(GameSession::kPatienceSeconds));
}

void untilNode(GameSession& game, Arguments& arguments)
{
    const std::string path = arguments.word();
    game.runUntilNode(path, arguments.numberOr(GameSession::kPatienceSeconds));
}

void drag(GameSession& game, Arguments& arguments)
{
    // A frame is drawn before the node is looked up, so that its place is read from the picture
    // just drawn.
    frameLoop().draw();
    const Vec2 from = screenRect(requireVisibleNode(arguments.word())).center();
    // An offset from the middle of the node, not the point where the drag ends.
    const Vec2 by = arguments.point();
    game.drag(from, by, arguments.numberOr(0.3f));
}

void wheel(GameSession& game, Arguments& arguments)
{
    frameLoop().draw();
    const Vec2 at =
        arguments.startsWithNumber() ? arguments.point() : screenRect(requireVisibleNode(arguments.word())).center();
    // The vertical turn comes first in the script and the horizontal one may follow: "wheel list
    // -3" turns by (0, -3) and "wheel list -3 1" by (1, -3).
    const float notches = arguments.number();
    game.turnWheel(at, {arguments.numberOr(0), notches});
}

void hold(GameSession& game, Arguments& arguments)
{
    const Key key = arguments.key();
    game.holdKey(key, arguments.number());
}

void expectText(GameSession&, Arguments& arguments)
{
    const std::string shown = shownText(requireVisibleNode(arguments.word()));
    if (const std::string expected = arguments.restOfLine(); shown != expected)
        throw std::runtime_error("the text is '" + shown + "', not '" + expected + "'");
}

void expectMusic(GameSession&, Arguments& arguments)
{
    // On a mismatch the music is in the state that was not wanted, so the message names the
    // opposite of the argument.
    if (const bool wanted = arguments.either("on", "off"); audio().isMusicPlaying() != wanted)
        throw std::runtime_error(std::string("the music is ") + (wanted ? "off" : "on"));
}

void shot(GameSession& game, Arguments& arguments)
{
    if (const std::string file = arguments.word(); !game.capture().save(file))
        throw std::runtime_error("cannot write " + file);
}

void playRandomly(GameSession& game, Arguments& arguments)
{
    // The seed comes from the time, so a run can be repeated only when the time seed is fixed,
    // which is what the program's --seed option offers.
    RandomPlayer(game, timeSeed()).play(arguments.number());
}

void dump(GameSession& game, Arguments& arguments)
{
    frameLoop().draw();
    std::string career;
    if (!google::protobuf::util::MessageToJsonString(*PlayerInfo::instance->getGameStatus(), &career).ok())
        throw std::runtime_error("the career cannot be written as JSON");
    // The career is parsed again so that it is nested as an object and not as one long string.
    // Parsing is told not to throw, and invalid UTF-8 in any text is replaced on writing, since an
    // exception of the JSON library would not be caught as a failure of this line.
    const nlohmann::json state = {{"scene", settledSceneName()},
                                  {"connected", GameServer::instance && GameServer::instance->connected},
                                  {"contentErrors", game.getHost().getContentErrors()},
                                  {"career", nlohmann::json::parse(career, nullptr, false)},
                                  {"music", audio().isMusicPlaying()},
                                  {"nodes", describeVisibleNodes()}};
    // Written aside and renamed, so that a reader who waits for the file never finds it half written.
    const std::string file = arguments.word();
    const std::string partial = file + ".part";
    // std::endl flushes, so a full disk shows up in this test. The temporary stream is closed at
    // the end of the condition, before the rename.
    if (!(std::ofstream(partial) << state.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl))
        throw std::runtime_error("cannot write " + file);
    std::filesystem::rename(partial, file);
}

using Command = void (*)(GameSession& game, Arguments& arguments);

// An entry has to read all the arguments it accepts, because runCommand rejects a line with
// anything left over.
const std::map<std::string, Command> kCommands = {
    {"wait", [](GameSession& game, Arguments& arguments) { game.runFor(arguments.number()); }},
    {"sleep",
     [](GameSession&, Arguments& arguments) {
         // Sleeps in real time and runs no frames meanwhile, unlike "wait", which lets the game
         // run.
         std::this_thread::sleep_for(std::chrono::duration<double>(arguments.number()));
     }},
    {"until-scene", untilScene},
    {"until-node", untilNode},
    {"tap",
     [](GameSession& game, Arguments& arguments) {
         arguments.startsWithNumber() ? game.tap(arguments.point()) : game.tap(arguments.word());
     }},
    {"drag", drag},
    {"wheel", wheel},
    {"key", [](GameSession& game, Arguments& arguments) { game.holdKey(arguments.key()); }},
    {"hold", hold},
    {"press", [](GameSession&, Arguments& arguments) { input().keyPressed(arguments.key()); }},
    {"release", [](GameSession&, Arguments& arguments) { input().keyReleased(arguments.key()); }},
    {"type", [](GameSession&, Arguments& arguments) { input().textTyped(arguments.restOfLine()); }},
    {"autopilot",
     [](GameSession& game, Arguments& arguments) {
         arguments.either("on", "off") ? game.startAutopilot() : game.stopAutopilot();
     }},
    {"background", [](GameSession& game, Arguments&) { game.enterBackground(); }},
    {"foreground", [](GameSession& game, Arguments&) { game.enterForeground(); }},
    {"link", [](GameSession&, Arguments& arguments) { DesktopHost::openAppLink(arguments.word()); }},
    {"clock", [](GameSession&,
                 Arguments& arguments) { clock::jumpCalendar(std::chrono::duration<double>(arguments.number())); }},
    {"server",
     [](GameSession& game, Arguments& arguments) {
         arguments.either("start", "stop") ? game.getServer().start() : game.getServer().stop();
     }},
    {"lose-context", [](GameSession&, Arguments&) { display().getWindow()->recreateContext(); }},
    {"resize",
     [](GameSession& game, Arguments& arguments) {
         const Vec2 pixels = arguments.point();
         display().getWindow()->resize({pixels.x, pixels.y});
         // Lets the game run on at the new size before the next line of the script.
         game.runFrames();
     }},
    {"open", [](GameSession& game, Arguments& arguments) { openScreen(game, arguments.word()); }},
    {"play-randomly", playRandomly},
    {"expect-text", expectText},
    {"expect-music", expectMusic},
    {"shot", shot},
    {"dump", dump},
};

} // namespace

void runCommand(GameSession& game, const std::string& line)
{
    Arguments arguments(line);
    if (arguments.isEmpty())
        return;
    const std::string name = arguments.word();
    const auto command = kCommands.find(name);
    if (command == kCommands.end())
        throw std::runtime_error("unknown command '" + name + "'");
    command->second(game, arguments);
    // Can be known only after the command has read its share, so a line with a word too many fails
    // although its command has already taken effect.
    if (!arguments.isEmpty())
        throw std::runtime_error("too many arguments");
}

bool runScript(GameSession& game, std::istream& script, const std::string& name, bool keepGoing)
{
    // Stands outside the try block: a launch that throws ends the run and is reported without a
    // line number.
    game.launch();
    bool passed = true;
    int number = 0;
    for (std::string line; (passed || keepGoing) && std::getline(script, line);) {
        // Blank lines and comments count too, so that the number matches the one in an editor.
        ++number;
        std::vector<std::string> failures;
        try {
            runCommand(game, line);
        } catch (const std::runtime_error& error) {
            failures.emplace_back(error.what());
        }
        // A command that returned normally still fails its line if the game has noted a problem,
        // and one line can report several failures.
        std::ranges::copy(game.takeProblems(), std::back_inserter(failures));
        for (const std::string& failure : failures)
            std::cerr << name << ':' << number << ": " << line << ": " << failure << '\n';
        passed = passed && failures.empty();
    }
    return passed;
}
