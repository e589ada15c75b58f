// A player's name, as it is typed into the profile's field, filtered, and kept in the career.

#include "core/Utils.h"
#include "engine/ui/TextField.h"
#include "progress/PlayerInfo.h"
#include "tests/fuzz/FuzzHarness.h"
#include "ui/menus/profile/ProfanityFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameSession& game = fuzzGame();
    static engine::Handle<engine::TextField> field = engine::TextField::create();
    const std::string typed(reinterpret_cast<const char*>(data), size);

    field->setText(typed);
    field->getTextWidth();
    const std::string name = Utils::trimWhitespace(field->getText());
    const ProfanityFilter& filter = *ProfanityFilter::getInstance();
    if (filter.isAllowed(filter.getCensored()))
        fuzzFailure("the censored name is allowed");
    PlayerInfo::instance->setPlayerName(!name.empty() && filter.isAllowed(name) ? name : filter.getCensored());
    game.runFrames(1);
    // Backspace takes a whole character each time.
    for (std::size_t left = size; !field->getText().empty(); --left) {
        if (left == 0)
            fuzzFailure("backspace left bytes that it could not remove");
        field->dropLastCharacter();
    }
    return 0;
}
