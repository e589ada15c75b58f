/*
 * Shows a popup card with a scrolling grid of tracks and resizes the card as tracks are added. It
 * stays on the host's stack of closeables from init() until one of its buttons takes it off.
 */
#include "ui/competition/cups/CupInfoPopup.h"

#include "core/widgets/CustomListView.h"
#include "core/widgets/GridPageDelegate.h"
#include "engine/layout/LayoutRule.h"
#include "ui/competition/CompetitionParts.h"
#include "ui/menus/MainMenuSelectLevel.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr Size kTrackCell{270, 220};
constexpr int kTrackColumns = 2;
// Two rows fit the screen with the title and OK; more scroll.
constexpr int kMostRowsShown = 2;
// The card's height beside its rows: the title above them, and OK below.
constexpr float kFrameHeight = 160;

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
            // Undoes the push below; otherwise BACK would next be spent on a popup that is already
            // closed.
            host->popCloseable();
            close();
        });
    }
    host->pushCloseable(guarded([this] { close(); }));
    return true;
}

void CupInfoPopup::addTrack(Node* row)
{
    // Added first, since fitToRows() reads the new row count.
    grid->additem(row);
    fitToRows();
}

void CupInfoPopup::fitToRows()
{
    Node* dialog = findNode(layout, "dialog");
    // One row gives a height of 160 + 220 = 380; two or more give 160 + 440 = 600.
    const int shown = std::min(grid->getRowCount(), kMostRowsShown);
    dialog->setContentSize({dialog->getContentSize().width, kFrameHeight + shown * kTrackCell.height});
    layOut(*dialog);
}
