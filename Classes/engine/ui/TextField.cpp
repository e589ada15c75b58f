/*
 * Holds UTF-8 text and mirrors it in a child label. The field with the keyboard is the one
 * registered as the input's text receiver, and no flag here repeats that. Typing reaches
 * insertText and deleteBackward, which change the text and end in notify; that refreshes the label
 * before it calls the owner. setText and dropLastCharacter refresh the label without an event.
 */
#include "engine/ui/TextField.h"

#include "engine/scene/Label.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::uint8_t kPlaceholderOpacity = 110;

// Continuation bytes look like 10xxxxxx, so counting the others counts characters: C3 A9 is one.
bool startsCharacter(char byte)
{
    return (byte & 0xC0) != 0x80;
}

} // namespace

TextField::TextField() : label(make<Label>())
{
    label->setAnchorPoint({0, 0});
    addChild(label);
    setTouchEnabled(true);
}

TextField::~TextField()
{
    // Not detachKeyboard(), which would call the owner in the middle of destruction.
    if (hasKeyboard())
        input().setTextReceiver(nullptr);
}

void TextField::setText(const std::string& value)
{
    text = value;
    while (maxLength > 0 && static_cast<std::size_t>(std::ranges::count_if(text, startsCharacter)) > maxLength)
        dropLastCharacter();
    showText();
}

void TextField::dropLastCharacter()
{
    // base() lies one past the byte found, hence std::prev. In 61 C3 A9 the erasing starts at C3.
    const auto last = std::find_if(text.rbegin(), text.rend(), startsCharacter);
    text.erase(last == text.rend() ? text.begin() : std::prev(last.base()), text.end());
    showText();
}

void TextField::setPlaceholder(const std::string& value)
{
    placeholder = value;
    showText();
}

float TextField::getTextWidth() const
{
    // Measured on a separate label, since the field's own may hold the caret or the placeholder.
    const Label* ruler = Label::create(text, label->getFontFile(), label->getFontSize());
    return ruler ? ruler->getTextSize().width : 0;
}

void TextField::showText()
{
    const bool showsPlaceholder = text.empty() && !hasKeyboard();
    label->setText(showsPlaceholder ? placeholder : showsCaret && hasKeyboard() ? text + '|' : text);
    label->setOpacity(showsPlaceholder ? kPlaceholderOpacity : 255);
}

void TextField::attachKeyboard()
{
    if (hasKeyboard())
        return;
    if (TextReceiver* other = input().getTextReceiver())
        other->submit();
    input().setTextReceiver(this);
    notify(Event::Attached);
}

void TextField::detachKeyboard()
{
    if (!hasKeyboard())
        return;
    // Cleared before notify, so that the label is redrawn without the caret.
    input().setTextReceiver(nullptr);
    notify(Event::Detached);
}

bool TextField::hasKeyboard() const
{
    return input().getTextReceiver() == this;
}

void TextField::setContentSize(Size value)
{
    Widget::setContentSize(value);
    label->setBox(value);
}

bool TextField::onTouchBegan(const Touch& touch)
{
    if (Widget::onTouchBegan(touch))
        return true;
    detachKeyboard();
    return false;
}

void TextField::onClicked()
{
    attachKeyboard();
    Widget::onClicked();
}

void TextField::onExit()
{
    detachKeyboard();
    Widget::onExit();
}

void TextField::insertText(const std::string& utf8)
{
    setText(text + utf8);
    notify(Event::Inserted);
}

void TextField::deleteBackward()
{
    if (text.empty())
        return;
    dropLastCharacter();
    notify(Event::Deleted);
}

void TextField::notify(Event event)
{
    showText();
    if (const auto callback = eventCallback)
        callback(event);
}

} // namespace engine
