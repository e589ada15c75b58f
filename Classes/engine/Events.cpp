/*
 * Keeps all listeners in one list sorted by priority, which send() filters by name.
 */
#include "engine/Events.h"

#include <algorithm>

namespace engine {

Events& events()
{
    static auto& instance = *new Events;
    return instance;
}

Events::ListenerId Events::addListener(const std::string& name, int priority, std::function<void()> callback)
{
    // The upper bound places a newcomer behind its equals, so equal priorities are heard in the
    // order of adding.
    const auto place = std::ranges::upper_bound(listeners, priority, {}, &Listener::priority);
    listeners.insert(place, {++lastId, name, priority, std::move(callback)});
    return lastId;
}

void Events::removeListener(ListenerId id)
{
    std::erase_if(listeners, [id](const Listener& listener) { return listener.id == id; });
}

void Events::send(const std::string& name)
{
    // The copy lets callbacks add or remove listeners; the count skips those removed meanwhile.
    for (const Listener& listener : std::vector(listeners)) {
        if (listener.name == name && std::ranges::count(listeners, listener.id, &Listener::id) > 0)
            listener.callback();
    }
}

} // namespace engine
