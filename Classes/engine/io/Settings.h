#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

// The key/value store, kept in "settings.xml" in the writable folder and read on first use. A missing or damaged file
// gives the defaults. Any thread.
class Settings {
public:
    int getInt(const std::string& key, int fallback = 0);
    bool getBool(const std::string& key, bool fallback = false);
    float getFloat(const std::string& key, float fallback = 0);
    std::string getString(const std::string& key, const std::string& fallback = {});

    void setInt(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    // Writes the file when something has changed.
    bool flush();

private:
    std::optional<std::string> find(const std::string& key);
    void loadOnce();

    std::mutex mutex;
    std::map<std::string, std::string> values;
    std::string path;
    bool changed = false;
};

Settings& settings();

} // namespace engine
