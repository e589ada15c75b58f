#pragma once

#include "engine/Geometry.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The settings, over the engine's key/value store. A service may bind a member to a key: it is loaded at once, and
// flush() writes it back when it has changed.
class DataManager {
public:
    class IVariable {
    public:
        virtual ~IVariable() = default;
        virtual void save(bool force) = 0;
    };

    template <class T>
    class Variable : public IVariable {
    public:
        Variable(std::string settingKey, DataManager* owner, T& member)
            : key(std::move(settingKey)), manager(owner), target(&member), lastWritten(member)
        {}

        void save(bool force) override
        {
            if (!force && *target == lastWritten)
                return;
            manager->set(key.c_str(), *target);
            lastWritten = *target;
        }

    private:
        std::string key;
        DataManager* manager;
        T* target;
        T lastWritten;
    };

    static DataManager* getInstance();

    int get(const char* key, int fallback) const;
    bool get(const char* key, bool fallback) const;
    float get(const char* key, float fallback) const;
    std::string get(const char* key, const std::string& fallback) const;
    std::string get(const char* key, const char* fallback) const { return get(key, std::string(fallback)); }
    engine::Vec2 get(const char* key, engine::Vec2 fallback) const;

    // These reach the disk with the next flush.
    void set(const char* key, int value);
    void set(const char* key, bool value);
    void set(const char* key, float value);
    void set(const char* key, const std::string& value);
    void set(const char* key, const char* value) { set(key, std::string(value)); }
    void set(const char* key, engine::Vec2 value);

    // The member must live as long as flush() may be called, or until its owner unbinds it.
    template <class T>
    void add(const std::string& key, T& target, T fallback)
    {
        target = get(key.c_str(), fallback);
        variables.push_back(std::make_unique<Variable<T>>(key, this, target));
        members.push_back(&target);
    }

    // For an owner that goes before the process does: forgets the variables bound to members of the object that
    // takes those bytes, without writing them.
    void unbind(const void* object, std::size_t size);

    void flush();

private:
    std::vector<std::unique_ptr<IVariable>> variables;
    // The bound member of each variable, at the same index.
    std::vector<const void*> members;
};
