/*
 * Translates the parts of an app link: its type, its path and its query. Parsing and masking share
 * pairsOf, so both split a query alike.
 */
#include "online/AppLink.h"

#include "content/EnumNames.h"

#include <algorithm>
#include <vector>

namespace {

const EnumNames<LinkType> kLinkTypeNames{"LinkType", {"unknown", "play", "validate", "challenge"}};

// Empty pairs in the middle are kept, one after a final "&" is not: "a=1&&b=2&" gives "a=1", ""
// and "b=2".
std::vector<std::string> pairsOf(const std::string& query)
{
    std::vector<std::string> pairs;
    for (std::size_t start = 0; start < query.size();) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        pairs.push_back(query.substr(start, end - start));
        start = end + 1;
    }
    return pairs;
}

} // namespace

LinkType getLinkType(const std::string& text)
{
    return kLinkTypeNames.parse(text);
}

const std::string& enumToString(LinkType type)
{
    return kLinkTypeNames.print(type);
}

std::string linkName(std::string path)
{
    // The second test sees the shortened path, so "/" gives an empty name.
    if (path.starts_with('/'))
        path.erase(0, 1);
    if (path.ends_with('/'))
        path.pop_back();
    return path;
}

LinkParameters parseLinkQuery(const std::string& query)
{
    LinkParameters parameters;
    for (const std::string& pair : pairsOf(query)) {
        const std::size_t equals = pair.find('=');
        // Only the first "=" separates: "a=b=c" has the key "a" and the value "b=c".
        parameters.emplace(pair.substr(0, equals), equals == std::string::npos ? pair : pair.substr(equals + 1));
    }
    return parameters;
}

std::string maskLinkQuery(const std::string& query)
{
    std::string masked;
    for (const std::string& pair : pairsOf(query))
        masked += (masked.empty() ? "" : "&") + (pair.starts_with("code=") ? "code=***" : pair);
    return masked;
}
