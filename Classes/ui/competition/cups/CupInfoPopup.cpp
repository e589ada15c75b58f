#include "ui/competition/cups/CupInfoPopup.h"

#include "core/widgets/CustomListView.h"
#include "core/widgets/GridPageDelegate.h"
#include "ui/competition/CompetitionParts.h"
#include "ui/menus/MainMenuSelectLevel.h"

using namespace engine;

namespace {

constexpr Size kTrackCell{270, 220};
constexpr int kTrackColumns = 2;

} // namespace

bool CupInfoPopup::init(const std::string& title, MainMenuSelectLevel* host)
{
    if (!initPopup("CupInfoPopup.csb", Dismissal::None)) {
        return false;
    }
    setText(layout, "eventTitle", title);
    grid = GridPageDelegate::create(findNode<CustomListView>(layout, "grid"), kTrackCell, kTrackColumns);
    addChild(grid);

    for (const char* name : {"closer", "popupOk"}) {
        onDismissClick(layout, name, [this, host] {
            host->popCloseable();
            close();
        });
    }
    host->pushCloseable(guarded([this] { close(); }));
    return true;
}

void CupInfoPopup::addTrack(Node* row)
{
    grid->additem(row);
}
