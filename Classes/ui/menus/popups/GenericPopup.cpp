/*
 * Builds one message dialog from a Content record, which the three factories fill differently.
 * init sets the texts and the ways out, then wires either the yes and no pair or a single button.
 * The closer, X and BACK are hooked up only when the content isn't locked.
 */
#include "ui/menus/popups/GenericPopup.h"

using namespace engine;

namespace {

constexpr float kCloserFadeSeconds = 0.5f;

} // namespace

GenericPopup* GenericPopup::createOk(const std::string& title, const std::string& message)
{
    // With no text the layout's own label stays, and with no action the button closes the popup.
    return createWithCustomButton(title, message, "", false, {});
}

GenericPopup* GenericPopup::createYesNo(const std::string& title, const std::string& message,
                                        std::function<void()> onYes)
{
    return makeAndInit<GenericPopup>(Content{title, message, "", true, false, std::move(onYes)});
}

GenericPopup* GenericPopup::createWithCustomButton(const std::string& title, const std::string& message,
                                                   const std::string& buttonText, bool hideCloser,
                                                   std::function<void()> onButton)
{
    return makeAndInit<GenericPopup>(Content{title, message, buttonText, false, hideCloser, std::move(onButton)});
}

bool GenericPopup::init(const Content& content)
{
    if (!initPopup("GenericPopup.csb", Dismissal::None))
        return false;
    fadeInCloser(kCloserFadeSeconds);
    setText(layout, "popuptitle", content.title);
    setText(layout, "message", content.message);
    setShown(layout, "X", !content.locked);
    if (!content.locked)
        dismissOnBackOr({"X", "closer"});
    if (content.yesNo)
        wireYesNo(content.action);
    else
        wireSingleButton(content);
    return true;
}

void GenericPopup::wireYesNo(const std::function<void()>& onYes)
{
    keepPressOnDrag(onClick(layout, "no", [this] { close(); }));
    keepPressOnDrag(onClick(layout, "yes", [this, onYes] {
        // An empty action is allowed; yes then just closes, like no.
        if (onYes)
            onYes();
        close();
    }));
}

void GenericPopup::wireSingleButton(const Content& content)
{
    setShown(layout, "yes", false);
    setShown(layout, "no", false);
    // The caller's action takes the place of closing, so it has to see to that itself if the popup
    // is to go.
    Widget* button = onClick(
        layout, "okButton", content.action ? content.action : [this] { close(); });
    button->setVisible(true);
    if (!content.buttonText.empty())
        setText(button, "label", content.buttonText);
}
