#pragma once

#include "core/screens/Popup.h"

// A titled message with OK, Yes and No, or one button of the caller's. The texts are shown as they are given.
class GenericPopup : public Popup {
public:
    struct Content {
        std::string title;
        std::string message;
        std::string buttonText;
        bool yesNo = false;
        bool locked = false; // only the button's action leads out
        std::function<void()> action;
    };

    static GenericPopup* createOk(const std::string& title, const std::string& message);
    static GenericPopup* createYesNo(const std::string& title, const std::string& message, std::function<void()> onYes);
    // The popup stays open after an action. With hideCloser it is locked: no "X", and neither the closer nor BACK
    // closes it.
    static GenericPopup* createWithCustomButton(const std::string& title, const std::string& message,
                                                const std::string& buttonText, bool hideCloser,
                                                std::function<void()> onButton);
    bool init(const Content& content);

private:
    void wireYesNo(const std::function<void()>& onYes);
    void wireSingleButton(const Content& content);
};
