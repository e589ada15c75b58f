#pragma once

#include "engine/input/Input.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label;

// Takes the keyboard when it is clicked, and gives it back on Enter or a touch elsewhere.
class TextField : public Widget, private TextReceiver {
public:
    enum class Event { Attached, Detached, Inserted, Deleted };

    static TextField* create() { return make<TextField>(); }
    TextField();
    ~TextField() override;

    // Shows the text, or the placeholder. Set the font and the alignment on it.
    Label* getLabel() const { return label; }
    void setText(const std::string& value);
    const std::string& getText() const { return text; }
    void setPlaceholder(const std::string& value);
    // In characters; 0 is no limit.
    void setMaxLength(std::size_t value) { maxLength = value; }
    // Off for an owner that draws a caret of its own.
    void setShowsCaret(bool value) { showsCaret = value; }
    // Removes a whole character, and tells nobody.
    void dropLastCharacter();
    // As it is drawn, in points.
    float getTextWidth() const;

    void attachKeyboard();
    void detachKeyboard();
    bool hasKeyboard() const;
    void setOnEvent(std::function<void(Event)> callback) { eventCallback = std::move(callback); }

    void setContentSize(Size value) override;
    bool onTouchBegan(const Touch& touch) override;
    void onExit() override;

protected:
    void onClicked() override;

private:
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void submit() override { detachKeyboard(); }
    void notify(Event event);
    void showText();

    Label* label;
    std::string text;
    std::string placeholder;
    std::size_t maxLength = 0;
    bool showsCaret = true;
    std::function<void(Event)> eventCallback;
};

} // namespace engine
