#pragma once

#include <functional>
#include <string>

// One small piece of the start-up work.
class LoadTask {
public:
    virtual ~LoadTask() = default;

    // False asks to be called again.
    virtual bool load() = 0;
    virtual void reload() {}
};

class LoadTextureAtlasTask : public LoadTask {
public:
    explicit LoadTextureAtlasTask(std::string plistName) : plist(std::move(plistName)) {}
    bool load() override;

private:
    std::string plist;
};

class LoadTextureTask : public LoadTask {
public:
    // The name is without ".png".
    LoadTextureTask(std::string textureName, bool withMipmaps) : name(std::move(textureName)), mipmaps(withMipmaps) {}
    bool load() override;

private:
    std::string name;
    bool mipmaps;
};

class LoadAudioTask : public LoadTask {
public:
    explicit LoadAudioTask(std::string soundName) : sound(std::move(soundName)) {}
    bool load() override;

private:
    std::string sound;
};

class CustomTask : public LoadTask {
public:
    explicit CustomTask(std::function<void()> function) : work(std::move(function)) {}
    bool load() override
    {
        work();
        return true;
    }

private:
    std::function<void()> work;
};

class BlockingTask : public LoadTask {
public:
    explicit BlockingTask(std::function<bool()> function) : isDone(std::move(function)) {}
    bool load() override { return isDone(); }

private:
    std::function<bool()> isDone;
};

// Builds a singleton. For one that the application object makes, such as the career, there is nothing to do.
template <class T>
class InitializeSingletonTask : public LoadTask {
public:
    bool load() override
    {
        if constexpr (requires { T::getInstance(); })
            T::getInstance();
        return true;
    }
};
