/*
 * Fills a list with rows of two language buttons and marks the current language with an arrow. A
 * press sets the language and returns to the root scene. The popup can be closed alone, or
 * together with the popup that it is a child of.
 */
#include "ui/menus/settings/LanguageSelection.h"

#include "core/Utils.h"
#include "core/scenes/TransitionManager.h"
#include "engine/ui/ListView.h"

using namespace engine;

namespace {

constexpr float kTopSpace = 20;
constexpr std::size_t kColumns = 2;

Node* createItem(const LocalizationManager::LanguageInfo& language)
{
    Node* item = loadLayout("language_button.csb");
    if (!item)
        return nullptr;
    setPicture(item, "flag", Utils::getImageFileName(language.flagImage, ".png"));
    setText(item, "name", language.displayName);
    if (language.id == LocalizationManager::getInstance()->getLanguage())
        setPicture(item, "current", "ui/panelkit/buttons/arrow_forward.png");
    onClick(item, "button", [id = language.id] {
        // The language is set before the transition, so that the scene is not built in the old
        // one.
        LocalizationManager::getInstance()->setLanguage(id);
        TransitionManager::getInstance()->popToRootScene(true, TransitionType::Scene);
    });
    return item;
}

void addRow(ListView& list, Size size)
{
    Widget* row = Widget::create();
    row->setContentSize(size);
    list.addItem(row);
}

} // namespace

bool LanguageSelection::init()
{
    if (!initPopup("language_selection.csb", Dismissal::None))
        return false;
    setName("language_selection");
    onClick(layout, "back", [this] { close(); });
    dismissOnBackOr({"closer"});
    onClick(layout, "close", [this] {
        playSound("dialog-hide");
        // Takes the parent away and this popup with it, whereas the back button closes this one
        // alone.
        getParent()->removeFromParent();
    });
    fillGrid();
    return true;
}

void LanguageSelection::fillGrid()
{
    auto* grid = findNode<ListView>(layout, "flagGrid");
    grid->removeAllItems();
    addRow(*grid, {0, kTopSpace});
    for (std::size_t i = 0; i < LocalizationManager::sLanguages.size(); ++i) {
        Node* item = createItem(LocalizationManager::sLanguages[i]);
        // A button that fails to load ends the filling, and the rows made so far stay.
        if (!item)
            return;
        const Size size = item->getContentSize();
        // Items 0 and 1 share a row and item 2 opens the next. At a width of 150, item 3 lies at x
        // = 150 in the second row.
        if (i % kColumns == 0)
            addRow(*grid, {kColumns * size.width, size.height});
        item->setPositionX(static_cast<float>(i % kColumns) * size.width);
        grid->getItems().back()->addChild(item);
    }
}
