/*
 * Tries names against the profanity filter, first with a small set of lists whose effects can be
 * followed by hand and then with the shipped ones. Each filter is built from the lists and one
 * language, and isAllowed() gives the verdict. The small lists are patched per test to switch the
 * substring mode or to break an entry.
 */
#include "ui/menus/profile/ProfanityFilter.h"
#include "core/json/JsonParser.h"
#include "tests/support/ContentTest.h"

namespace {

class NameFilter : public ContentTest {
protected:
    // The changes are a JSON object laid over the lists, so "{}" leaves them as they are. The
    // language is German, which leaves the French list out.
    static ProfanityFilter filterWith(const char* changes)
    {
        const auto lists = nlohmann::json::parse(R"({
            "substitutions": {"4": "a", "x": "xx"}, "regexes": ["n[o0]+pe"],
            "blacklist": {"en": ["bad", "\ud801\udc28\ud801\udc29"], "de": ["böse"], "fr": ["mal"]},
            "whitelist": {"en": {"bad": ["badge"]}}})");
        return {patched(lists, changes), "de"};
    }
};

} // namespace

TEST_F(NameFilter, RefusesListedWordsInTheirDisguises)
{
    const ProfanityFilter filter = filterWith("{}");
    // By default a listed word is found at the start or the end of a longer one, as in "badly" and
    // "notbad". Case, digits, spaces and dots do not hide it, and neither does a stray byte that
    // is not UTF-8.
    for (const char* name :
         {"Bad", "b4d", "b a d", "b.a.d", "so bad guy", "notbad", "badly", "N00PE", "BÖSE", "𐐀𐐁", "bad\xff"})
        EXPECT_FALSE(filter.isAllowed(name)) << name;
    // "badges" is excused by the whitelist, and "nopes" passes because the pattern has to fit the
    // whole word. In "xxx" the substitution yields its own key again, so it must not be repeated
    // without end.
    for (const char* name : {"", "badges", "abadon", "abadbad", "nopes", "mal", "xxx", "Ærø 山田", "\xc3", "123"})
        EXPECT_TRUE(filter.isAllowed(name)) << name;
    // The replacement for a refused name has to pass the filter itself.
    EXPECT_FALSE(filter.isAllowed(filter.getCensored()));
}

TEST_F(NameFilter, TheModeSaysWhereInAWordItLooks)
{
    EXPECT_FALSE(filterWith(R"({"substrings": "full"})").isAllowed("abadon"));
    // Searching everywhere still respects the whitelist: the "bad" in "mybadges" belongs to
    // "badge".
    EXPECT_TRUE(filterWith(R"({"substrings": "full"})").isAllowed("mybadges"));
    // With "none" a word has to match as a whole, so "notbad" passes and "bad" does not.
    EXPECT_TRUE(filterWith(R"({"substrings": "none"})").isAllowed("notbad"));
    EXPECT_FALSE(filterWith(R"({"substrings": "none"})").isAllowed("bad"));
}

TEST_F(NameFilter, GoesOnWithWhatItCouldRead)
{
    const ProfanityFilter filter = filterWith(R"({"whitelist": null, "substrings": "some"})");
    // Both problems are reported, the mode first, and the blacklist goes on working without them.
    EXPECT_THAT(takeErrors(), testing::ElementsAre("Unknown SubstringMode 'some'.", testing::HasSubstr("whitelist")));
    EXPECT_FALSE(filter.isAllowed("bad"));
}

TEST_F(NameFilter, TheShippedListsAddTheDeviceLanguageToEnglish)
{
    const nlohmann::json lists = parseJsonFile("json/profanity.json");
    struct Case {
        const char* language;
        const char* name;
        bool allowed;
    };
    // "Strumpet" is refused for "xp" and allowed for "en", so it comes from the list of "xp".
    // "Bitch" under "pt" shows the English list at work, and "Scheisse" under "es" that other
    // languages stay out. "Barsch" and "Dispute" are harmless words that merely contain a rude
    // one.
    for (const auto& [language, name, allowed] : std::initializer_list<Case>{{"xp", "Strumpet", false},
                                                                             {"xp", "bilge bugger", false},
                                                                             {"xp", "Debugger", true},
                                                                             {"xp", "Cockswain Pete", true},
                                                                             {"xp", "Sh1tbeard", false},
                                                                             {"en", "Strumpet", true},
                                                                             {"de", "Arschloch", false},
                                                                             {"de", "Barsch", true},
                                                                             {"fr", "Dispute", true},
                                                                             {"fr", "Sal0pe", false},
                                                                             {"es", "Vergara", true},
                                                                             {"es", "HijoPuta", false},
                                                                             {"es", "Scheisse", true},
                                                                             {"pt", "Bitch", false}}) {
        // The language is fixed when a filter is built, so each case builds its own.
        EXPECT_EQ(ProfanityFilter(lists, language).isAllowed(name), allowed) << language << ' ' << name;
    }
}
