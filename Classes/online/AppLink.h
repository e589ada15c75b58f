#pragma once

#include <string>
#include <unordered_map>

enum class LinkType { Unknown, Play, Validate, Challenge };

// Any other text is a content error, and gives Unknown.
LinkType getLinkType(const std::string& text);
const std::string& enumToString(LinkType type);

using LinkParameters = std::unordered_map<std::string, std::string>;

// The path without one leading and one trailing slash.
std::string linkName(std::string path);
// Nothing is decoded. The first pair of a key wins, and a pair without "=" is its own key and value.
LinkParameters parseLinkQuery(const std::string& query);
// The query as it may be logged: "code" completes a login, so its value is hidden.
std::string maskLinkQuery(const std::string& query);
