#pragma once

#include "engine/io/Settings.h"

// The pages and the endpoint that belong to whoever publishes the game. Each is a key of the settings store. The
// defaults lie in a domain that is reserved for examples, and reach nobody.
namespace WebAddresses {

inline std::string termsOfUse()
{
    return engine::settings().getString("terms_url", "https://dunewild.example/terms");
}

inline std::string privacyPolicy()
{
    return engine::settings().getString("privacy_url", "https://dunewild.example/privacy");
}

inline std::string socialPage()
{
    return engine::settings().getString("social_url", "https://dunewild.example/community");
}

inline std::string defectReports()
{
    return engine::settings().getString("feedback_host", "https://feedback.dunewild.example") + "/_add";
}

} // namespace WebAddresses
