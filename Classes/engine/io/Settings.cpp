/*
 * Keeps settings as text in a map that is loaded from an XML file. Typed getters parse what find()
 * returns, and typed setters format text for setString(). Both ends take the mutex and call
 * loadOnce() before touching the map. Changes stay in memory until flush() writes them.
 */
#include "engine/io/Settings.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/Files.h"

#include <pugixml.hpp>

#include <charconv>
#include <sstream>

namespace engine {
namespace {

constexpr const char* kFileName = "settings.xml";

// from_chars leaves its target alone on failure, so missing, non-numeric and out-of-range text all
// give the fallback. Trailing characters are ignored: "12px" reads as 12.
template <class Number>
Number parse(const std::optional<std::string>& text, Number fallback)
{
    if (text)
        std::from_chars(text->data(), text->data() + text->size(), fallback);
    return fallback;
}

} // namespace

Settings& settings()
{
    static auto& instance = *new Settings;
    return instance;
}

int Settings::getInt(const std::string& key, int fallback)
{
    return parse(find(key), fallback);
}

bool Settings::getBool(const std::string& key, bool fallback)
{
    const std::optional<std::string> text = find(key);
    // Unrecognised text counts as missing: with a true fallback only "false" gives false, and with
    // a false fallback only "true" gives true.
    return text == "true" || (fallback && text != "false");
}

float Settings::getFloat(const std::string& key, float fallback)
{
    return parse(find(key), fallback);
}

std::string Settings::getString(const std::string& key, const std::string& fallback)
{
    return find(key).value_or(fallback);
}

void Settings::setInt(const std::string& key, int value)
{
    setString(key, std::to_string(value));
}

void Settings::setBool(const std::string& key, bool value)
{
    setString(key, value ? "true" : "false");
}

void Settings::setFloat(const std::string& key, float value)
{
    char text[32];
    // to_chars writes the shortest text that parses back to the same float, whatever the locale.
    setString(key, std::string(text, std::to_chars(std::begin(text), std::end(text), value).ptr));
}

void Settings::setString(const std::string& key, const std::string& value)
{
    const std::scoped_lock lock(mutex);
    loadOnce();
    // try_emplace leaves an existing value in place, so the next line can compare old with new.
    // Storing an equal value does not cause a write.
    const auto [entry, isNew] = values.try_emplace(key, value);
    changed = changed || isNew || entry->second != value;
    entry->second = value;
}

void Settings::remove(const std::string& key)
{
    const std::scoped_lock lock(mutex);
    loadOnce();
    // The erase stands first, since || would skip it once changed is true.
    changed = values.erase(key) > 0 || changed;
}

bool Settings::flush()
{
    const std::scoped_lock lock(mutex);
    if (!changed)
        return true;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("settings");
    for (const auto& [key, value] : values) {
        pugi::xml_node entry = root.append_child("setting");
        entry.append_attribute("key") = key.c_str();
        entry.append_attribute("value") = value.c_str();
    }
    std::ostringstream text;
    document.save(text, "  ");
    // A failed write leaves changed set, so the next flush tries again.
    changed = !writeFileAtomically(path, text.str());
    return !changed;
}

std::optional<std::string> Settings::find(const std::string& key)
{
    const std::scoped_lock lock(mutex);
    loadOnce();
    const auto entry = values.find(key);
    return entry == values.end() ? std::nullopt : std::optional(entry->second);
}

// Once for each writable folder.
void Settings::loadOnce()
{
    // A different writable folder replaces the map with that folder's settings, so flush before
    // switching to keep pending changes.
    const std::string wanted = files().getWritablePath() + kFileName;
    if (path == wanted)
        return;
    // Recorded before the read, so a missing file is not looked for again on later calls.
    path = wanted;
    values.clear();
    changed = false;
    pugi::xml_document document;
    if (!document.load_string(readFile(path).value_or("").c_str()))
        return;
    for (const pugi::xml_node entry : document.child("settings").children("setting"))
        values[entry.attribute("key").value()] = entry.attribute("value").value();
}

} // namespace engine
