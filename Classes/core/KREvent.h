#pragma once

// Core holds the services that all of the game builds on: events, settings, utilities and localisation here, and
// json/, audio/, render/, loading/, scenes/, widgets/ and screens/ below.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A subscription. dispose() ends it and destroys it.
class KRDisposable {
public:
    virtual void dispose() = 0;

protected:
    ~KRDisposable() = default;
};

// A multicast event. Handlers run in the order of subscription; during a firing they may subscribe, unsubscribe, fire
// again or destroy the event's owner. Firing allocates nothing. Game thread only.
template <class... Args>
class KREvent {
public:
    class EventHandler final : public KRDisposable {
    public:
        EventHandler(KREvent& owner, std::function<void(Args...)> function)
            : event(owner), callback(std::move(function))
        {}
        void dispose() override { event.removeHandler(this); }

    private:
        friend class KREvent;
        KREvent& event;
        std::function<void(Args...)> callback;
        bool removed = false;
    };

    KREvent() = default;
    KREvent(const KREvent&) = delete;
    ~KREvent()
    {
        for (const auto& handler : list->handlers)
            handler->removed = true;
    }

    // The pointer is good until the handler is removed or the event is destroyed.
    EventHandler* addHandler(std::function<void(Args...)> callback)
    {
        return list->handlers.emplace_back(std::make_unique<EventHandler>(*this, std::move(callback))).get();
    }

    // One that is not in the list is ignored.
    void removeHandler(const EventHandler* handler)
    {
        for (const auto& listed : list->handlers)
            listed->removed |= listed.get() == handler;
        list->sweep();
    }

    void operator()(Args... args)
    {
        const std::shared_ptr<List> firing = list;
        ++firing->depth;
        for (std::size_t i = 0, count = firing->handlers.size(); i < count; ++i) {
            if (const EventHandler& handler = *firing->handlers[i]; !handler.removed)
                handler.callback(args...);
        }
        --firing->depth;
        firing->sweep();
    }

private:
    struct List {
        std::vector<std::unique_ptr<EventHandler>> handlers;
        int depth = 0;

        void sweep()
        {
            if (depth == 0)
                std::erase_if(handlers, [](const auto& handler) { return handler->removed; });
        }
    };

    std::shared_ptr<List> list = std::make_shared<List>();
};

// The subscriptions of one screen or component. It does not dispose of them by itself, since their events may be gone
// by the time it is destroyed.
class KRCompositeDisposable {
public:
    void add(KRDisposable* disposable) { disposables.push_back(disposable); }

    void dispose()
    {
        for (KRDisposable* disposable : std::exchange(disposables, {}))
            disposable->dispose();
    }

private:
    std::vector<KRDisposable*> disposables;
};
