#include "core/json/JsonCache.h"

#include "core/Utils.h"
#include "core/json/JsonParser.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr std::string_view kAssetFolder = "json/";

std::string cacheFolder()
{
    return files().getWritablePath() + "json_cache/";
}

} // namespace

std::string JsonCache::getCachePath(const std::string& name)
{
    return cacheFolder() + name.substr(std::min(kAssetFolder.size(), name.size()));
}

void JsonCache::ensureDirectoryExists()
{
    if (!files().isFolder(cacheFolder())) {
        Files::createFolder(cacheFolder());
    }
}

void JsonCache::saveJson(const std::string& name, const std::string& text)
{
    ensureDirectoryExists();
    const std::string path = getCachePath(name);
    engine::log("Saving cached json: %s to path: %s", name.c_str(), path.c_str());
    Utils::saveFileContents(path, text, true);
}

std::string JsonCache::getJson(const std::string& name)
{
    ensureDirectoryExists();
    const std::string path = getCachePath(name);
    if (!files().exists(path))
        return {};
    std::string text = Utils::getFileContents(path);
    // A cut or damaged copy would raise a content error at every start: it is dropped once, and the shipped file
    // serves until the server sends the overrides again.
    nlohmann::json parsed;
    if (std::string reason; !text.empty() && !tryParseJson(text, parsed, reason)) {
        engine::log("Dropped the cached %s, which does not parse: %s", name.c_str(), reason.c_str());
        Files::remove(path);
        return {};
    }
    return text;
}

void JsonCache::clearCache()
{
    if (!files().isFolder(cacheFolder())) {
        engine::log("Json cache directory does not exist");
    } else if (Files::remove(cacheFolder())) {
        engine::log("Json cache directory deleted");
    } else {
        engine::log("Failed to delete json cache directory");
    }
}
