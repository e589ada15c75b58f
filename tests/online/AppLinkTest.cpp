/*
 * Checks how an app link's query is split, its name trimmed and its codes masked.
 */
#include "online/AppLink.h"

#include <gtest/gtest.h>

TEST(AppLink, SplitsAQueryWithoutDecodingIt)
{
    // The first of two equal keys wins, only the first equals sign splits, and a bare key becomes
    // its own value.
    const std::pair<const char*, LinkParameters> cases[] = {
        {"", {}},
        {"x=1&id=a%20b&", {{"x", "1"}, {"id", "a%20b"}}},
        {"id=a&id=b", {{"id", "a"}}},
        {"code=a=b&bare", {{"code", "a=b"}, {"bare", "bare"}}},
    };
    for (const auto& [query, expected] : cases)
        EXPECT_EQ(parseLinkQuery(query), expected) << query;
}

TEST(AppLink, DropsOneSlashAtEachEndAndHidesCodes)
{
    EXPECT_EQ(linkName("/challenge/"), "challenge");
    EXPECT_EQ(linkName("//play"), "/play");
    EXPECT_EQ(linkName("/"), "");
    EXPECT_EQ(maskLinkQuery("code=1234&id=7&code=56"), "code=***&id=7&code=***");
}
