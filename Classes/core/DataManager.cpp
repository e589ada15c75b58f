/*
 * Passes typed reads and writes to the engine's settings store and keeps bound members in step
 * with it. The bindings sit in two parallel vectors, which unbind() compacts together. A set()
 * changes the store, and flush() first saves the bound members that changed, then flushes the
 * store.
 */
#include "core/DataManager.h"

#include "core/Utils.h"
#include "engine/io/Settings.h"

#include <cstdint>

using namespace engine;

namespace {

// A vector is kept as two floats, under the key with "_x" and with "_y" appended.
std::string xKey(const char* key)
{
    // Returned as a string of its own, because the next makeString call reuses the buffer.
    return Utils::makeString("%s_x", key);
}

std::string yKey(const char* key)
{
    return Utils::makeString("%s_y", key);
}

} // namespace

DataManager* DataManager::getInstance()
{
    static DataManager instance;
    return &instance;
}

int DataManager::get(const char* key, int fallback) const
{
    return settings().getInt(key, fallback);
}

bool DataManager::get(const char* key, bool fallback) const
{
    return settings().getBool(key, fallback);
}

float DataManager::get(const char* key, float fallback) const
{
    return settings().getFloat(key, fallback);
}

std::string DataManager::get(const char* key, const std::string& fallback) const
{
    return settings().getString(key, fallback);
}

Vec2 DataManager::get(const char* key, Vec2 fallback) const
{
    return {settings().getFloat(xKey(key), fallback.x), settings().getFloat(yKey(key), fallback.y)};
}

void DataManager::set(const char* key, int value)
{
    settings().setInt(key, value);
}

void DataManager::set(const char* key, bool value)
{
    settings().setBool(key, value);
}

void DataManager::set(const char* key, float value)
{
    settings().setFloat(key, value);
}

void DataManager::set(const char* key, const std::string& value)
{
    settings().setString(key, value);
}

void DataManager::set(const char* key, Vec2 value)
{
    settings().setFloat(xKey(key), value.x);
    settings().setFloat(yKey(key), value.y);
}

void DataManager::unbind(const void* object, std::size_t size)
{
    const auto begin = reinterpret_cast<std::uintptr_t>(object);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < variables.size(); ++i) {
        // Testing against begin first keeps the unsigned difference from wrapping. An object of 64
        // bytes at 1000 covers 1000 to 1063, so a member at 1064 stays bound.
        if (const auto member = reinterpret_cast<std::uintptr_t>(members[i]); member >= begin && member - begin < size)
            continue;
        // Survivors move down in both vectors alike, so that an index still pairs a variable with
        // its member.
        variables[kept] = std::move(variables[i]);
        members[kept++] = members[i];
    }
    variables.resize(kept);
    members.resize(kept);
}

void DataManager::flush()
{
    // Changed members must reach the store before it is flushed, or they would wait for the next
    // flush.
    for (const auto& variable : variables)
        variable->save(false);
    settings().flush();
}
