#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

// Where in a longer word a forbidden word counts.
enum class SubstringMode { None, StartEnd, Full };

SubstringMode getSubstringMode(const std::string& text);
const std::string& enumToString(SubstringMode mode);

// Decides whether a name may be shown to other players.
class ProfanityFilter {
public:
    // With the lists of "json/profanity.json", for English and the device's language.
    static ProfanityFilter* getInstance();
    ProfanityFilter(const nlohmann::json& lists, const std::string& deviceLanguage);

    // Takes any bytes.
    bool isAllowed(const std::string& name) const;
    // What stands in for a refused name. It is refused itself.
    std::string getCensored() const;

private:
    // Each check is true for a profane text.
    bool checkVariations(std::wstring text) const;
    bool checkWord(const std::wstring& text) const;
    bool checkSubstrings(const std::string& language, const std::wstring& word) const;
    bool isWhitelisted(const std::string& language, const std::wstring& forbidden, const std::wstring& word) const;
    std::wstring applySubstitutions(std::wstring text) const;

    std::set<std::string> languages;
    std::map<std::wstring, std::wstring> substitutions;
    SubstringMode substringMode = SubstringMode::StartEnd;
    std::vector<std::wregex> regexes;
    // Both have an entry for each of the languages.
    std::map<std::string, std::set<std::wstring>> blacklist;
    std::map<std::string, std::map<std::wstring, std::vector<std::wstring>>> whitelist;
};
