/*
 * Picks a language, reads its PO file into a dictionary and translates texts and layout labels by
 * looking them up there. Creating the instance goes through setLanguage(), which replaces the
 * whole dictionary, so one language is loaded at a time. A text without an entry comes back
 * unchanged, and English source texts therefore serve as both key and fallback.
 */
#include "core/LocalizationManager.h"

#include "core/Utils.h"
#include "engine/io/Files.h"
#include "engine/layout/Layouts.h"
#include "engine/scene/Label.h"

#include <sstream>

using namespace engine;

namespace {

constexpr std::string_view kKeyOpening = "msgid \"";
constexpr std::string_view kTextOpening = "msgstr \"";
constexpr std::string_view kContinuationOpening = "\"";

// The line less as many characters as the opening has, and less its closing quote.
std::string quotedPart(const std::string& line, std::string_view opening)
{
    // For msgid "Play" the line has 12 characters and the opening 7, which leaves 12 - 7 - 1 = 4.
    // The size test keeps that unsigned length from wrapping on short lines.
    return line.size() > opening.size() ? line.substr(opening.size(), line.size() - opening.size() - 1) : "";
}

bool readLine(std::istream& stream, std::string& line)
{
    if (!std::getline(stream, line)) {
        return false;
    }
    if (line.ends_with('\r')) {
        line.pop_back();
    }
    // Keys in code hold real line breaks, so the file's two-character escapes must become the same
    // before any lookup.
    Utils::stringReplaceAll(line, "\\n", "\n");
    return true;
}

} // namespace

LocalizationManager* LocalizationManager::getInstance()
{
    static LocalizationManager instance;
    return &instance;
}

LocalizationManager::LocalizationManager()
{
    setLanguage(careerLanguage ? static_cast<Language>(*careerLanguage) : getDefaultLanguage());
}

std::string LocalizationManager::getDeviceLanguage()
{
    static std::string code;
    // Loaded once, so that the test and the call use the same pointer even if another thread sets
    // the source in between.
    const auto source = deviceLanguageSource.load();
    if (code.empty())
        code = source ? source().substr(0, 2) : "en";
    return code;
}

Language LocalizationManager::getDefaultLanguage()
{
    const std::string code = getDeviceLanguage();
    for (const LanguageInfo& info : sLanguages) {
        if (code == info.code) {
            return info.id;
        }
    }
    return Language::English;
}

void LocalizationManager::setLanguage(Language value)
{
    // The number may come from the career. One outside the table, such as 7 or -1, becomes
    // English; the unsigned cast turns negatives into huge values, so one comparison covers both
    // ends.
    language = static_cast<std::size_t>(value) < sLanguages.size() ? value : Language::English;
    if (careerLanguage)
        *careerLanguage = static_cast<int>(language);
    // Without this, keys that the new file lacks would keep the previous language's text.
    dictionary.clear();
    readTranslations(files().read(sLanguages[static_cast<std::size_t>(language)].file));
}

void LocalizationManager::readTranslations(const std::string& poText)
{
    // An entry runs from msgid through msgstr to an empty line, and quoted lines in between extend
    // the part being read: "Hello " followed by "world" gives "Hello world". Outside an entry,
    // other lines are skipped.
    enum class State { Seeking, InKey, InText } state = State::Seeking;
    std::string key;
    std::string text;
    std::istringstream stream(poText);
    for (std::string line; readLine(stream, line);) {
        if (state == State::Seeking && line.starts_with("msgid")) {
            key = quotedPart(line, kKeyOpening);
            state = State::InKey;
        } else if (state == State::InKey && line.starts_with("msgstr")) {
            text = quotedPart(line, kTextOpening);
            state = State::InText;
        } else if (state == State::InText && line.empty()) {
            addStringToDictionary(key, text);
            state = State::Seeking;
        } else if (state != State::Seeking) {
            (state == State::InKey ? key : text) += quotedPart(line, kContinuationOpening);
        }
    }
    // The last entry may end with the file instead of an empty line, and is then still pending
    // here.
    if (state == State::InText && !dictionary.contains(key)) {
        addStringToDictionary(key, text);
    }
}

void LocalizationManager::addStringToDictionary(const std::string& key, const std::string& text)
{
    // An empty key is the PO header and an empty text an untranslated entry; leaving the latter
    // out lets localize() fall back to the key.
    if (!key.empty() && !text.empty()) {
        dictionary[key] = text;
    }
}

const std::string& LocalizationManager::localize(const std::string& key) const
{
    const auto entry = dictionary.find(key);
    return entry == dictionary.end() ? key : entry->second;
}

const char* LocalizationManager::localize(const char* key) const
{
    const auto entry = dictionary.find(key);
    return entry == dictionary.end() ? key : entry->second.c_str();
}

Node* LocalizationManager::localizeStudioFile(const std::string& file) const
{
    Node* root = layouts().load(file);
    if (root) {
        localizeTextNodes(root);
    }
    return root;
}

void LocalizationManager::localizeTextNodes(Node* node) const
{
    for (Node* child : node->getChildren()) {
        auto* label = dynamic_cast<Label*>(child);
        if (label && !label->getCustomProperty().empty()) {
            // localize() may return its very argument, so setText() is given a separate copy.
            label->setText(std::string(localize(label->getText())));
        }
        localizeTextNodes(child);
    }
}

std::string localized(const std::string& key)
{
    // Returned by value: when there is no translation, the reference from localize() is to the key
    // itself, which may be a temporary.
    return LocalizationManager::getInstance()->localize(key);
}
