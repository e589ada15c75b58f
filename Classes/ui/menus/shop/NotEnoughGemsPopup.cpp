/*
 * Takes itself off the screen and passes on the answer: the button says yes to getting gems,
 * close() says no.
 */
#include "ui/menus/shop/NotEnoughGemsPopup.h"

bool NotEnoughGemsPopup::init(Answer callback)
{
    if (!initPopup("not_enough_gems.csb", Dismissal::NoBackKey))
        return false;
    answer = std::move(callback);
    onClick(layout, "doneButton", [this] { finish(true); });
    return true;
}

void NotEnoughGemsPopup::finish(bool getGems)
{
    removeFromParent();
    answer(getGems);
}
