/*
 * Shows a notice under the caller's title, with three widgets and BACK closing it.
 */
#include "ui/menus/popups/NoVideosPopup.h"

bool NoVideosPopup::init(const std::string& title)
{
    if (!initPopup("no_videos_popup.csb", Dismissal::None))
        return false;
    setText(layout, "title", title);
    dismissOnBackOr({"closer", "closeButton", "okButton"});
    return true;
}
