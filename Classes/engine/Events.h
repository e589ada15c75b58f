/*
 * Declares a registry of callbacks by name, in which the id from addListener() is the key for
 * removeListener().
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Notifications by name, heard in ascending priority.
class Events {
public:
    using ListenerId = int; // never 0

    ListenerId addListener(const std::string& name, int priority, std::function<void()> callback);
    void removeListener(ListenerId id);
    void send(const std::string& name);

private:
    struct Listener {
        ListenerId id;
        std::string name;
        int priority;
        std::function<void()> callback;
    };

    // Must stay sorted by ascending priority, as addListener() searches it by halving.
    std::vector<Listener> listeners;
    ListenerId lastId = 0;
};

Events& events();

} // namespace engine
