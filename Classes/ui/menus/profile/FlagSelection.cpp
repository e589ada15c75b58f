/*
 * Shows a grid of flags read from the sprite sheet's list and stores the one tapped in PlayerInfo,
 * then closes. init fills the grid column by column and scrolls to the current flag. Holding a
 * flag shows a name tag, one node that serves the whole grid, and letting go hides it.
 */
#include "ui/menus/profile/FlagSelection.h"

#include "core/widgets/CustomButton.h"
#include "engine/io/Files.h"
#include "engine/io/PropertyList.h"
#include "engine/protobuf/MessageTypes.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ListView.h"
#include "progress/PlayerInfo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

using namespace engine;

namespace {

constexpr int kFlagsPerColumn = 6;
constexpr Size kColumnSize{68, 430};
constexpr float kInset = 40;
constexpr float kFlagStep = 65;
constexpr float kFlagTiltDegrees = -15;
constexpr float kNameTagGap = 4; // points between a held flag and its name

// In byte order. The sheet also holds the buttons' pictures, so that the whole grid draws at once.
std::vector<std::string> readFlagIds()
{
    std::vector<std::string> ids;
    const nlohmann::json sheet = readPropertyList("ui/panelkit/elements/flag_atlas.plist");
    if (!sheet.contains("frames"))
        return ids;
    for (const auto& frame : sheet["frames"].items()) {
        // Entries ending in .png are the buttons' pictures, and the default flag stands for no
        // choice, so neither is offered.
        if (frame.key() != kDefaultFlag && !frame.key().ends_with(".png"))
            ids.push_back(frame.key());
    }
    return ids;
}

// A flag without a name in the list shows its code.
std::string countryName(const std::string& flag)
{
    // Read once, on first use. With exceptions off, a broken file parses to a value that isn't an
    // object, and every flag then shows its code, "fr" as "FR".
    static const nlohmann::json names = nlohmann::json::parse(files().read("json/flag_names.json"), nullptr, false);
    if (names.is_object() && names.contains(flag) && names[flag].is_string())
        return names[flag].get<std::string>();
    std::string code = flag;
    // toupper needs a value in the range of unsigned char; a negative char would be undefined
    // behaviour.
    std::ranges::transform(code, code.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return code;
}

} // namespace

bool FlagSelection::init()
{
    if (!initPopup("flag_selection.csb", Dismissal::None))
        return false;
    setName("welcome_new_player");
    onClick(layout, "ok", [this] { close(); });
    dismissOnBackOr({"closer", "close"});
    nameTag = findNode(layout, "flagNameTag");
    fillGrid();
    return true;
}

void FlagSelection::fillGrid()
{
    auto* grid = findNode<ListView>(layout, "flagGrid");
    grid->removeAllItems();
    const std::vector<std::string> flags = readFlagIds();
    int selectedColumn = 0;
    for (int i = 0; i < std::ssize(flags); ++i) {
        // Every sixth flag starts a column: flag 13 lands in column 2, row 1, both counted from
        // zero.
        if (i % kFlagsPerColumn == 0) {
            Widget* column = Widget::create();
            column->setContentSize(kColumnSize);
            grid->addItem(column);
        }
        const bool selected = flags[i] == PlayerInfo::instance->getPlayerFlag();
        if (selected)
            selectedColumn = i / kFlagsPerColumn;
        Node* button = createFlagButton(flags[i], selected);
        // Rows run down from 430 - 40 = 390 to 390 - 5 * 65 = 65.
        button->setPosition(kInset, kColumnSize.height - kInset - kFlagStep * static_cast<float>(i % kFlagsPerColumn));
        // The chosen flag is larger, so a higher order draws it over its neighbours.
        grid->getItems().back()->addChild(button, selected ? 1 : 0);
    }
    const auto columns = static_cast<float>(grid->getItems().size());
    grid->arrange();
    grid->setInnerContainerSize({kColumnSize.width * columns + kInset, kColumnSize.height});
    // Column 3 of 7 gives 100 * 3 / 6 = 50 percent. A single column would divide by zero, so it
    // stays at 0.
    grid->jumpToPercent(columns > 1 ? 100 * static_cast<float>(selectedColumn) / (columns - 1) : 0);
}

Node* FlagSelection::createFlagButton(const std::string& flag, bool selected)
{
    CustomButton* button = CustomButton::create();
    button->setName("flag_" + flag);
    button->setImages(selected ? "ui/panelkit/elements/flagbase-selected.png" : "ui/panelkit/elements/flagbase.png");
    button->setScale(selected ? 1.4f : 1.1f);
    button->setOnClick([this, flag] {
        PlayerInfo::instance->setPlayerFlag(flag);
        close();
    });
    button->setOnTouch([this, button, flag](Widget::TouchPhase phase, const Touch&) {
        if (phase == Widget::TouchPhase::Began)
            showName(button, flag);
        else if (phase != Widget::TouchPhase::Moved)
            hideName();
    });
    if (Sprite* picture = Sprite::createWithFrameName(flag)) {
        picture->setNormalizedPosition({0.5f, 0.5f});
        picture->setRotation(kFlagTiltDegrees);
        picture->setScale(selected ? 0.6875f : 0.75f);
        button->addChild(picture);
    }
    return button;
}

void FlagSelection::showName(const Node* button, const std::string& flag)
{
    setText(nameTag, "flagName", countryName(flag));
    // Above the flag, or below one of the top row, and always over the grid, whichever column is held.
    const Rect held = button->getWorldBoundingBox();
    const Rect grid = findNode(layout, "flagGrid")->getWorldBoundingBox();
    const Size tag = nameTag->getContentSize();
    // With the held flag's top at 300 and a tag 40 high, the centre is 324 and the tag's top 344;
    // a grid ending at 340 sends it below the flag.
    Vec2 centre{held.x + held.width / 2, held.maxY() + kNameTagGap + tag.height / 2};
    if (centre.y + tag.height / 2 > grid.maxY())
        centre.y = held.y - kNameTagGap - tag.height / 2;
    // clamp requires that the lower bound not exceed the upper, so the tag must be no wider than
    // the grid.
    centre.x = std::clamp(centre.x, grid.x + tag.width / 2, grid.maxX() - tag.width / 2);
    nameTag->setPosition(nameTag->getParent()->convertToNodeSpace(centre));
    nameTag->setVisible(true);
}

void FlagSelection::hideName()
{
    nameTag->setVisible(false);
}
