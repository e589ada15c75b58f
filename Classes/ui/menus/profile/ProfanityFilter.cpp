/*
 * Decides whether a player's name may be used, by regexes, lists of forbidden words and exceptions
 * for English and the device's language. The constructor loads the lists once and joins their
 * surrogate pairs into whole characters. isAllowed feeds each word and then the whole name through
 * checkVariations, which tests the text in lower case as it stands and again after substitutions;
 * there true means forbidden.
 */
#include "ui/menus/profile/ProfanityFilter.h"

#include "content/EnumNames.h"
#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "core/json/JsonParser.h"

#include <algorithm>
#include <clocale>
#include <cwctype>

namespace {

const EnumNames<SubstringMode>& substringModes()
{
    static const EnumNames<SubstringMode> names{"SubstringMode", {"none", "startEnd", "full"}};
    return names;
}

// The program's own locale knows only ASCII.
locale_t unicode()
{
    // Made once and kept for the run. Where C.UTF-8 isn't available the C locale stands in.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    static const locale_t available = utf8 ? utf8 : newlocale(LC_CTYPE_MASK, "C", nullptr);
    return available;
}

void toLower(std::wstring& text)
{
    for (wchar_t& character : text)
        character = static_cast<wchar_t>(towlower_l(character, unicode()));
}

// Names and lists are both widened to UTF-16. This makes one character of each surrogate pair.
std::wstring joined(const std::wstring& units)
{
    std::wstring text;
    for (const wchar_t unit : units) {
        // D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, which needs a wchar_t of
        // more than 16 bits. A half without its partner stays as it is.
        const bool endsPair = (unit & 0xFC00) == 0xDC00 && !text.empty() && (text.back() & ~0x3FF) == 0xD800;
        if (endsPair)
            text.back() = 0x10000 + ((text.back() & 0x3FF) << 10) + (unit & 0x3FF);
        else
            text += unit;
    }
    return text;
}

std::vector<std::wstring> joined(std::vector<std::wstring> words)
{
    for (std::wstring& word : words)
        word = joined(word);
    return words;
}

template <class Value>
std::map<std::wstring, Value> joined(const std::map<std::wstring, Value>& entries)
{
    std::map<std::wstring, Value> result;
    for (const auto& [key, value] : entries)
        result[joined(key)] = joined(value);
    return result;
}

std::wstring trim(std::wstring text)
{
    // Removes non-letters anywhere, not just at the ends: "d.u-c k" becomes "duck".
    std::erase_if(text, [](wchar_t character) { return !iswalpha_l(character, unicode()); });
    return text;
}

} // namespace

SubstringMode getSubstringMode(const std::string& text)
{
    return substringModes().parse(text);
}

const std::string& enumToString(SubstringMode mode)
{
    return substringModes().print(mode);
}

ProfanityFilter* ProfanityFilter::getInstance()
{
    static ProfanityFilter instance(parseJsonFile("json/profanity.json"), LocalizationManager::getDeviceLanguage());
    return &instance;
}

ProfanityFilter::ProfanityFilter(const nlohmann::json& lists, const std::string& deviceLanguage)
    : languages{"en", deviceLanguage}
{
    const JsonParser parser("profanity.json", lists);
    std::map<std::string, std::vector<std::wstring>> forbidden;
    parser.get("substitutions", substitutions, kOptional);
    parser.get("substrings", substringMode, getSubstringMode, kOptional);
    parser.get("regexes", regexes, kOptional);
    parser.get("blacklist", forbidden);
    parser.get("whitelist", whitelist);

    substitutions = joined(substitutions);
    for (const std::string& language : languages) {
        // operator[] makes an empty list for a language that the file lacks, so the later at()
        // calls don't throw.
        const std::vector<std::wstring> words = joined(forbidden[language]);
        blacklist[language] = {words.begin(), words.end()};
        whitelist[language] = joined(whitelist[language]);
    }
}

std::string ProfanityFilter::getCensored() const
{
    return localized("<censored>");
}

bool ProfanityFilter::isAllowed(const std::string& name) const
{
    if (name == getCensored())
        return false;
    constexpr const wchar_t* kDelimiters = L" \t\r\n";
    const std::wstring text = joined(Utils::toUtf16(name));
    for (std::size_t start = text.find_first_not_of(kDelimiters); start != text.npos;) {
        const std::size_t end = text.find_first_of(kDelimiters, start);
        if (checkVariations(text.substr(start, end - start)))
            return false;
        start = text.find_first_not_of(kDelimiters, end);
    }
    // Catches a word spelled with blanks: "d u c k" passes letter by letter but is "duck" as a
    // whole.
    return !checkVariations(text);
}

bool ProfanityFilter::checkVariations(std::wstring text) const
{
    // The word lists aren't lowered when loaded, so their entries have to be in lower case to
    // match.
    toLower(text);
    return checkWord(text) || (!substitutions.empty() && checkWord(applySubstitutions(text)));
}

bool ProfanityFilter::checkWord(const std::wstring& text) const
{
    // Patterns must match the whole text and see its digits and signs, which trim then removes.
    if (std::ranges::any_of(regexes, [&](const std::wregex& pattern) { return std::regex_match(text, pattern); }))
        return true;
    const std::wstring letters = trim(text);
    return !letters.empty() && std::ranges::any_of(languages, [&](const std::string& language) {
        return blacklist.at(language).contains(letters) || checkSubstrings(language, letters);
    });
}

bool ProfanityFilter::checkSubstrings(const std::string& language, const std::wstring& word) const
{
    if (substringMode == SubstringMode::None)
        return false;
    return std::ranges::any_of(blacklist.at(language), [&](const std::wstring& forbidden) {
        // Equal lengths are left to the blacklist lookup in checkWord.
        const std::size_t first = forbidden.size() < word.size() ? word.find(forbidden) : word.npos;
        const bool atAnEnd = first == 0 || first == word.size() - forbidden.size();
        // With "ape" in "grape", 2 == 5 - 3 puts it at an end. The npos test has to stay: for a
        // forbidden word one letter longer than the word, the unsigned difference wraps to npos
        // and atAnEnd is true.
        return first != word.npos && (atAnEnd || substringMode == SubstringMode::Full) &&
               !isWhitelisted(language, forbidden, word);
    });
}

bool ProfanityFilter::isWhitelisted(const std::string& language, const std::wstring& forbidden,
                                    const std::wstring& word) const
{
    const auto& exceptions = whitelist.at(language);
    const auto entry = exceptions.find(forbidden);
    // If "grape" is listed under "ape", "grapes" passes for that entry.
    return entry != exceptions.end() && std::ranges::any_of(entry->second, [&](const std::wstring& harmless) {
               return word.find(harmless) != word.npos;
           });
}

std::wstring ProfanityFilter::applySubstitutions(std::wstring text) const
{
    for (const auto& [key, value] : substitutions) {
        if (key.empty())
            continue;
        // Resumes after the inserted value, so a value that contains its own key can't loop for
        // ever; an empty key would match everywhere.
        for (std::size_t at = text.find(key); at != text.npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}
