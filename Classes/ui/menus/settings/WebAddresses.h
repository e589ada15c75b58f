#pragma once

#include "engine/io/Files.h"
#include "engine/io/Settings.h"

// The pages and the endpoint that belong to whoever publishes the game. Each is a key of the settings store. Without
// one the terms and the privacy policy are pages that ship with the game, the social page is none, and the feedback
// endpoint lies in a domain that is reserved for examples, and reaches nobody.
namespace WebAddresses {

// A page of the shipped "pages" folder, as a link.
inline std::string shippedPage(const std::string& name)
{
    const std::string path = engine::files().resolve("pages/" + name);
    return path.empty() ? "" : "file://" + path;
}

inline std::string termsOfUse()
{
    return engine::settings().getString("terms_url", shippedPage("licences.html"));
}

inline std::string privacyPolicy()
{
    return engine::settings().getString("privacy_url", shippedPage("privacy.html"));
}

// Empty when there is none, and then nothing leads to it.
inline std::string socialPage()
{
    return engine::settings().getString("social_url", "");
}

inline std::string defectReports()
{
    return engine::settings().getString("feedback_host", "https://feedback.dunewild.example") + "/_add";
}

} // namespace WebAddresses
